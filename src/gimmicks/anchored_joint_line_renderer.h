#pragma once

#include <limits>

#include "engine/graphics/renderer.h"
#include "engine/physics/joints.h"

// A rope, drawn along one anchored joint of the body at or above it. Cutting it switches the joint
// off; a retry mends it.
class AnchoredJointLineRenderer : public Component {
 public:
  static void Describe(Fields<AnchoredJointLineRenderer>& fields);

  // Where an anchor of the object is in the world. A turned parent is not allowed for.
  static Vec3 GetLinePositionWithAnchor(const SceneObject& object, Vec2 anchor);

  void SetColor(Color color) { line->SetColors(color, color); }
  void SetWidth(float width) { line->SetWidth(width); }
  void SetOrder(int sorting_order);
  // Follows another of the body's anchored joints. Without such a joint nothing is drawn.
  void RefleshJointIndex(int index);

  // Between the joint's anchors.
  float Distance() const;
  bool IsCutted() const { return joint && !joint->IsEnabled(); }
  void Cut() { SetWhole(false); }
  void Reset() { SetWhole(true); }

  float MaxDistance = std::numeric_limits<float>::infinity();  // any longer, and it snaps

 private:
  void OnCreate() override;
  void Start() override;
  void LateUpdate() override;
  void SetWhole(bool whole);
  Vec2 OwnEnd() const;
  Vec2 FarEnd() const;

  int order = 0;
  int JointIndex = 0;
  // When set, the ends are drawn here.
  Ref<SceneObject> anchor0;
  Ref<SceneObject> anchor1;
  bool applyInspectorSetting = false;  // the next two hold, whatever code sets
  Color colorSetting;
  float widthSetting = 0.05f;

  Ref<LineRenderer> line;
  Ref<AnchoredJoint> joint;
};
