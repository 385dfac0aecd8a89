// What the behaviours need to know of bombs and breakable things, which live in higher folders.
// A component joins by also deriving from one of these.
#pragma once

#include "engine/scene/component.h"

namespace jp::co::vesko::physics {

// A bomb of a question. Its blast deals 100 damage for each unit of power.
class IBomb {
 public:
  virtual float BombPower() const = 0;

 protected:
  ~IBomb() = default;
};

// A part of a user stage that acts when it is hit.
class IHitActionPart {
 public:
  // 0 unless its action is an explosion.
  virtual int ExplosionPower() const = 0;

 protected:
  ~IHitActionPart() = default;
};

// A thing that can be broken into its parts.
class IBreakable {
 public:
  virtual void Break() = 0;

 protected:
  ~IBreakable() = default;
};

// The first component of the object that plays the role, or null. Good for this frame.
template <class Role>
Role* FindRole(const SceneObject& object) {
  for (Component* component : object.ComponentView()) {
    if (auto* role = dynamic_cast<Role*>(component)) return role;
  }
  return nullptr;
}

}  // namespace jp::co::vesko::physics
