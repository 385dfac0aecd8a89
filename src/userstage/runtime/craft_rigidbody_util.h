#pragma once

#include "engine/physics/body.h"

namespace jp::co::vesko::physics::craft::CraftRigidbodyUtil {

// Stops the body, then makes it kinematic or dynamic.
inline void SetIsKinematic(Ref<Body> body, bool is_kinematic) {
  body->SetVelocity({});
  body->SetAngularVelocity(0);
  body->SetKinematic(is_kinematic);
}

}  // namespace jp::co::vesko::physics::craft::CraftRigidbodyUtil
