#include "puzzle/physics_touch_input_handler.h"

namespace jp::co::vesko::physics {

void PhysicsTouchInputHandler::Update() {
  for (const Touch& touch : Input::Touches()) Track(touch);
}

void PhysicsTouchInputHandler::Track(const Touch& touch) {
  const Vec2 position = mainCamera->ScreenToWorld(touch.position);
  if (touch.phase == Touch::Phase::Began) {
    const auto created = std::make_shared<PhysicsTouch>(touch.finger, position);
    touchPool[touch.finger] = created;
    onCreateInput(created);
    return;
  }

  const auto tracked = touchPool.find(touch.finger);
  if (tracked == touchPool.end()) return;
  tracked->second->position = position;
  if (touch.phase == Touch::Phase::Ended || touch.phase == Touch::Phase::Canceled) {
    onDisposeInput(*touchPool.extract(tracked).mapped());
  }
}

}  // namespace jp::co::vesko::physics
