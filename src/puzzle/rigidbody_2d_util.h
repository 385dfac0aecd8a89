#pragma once

#include "engine/physics/body.h"

namespace Rigidbody2DUtil {

// Makes the body kinematic or dynamic, and stops it.
inline void SetIsKinematic(Ref<Body> body, bool is_kinematic) {
  body->SetKinematic(is_kinematic);
  body->SetVelocity({});
  body->SetAngularVelocity(0);
}

}  // namespace Rigidbody2DUtil
