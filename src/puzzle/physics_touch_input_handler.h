#pragma once

#include <map>
#include <memory>

#include "engine/graphics/camera.h"
#include "engine/input/input.h"

namespace jp::co::vesko::physics {

// One touch, shared by the handler that updates it and the finger that follows it.
struct PhysicsTouch {
  int identifier = 0;
  Vec2 position;  // in the world
};

// Tracks every touch that begins while it exists. The mouse is a touch like any other.
class PhysicsTouchInputHandler : public Component {
 public:
  // The camera through which touches reach the world.
  void Init(Ref<Camera> camera) { mainCamera = camera; }

  Action<std::shared_ptr<const PhysicsTouch>> onCreateInput;
  Action<const PhysicsTouch&> onDisposeInput;

 private:
  void Update() override;
  void Track(const Touch& touch);

  Ref<Camera> mainCamera;
  std::map<int, std::shared_ptr<PhysicsTouch>> touchPool;  // by finger
};

}  // namespace jp::co::vesko::physics
