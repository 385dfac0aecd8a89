// A finger in the finger-grab mode: a small body that a spring pulls after a touch. If it comes
// down on a dynamic body it pins that body at the touched point and drags it; otherwise it is
// solid, and pushes what it meets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "puzzle/physics_touch_input_handler.h"

namespace jp::co::vesko::physics {

// Names a no-grab zone: any trigger with this layer and this tag.
struct PhysicsFingerIgnore {
  static void Describe(Fields<PhysicsFingerIgnore>& fields);

  Layer layer;
  std::string tag;
};

// Set on the manager in the scene; every finger takes a copy. Fields that no rule reads are kept
// so that scenes may carry them.
struct PhysicsFingerParam {
  static void Describe(Fields<PhysicsFingerParam>& fields);

  bool IsNoGrabZone(const Collider& collider) const;

  float rootDistance = 0;
  bool rootMaxDistanceOnly = false;
  float mass = 1;       // of a new finger, until it knows what it holds
  float radius = 0.3f;  // how far from the touch a body may be
  float power = 0;
  float velocityHoldTime = 0;
  float holdPower = 0;  // handed to the hold, whose torque is fixed
  float collisionMargin = 0;
  float buriedTime = 0;
  std::vector<PhysicsFingerIgnore> disableObjects;
  std::vector<std::string> ignoreTags;  // neither grabbed nor pushed
  float positionMargin = 0;             // a new finger starts this far above the touch
  bool fourceHoldMode = false;          // the hold state is `defaultPinch`, and stays so
  bool defaultPinch = false;
};

// On every collider's object of a held body, for as long as it is held.
class PhysicsFingerConnectTargetCollision : public Component {
 public:
  bool isBuried = false;
};

// On the object of a body for as long as a finger holds it; one for each finger.
class PhysicsFingerConnectTarget : public Component {
 public:
  void Connect(Body& finger, const PhysicsFingerParam& param, bool is_hold);
  void Release();
  // Held so, the body keeps its angle; otherwise it swings about the pinned point.
  void SetMoterStrength(float power);
  void ClearMoterStrength();
  // Where the finger's circle, dropped straight down from that body, first meets the held body;
  // without a hit, this object's position.
  Vec2 GetConnectedPosition(const Body& body) const;

  Ref<Body> SelfBody() const { return selfBody; }

  bool isDisabled = false;  // makes the finger let go at its next physics step

 private:
  Ref<HingeJoint> joint;
  Ref<Body> selfBody;
  bool baseMode = false;  // continuous before any finger held it
  std::vector<Ref<PhysicsFingerConnectTargetCollision>> collisionList;
};

// On the finger's collider: notices that it has met a no-grab zone.
class PhysicsFingerCollision : public Component {
 public:
  explicit PhysicsFingerCollision(PhysicsFingerParam param) : param(std::move(param)) {}

  bool isDisable = false;

 private:
  void OnTriggerEnter(Collider& other) override { isDisable |= param.IsNoGrabZone(other); }
  void OnTriggerStay(Collider& other) override { OnTriggerEnter(other); }

  PhysicsFingerParam param;
};

// Shows one of the finger's two pictures, or none.
class PhysicsFingerSpriteManager : public Component {
 public:
  static void Describe(Fields<PhysicsFingerSpriteManager>& fields);

  void SetEnable(bool enable) { isEnable = enable; }
  void SetState(bool is_grab) { isGrab = is_grab; }

 private:
  void LateUpdate() override;

  Ref<SceneObject> grab;  // in the hold state
  Ref<SceneObject> pick;
  bool isEnable = false;
  bool isGrab = false;
};

// Its object has a child with a collider and a PhysicsFingerSpriteManager.
class PhysicsFinger : public Component {
 public:
  // Written by a question that scales every mass; nothing in the finger depends on it.
  static float MassScale();
  static void SetMassScale(float scale);

  // Returns the body that it has grabbed, if any.
  Ref<Body> Init(const PhysicsFingerParam& finger_param,
                 std::shared_ptr<const PhysicsTouch> followed);
  // The hold, for every body held.
  void SetMoterStrength(float power);
  void ClearMoterStrength();
  void Release(const Ref<PhysicsFingerConnectTarget>& target);
  void ReleaseAll();
  // Lets go, and destroys the finger's object.
  void Dispose();

  // Empty while the finger is a pusher.
  std::vector<Ref<SceneObject>> Grabed() const;
  bool IsConnect(const Body& other) const;
  bool IsDisable() const { return selfCollision->isDisable; }

 private:
  void PhysicsUpdate() override;
  Ref<Body> InitConnectionToOthers();
  bool CanGrab(const Collider& collider) const;
  void Connect(Body& target);
  void IgnoreWhatItCovers();
  int FingersOnTarget() const;

  Ref<Body> body;
  PhysicsFingerParam param;
  std::shared_ptr<const PhysicsTouch> touch;
  std::vector<Ref<PhysicsFingerConnectTarget>> targetList;
  Ref<Collider> m_Collider;
  Ref<PhysicsFingerCollision> selfCollision;
  Ref<PhysicsFingerSpriteManager> sprite;
  float totalMass = 0;     // of the bodies grabbed
  float frequency = 0.5f;  // of the spring, for this finger alone
  Ref<TargetJoint> targetJoint;
};

}  // namespace jp::co::vesko::physics
