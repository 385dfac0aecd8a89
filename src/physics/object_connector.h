#pragma once

#include <limits>

#include "engine/graphics/renderer.h"
#include "engine/physics/joints.h"
#include "engine/scene/fields.h"

namespace jp::co::vesko::physics {

struct ObjectConnectionData {
  static void Describe(Fields<ObjectConnectionData>& fields);

  Asset<Sprite> material;  // stretched along the line
  Color startColor = Color::Clear();
  Color endColor = Color::Clear();
  float width = 1;
  float breakDistace = std::numeric_limits<float>::infinity();
};

// Draws the joint on its object with the line renderer there, and snaps it when it is
// overstretched.
class ObjectConnector : public Component {
 public:
  static void Describe(Fields<ObjectConnector>& fields) { fields("data", &ObjectConnector::data); }

  bool IsDisable() const { return isDisable; }
  void OnReset();

 private:
  void Start() override { OnReset(); }
  void Update() override;
  void CheckBreak(Vec2 start, Vec2 end);
  void UpdateLine(Vec2 start, Vec2 end);

  ObjectConnectionData data;
  Ref<AnchoredJoint> joint;
  Ref<LineRenderer> lineRenderer;
  bool isDisable = false;
};

}  // namespace jp::co::vesko::physics
