#pragma once

#include "engine/physics/collider.h"

namespace jp::co::vesko::physics {

// Gives the first collider of its object a friction and a bounciness.
class CollierSetting : public Component {
 public:
  static void Describe(Fields<CollierSetting>& fields);

 private:
  void Start() override;

  float bounsiness = 0;
  float friction = PhysicsMaterial().friction;
};

// Takes away the walls of the field that it does not use. There is no top wall to take.
class WallSetting : public Component {
 public:
  static void Describe(Fields<WallSetting>& fields);

 private:
  void Start() override;

  bool useTop = false;
  bool useBottom = false;
  bool useRight = false;
  bool useLeft = false;
};

}  // namespace jp::co::vesko::physics
