#pragma once

#include <string>
#include <vector>

#include "engine/physics/collider.h"

namespace jp::co::vesko::physics {

// On a body that has been turned to stone: remembers what it was.
class MineralizatedObject : public Component {
 public:
  void Init(Color stone);
  void Release();

 private:
  struct ChildState {
    Ref<SceneObject> object;  // of a collider
    std::string tag;
    Color color;
  };

  std::vector<ChildState> state;
  bool isKinematic = false;
};

// Turns every body that touches it to stone: of one colour, and fixed where it is.
class Mineralization : public Component {
 public:
  static void Describe(Fields<Mineralization>& fields);

  void OnMineralization(Collider& other);
  void OnReset();

  Color stoneColor = Color::Clear();

 private:
  void OnTriggerEnter(Collider& other) override { OnMineralization(other); }
  void OnCollisionEnter(const Collision& collision) override { OnMineralization(*collision.other); }

  std::vector<Ref<MineralizatedObject>> mineralizated;
};

}  // namespace jp::co::vesko::physics
