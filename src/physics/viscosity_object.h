// Sticky bodies. Whatever touches one is tied to it by a spring, drawn as a thread, until the two
// are pulled too far apart.
#pragma once

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/scene/fields.h"

namespace jp::co::vesko::physics {

struct ViscosityData {
  static void Describe(Fields<ViscosityData>& fields);

  std::string targetTag;  // empty for anything
  std::vector<std::string> ignoreTags;
  float margin = 0.5f;  // how far inside the sticky body a thread begins
  Asset<Sprite> connectionMaterial;
  Color color = Color::Clear();
  int maxConnection = 5;  // a collider gets this many threads, and one more
  float frequency = 1;
  float dampingRatio = 1;
  float breakDistance = std::numeric_limits<float>::infinity();
};

// One thread, on the sticky body's object.
class ViscosityConnection : public Component {
 public:
  // `contact` turned about the root's position, back by the root's angle.
  static Vec2 CalcAnchorPosition(const SceneObject& root, Vec2 contact);

  void Connect(Vec2 contact, Collider& other, std::shared_ptr<ViscosityData> settings);
  void Disconnect();
  int Key() const { return m_Key; }  // the tied collider's instance id
  bool IsDisconnected() const { return isDisconnected; }

 private:
  void Update() override;

  Ref<SpringJoint> joint;
  Ref<LineRenderer> line;
  Ref<Collider> connectCollider;
  int m_Key = 0;
  std::shared_ptr<ViscosityData> data;
  Ref<SceneObject> startAnchor;
  Ref<SceneObject> endAnchor;
  bool isDisconnected = false;
};

class ViscosityObjectCollision : public Component {
 public:
  void OnReset();

 private:
  void OnCollisionEnter(const Collision& collision) override;
};

class ViscosityObject : public Component {
 public:
  static void Describe(Fields<ViscosityObject>& fields) { fields("data", &ViscosityObject::data); }

  bool IsTarget(const SceneObject& object) const;
  void OnCollision(const Collision& collision);
  void OnReset();

  std::shared_ptr<ViscosityData> data = std::make_shared<ViscosityData>();

 private:
  void Start() override;
  void Update() override;
  void OnDestroy() override { DisconnectAll(); }
  void DisconnectAll();

  std::vector<Ref<ViscosityConnection>> connectionList;
  std::map<int, int> connectionCounter;  // by collider, since one of its threads last broke
  std::vector<Ref<ViscosityObjectCollision>> collisionList;
};

}  // namespace jp::co::vesko::physics
