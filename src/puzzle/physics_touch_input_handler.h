// The input of the finger-grab mode: touches as the world sees them, reported to an observer.
#pragma once

#include <map>
#include <memory>

#include "engine/graphics/camera.h"
#include "engine/input/input.h"

namespace jp::co::vesko::physics {

// One touch, shared by the handler that updates it and the finger that follows it.
struct PhysicsTouch {
  int identifier = 0;
  Touch::Phase phase = Touch::Phase::Began;
  Vec3 position;  // in the world; z is 0
};

// A component that wants to hear of touches derives from this too.
class IPhysicsInputHandlerObserver {
 public:
  virtual void OnCreateInput(std::shared_ptr<const PhysicsTouch> created) = 0;
  // The touch has ended, and is no longer updated.
  virtual void OnDisposeInput(const PhysicsTouch& finished) = 0;
  // After every frame's touches.
  virtual void OnUpdateStatus() = 0;

 protected:
  ~IPhysicsInputHandlerObserver() = default;
};

class NullPhysicsInputHandlerObserver final : public IPhysicsInputHandlerObserver {
 public:
  void OnCreateInput(std::shared_ptr<const PhysicsTouch> /*created*/) override {}
  void OnDisposeInput(const PhysicsTouch& /*finished*/) override {}
  void OnUpdateStatus() override {}
};

class PhysicsInputHandler : public Component {
 public:
  // The camera through which touches reach the world.
  virtual void Init(Ref<Camera> camera) { mainCamera = camera; }

  template <class Observer>
  requires std::derived_from<Observer, Component> &&
      std::derived_from<Observer, IPhysicsInputHandlerObserver>
  void SetObserver(Observer& listener) { observer = listener; }

 protected:
  // A NullPhysicsInputHandlerObserver until one is set, and once that one is gone.
  IPhysicsInputHandlerObserver& Observer() const;
  Vec3 ToWorld(Vec2 screen_point) const { return {mainCamera->ScreenToWorld(screen_point), 0}; }

  Ref<Camera> mainCamera;

 private:
  Ref<Component> observer;
};

// Tracks every touch that begins while it exists. The mouse is finger 0, so this one handler
// serves a desktop as well as a touch screen.
class PhysicsTouchInputHandler : public PhysicsInputHandler {
 private:
  void Update() override;
  void Track(const Touch& touch);

  int id = 0;                                              // touches tracked so far
  std::map<int, std::shared_ptr<PhysicsTouch>> touchPool;  // by finger
};

}  // namespace jp::co::vesko::physics
