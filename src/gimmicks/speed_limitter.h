#pragma once

#include <limits>

#include "engine/physics/body.h"
#include "engine/scene/fields.h"

// Caps the speed of the body on its object's parent.
class SpeedLimitter : public Component {
 public:
  static void Describe(Fields<SpeedLimitter>& fields) { fields("limit", &SpeedLimitter::limit); }

  float limit = 0;  // units a second; in scene data, 0 is no limit

 private:
  void OnCreate() override {
    if (limit <= 0) limit = std::numeric_limits<float>::infinity();
    mRigidbody = Object().Parent()->GetComponent<Body>();
  }

  void PhysicsUpdate() override {
    const Vec2 velocity = mRigidbody->Velocity();
    if (velocity.Length() > limit) mRigidbody->SetVelocity(velocity.Normalized() * limit);
  }

  Ref<Body> mRigidbody;
};
