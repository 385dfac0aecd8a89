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

struct PhysicsFingerParam {
  static void Describe(Fields<PhysicsFingerParam>& fields);

  bool IsNoGrabZone(const Collider& collider) const;

  float radius = 0.3f;  // how far from the touch a body may be
  std::vector<PhysicsFingerIgnore> disableObjects;
  std::vector<std::string> ignoreTags;  // neither grabbed nor pushed
  float positionMargin = 0;             // a new finger starts this far above the touch
  bool fourceHoldMode = false;          // the hold state is `defaultPinch`, and stays so
  bool defaultPinch = false;
};

// On the object of a body for as long as a finger holds it; one for each finger.
class PhysicsFingerConnectTarget : public Component {
 public:
  void Connect(Body& finger);
  void Release();
  // While held so, the body keeps its angle; otherwise it swings about the pinned point.
  void SetHold(bool hold);

  bool isDisabled = false;  // makes the finger let go before the next physics step

 private:
  Ref<HingeJoint> joint;
  bool m_WasContinuous = false;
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
  // Returns the body that it has grabbed, if any.
  Ref<Body> Init(const PhysicsFingerParam& finger_param,
                 std::shared_ptr<const PhysicsTouch> followed);
  void SetHold(bool hold);
  void Release();
  // Lets go, and destroys the finger's object.
  void Dispose();

  // Empty while the finger is a pusher.
  Ref<SceneObject> Grabed() const { return m_Target ? m_Target->Object() : Ref<SceneObject>(); }
  bool IsConnect(const Body& other) const { return Grabed() == Ref(other.Object()); }
  bool IsDisable() const { return selfCollision->isDisable; }

 private:
  void PhysicsUpdate() override;
  Ref<Body> FindBodyToGrab() const;
  bool CanGrab(const Collider& collider) const;
  void IgnoreWhatItCovers();
  int FingersOnTarget() const;

  PhysicsFingerParam param;
  std::shared_ptr<const PhysicsTouch> touch;
  Ref<TargetJoint> targetJoint;
  Ref<Collider> m_Collider;
  Ref<PhysicsFingerCollision> selfCollision;
  Ref<PhysicsFingerSpriteManager> sprite;
  Ref<PhysicsFingerConnectTarget> m_Target;
  float frequency = 0;  // of the spring, for this finger alone
};

}  // namespace jp::co::vesko::physics
