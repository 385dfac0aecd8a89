/*
 * Turns touches and the wheel into events for the objects on the canvases. Each frame the first
 * running system updates the hover, sends the wheel and then handles every touch. A touch becomes
 * a Press that remembers its press and drag targets from Begin, through Follow, to End. Handlers
 * may switch the system off in the middle of this, so state is changed before events are sent.
 */
#include "engine/ui/event_system.h"

#include <utility>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"

inline namespace engine {
namespace {

template <class Handler>
Handler* HandlerOn(const SceneObject& object) {
  for (Component* component : object.ComponentView()) {
    auto* handler = dynamic_cast<Handler*>(component);
    if (handler && component->IsRunning()) return handler;
  }
  return nullptr;
}

// The canvas's own object is still tried, but the climb ends there, so a list on a nested canvas
// does not pass events to the control that opened it.
template <class Handler>
Ref<SceneObject> NearestWith(Ref<SceneObject> object) {
  while (object && !HandlerOn<Handler>(*object)) {
    if (object->GetComponent<Canvas>()) return {};
    object = object->Parent();
  }
  return object;
}

template <class Handler>
void Send(Ref<SceneObject> object, void (Handler::*call)(const PointerEvent&), PointerEvent event) {
  if (!object) return;
  // All running handlers of this kind on the object get the event, not just the first. Whether one
  // is running is checked right before its call, since an earlier handler may have switched it
  // off.
  for (const Ref<Component>& component : object->GetComponents<Component>()) {
    auto* handler = dynamic_cast<Handler*>(component.Get());
    if (!handler || !component->IsRunning()) continue;
    World::Current().Guard(object, [&] { (handler->*call)(event); });
  }
}

bool StopsPointer(const SceneObject& object) {
  bool blocks = false;
  ForEachElement(object, [&](const UiElement& element) { blocks |= element.Blocks(); });
  return blocks || HandlerOn<PressHandler>(object) || HandlerOn<DragHandler>(object);
}

}  // namespace

Ref<EventSystem> EventSystem::Current() {
  for (const auto& system : FindComponents<EventSystem>()) {
    if (system->IsRunning()) return system;
  }
  return {};
}

Ref<SceneObject> EventSystem::ObjectAt(Vec2 screen_point) {
  Ref<SceneObject> front;
  for (const auto& canvas : Canvas::BackToFront()) {
    canvas->Visit([&](SceneObject& object, const UiContext& context) {
      if (!context.takes_pointer || !context.place.Contains(screen_point)) return;
      if (context.clip && !context.clip->Contains(screen_point)) return;
      // The walk goes from back to front, so the last match is the frontmost.
      if (StopsPointer(object)) front = object;
    });
  }
  return front;
}

void EventSystem::Update() {
  // With several systems running, only one may act, or each event would arrive more than once.
  if (Current().Get() != this) return;
  const PointerEvent pointer{.position = Input::PointerPosition(), .delta = Input::Wheel()};
  const Ref<SceneObject> under = ObjectAt(pointer.position);
  Hover(NearestWith<PressHandler>(under), pointer);
  if (pointer.delta != Vec2()) {
    Send(NearestWith<WheelHandler>(under), &WheelHandler::OnWheel, pointer);
  }
  for (const Touch& touch : Input::Touches()) {
    // Checked for each touch, because the handlers of the previous one may have disabled the
    // system.
    if (IsRunning()) Handle(touch);
  }
}

void EventSystem::OnDisable() {
  // The list is emptied before any handler runs. Presses end without a click.
  for (const auto& press : std::exchange(m_Presses, {})) End(*press, false);
  Hover({}, {});
}

void EventSystem::Handle(const Touch& touch) {
  const auto found = std::ranges::find_if(
      m_Presses, [&](const auto& press) { return press->event.finger == touch.finger; });
  if (found == m_Presses.end()) {
    // A finger that was already down when the system started is ignored until it presses anew.
    if (touch.phase == Touch::Phase::Began) Begin(touch);
    return;
  }
  // This copy keeps the press alive if a handler in Follow disables the system and so empties
  // m_Presses.
  const std::shared_ptr<Press> press = *found;
  // The delta needs the old position, so it is taken first: from x 100 to 108 gives 8.
  press->event.delta = touch.position - press->event.position;
  press->event.position = touch.position;
  if (press->event.delta != Vec2()) Follow(*press);
  if (touch.phase == Touch::Phase::Ended || touch.phase == Touch::Phase::Canceled) {
    std::erase(m_Presses, press);
    End(*press, touch.phase == Touch::Phase::Ended);
  }
}

void EventSystem::Begin(const Touch& touch) {
  const Ref<SceneObject> object = ObjectAt(touch.position);
  const auto press = std::make_shared<Press>(
      Press{{.finger = touch.finger, .position = touch.position, .press_position = touch.position},
            NearestWith<PressHandler>(object),
            NearestWith<DragHandler>(object)});
  // Stored before the handlers are called, so that if one disables the system, OnDisable finds
  // this press and sends its up.
  m_Presses.push_back(press);
  Send(press->pressed, &PressHandler::OnPointerDown, press->event);
  Send(press->dragged, &DragHandler::OnPotentialDrag, press->event);
}

void EventSystem::Follow(Press& press) {
  const DragHandler* handler = press.dragged ? HandlerOn<DragHandler>(*press.dragged) : nullptr;
  if (!handler) return;
  if (!press.dragging) {
    // Measured from where the press began, so slow movement adds up: with a threshold of 10, steps
    // of 4 start the drag at the third.
    const float travelled = Distance(press.event.position, press.event.press_position);
    if (travelled < handler->DragThreshold()) return;
    press.dragging = true;
    // When another object takes over, the pressed one gets its up now and is forgotten. An object
    // that handles both stays pressed until End.
    if (press.pressed != press.dragged) {
      Send(std::exchange(press.pressed, {}), &PressHandler::OnPointerUp, press.event);
    }
    Send(press.dragged, &DragHandler::OnBeginDrag, press.event);
  }
  Send(press.dragged, &DragHandler::OnDrag, press.event);
}

void EventSystem::End(Press& press, bool may_click) {
  // Emptying both targets makes a second End of the same press send nothing.
  const Ref<SceneObject> pressed = std::exchange(press.pressed, {});
  const Ref<SceneObject> dragged = std::exchange(press.dragged, {});
  // Decided before the up is sent, because its handler might move or hide what lies under the
  // pointer.
  const bool clicked = may_click && !press.dragging &&
                       NearestWith<PressHandler>(ObjectAt(press.event.position)) == pressed;
  Send(pressed, &PressHandler::OnPointerUp, press.event);
  if (clicked) Send(pressed, &PressHandler::OnPointerClick, press.event);
  if (press.dragging) Send(dragged, &DragHandler::OnEndDrag, press.event);
}

void EventSystem::Hover(Ref<SceneObject> object, const PointerEvent& event) {
  if (object == m_Hovered) return;
  // m_Hovered already holds the new object when the exit handlers run.
  Send(std::exchange(m_Hovered, object), &PressHandler::OnPointerExit, event);
  Send(object, &PressHandler::OnPointerEnter, event);
}

}  // namespace engine
