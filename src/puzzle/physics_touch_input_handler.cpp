/*
 * Turns each frame's finger touches into shared PhysicsTouch records and reports their start and
 * end to one observer. Update passes each touch to Track, which keeps the records by finger until
 * they end. Init must supply the camera first, since positions are converted through it.
 */
#include "puzzle/physics_touch_input_handler.h"

namespace jp::co::vesko::physics {

IPhysicsInputHandlerObserver& PhysicsInputHandler::Observer() const {
  static NullPhysicsInputHandlerObserver nobody;
  // The cast gives null for a null pointer too, so one test covers an observer that is unset or
  // gone.
  auto* const listener = dynamic_cast<IPhysicsInputHandlerObserver*>(observer.Get());
  return listener ? *listener : nobody;
}

void PhysicsTouchInputHandler::Update() {
  if (Input::Touches().empty()) return;
  for (const Touch& touch : Input::Touches()) Track(touch);
  Observer().OnUpdateStatus();
}

// A touch that was down before the handler began is not tracked, and hides no other.
void PhysicsTouchInputHandler::Track(const Touch& touch) {
  if (touch.phase == Touch::Phase::Began) {
    const auto created =
        std::make_shared<PhysicsTouch>(touch.finger, touch.phase, ToWorld(touch.position));
    touchPool[touch.finger] = created;
    ++id;
    Observer().OnCreateInput(created);
  }

  const auto tracked = touchPool.find(touch.finger);
  if (tracked == touchPool.end()) return;
  // This copy keeps the record alive after the erase below.
  const std::shared_ptr<PhysicsTouch> followed = tracked->second;
  followed->position = ToWorld(touch.position);
  if (touch.phase == Touch::Phase::Ended || touch.phase == Touch::Phase::Canceled) {
    followed->phase = Touch::Phase::Ended;
    touchPool.erase(tracked);
    Observer().OnDisposeInput(*followed);
  }
  followed->phase = touch.phase;
}

}  // namespace jp::co::vesko::physics
