// Delivers the pointer to canvases. A scene needs one running EventSystem for its widgets to
// respond; deactivating it switches all of them off, and lets go of whatever was held.
//
// The pointer meets the frontmost object that blocks it (an image, or any object with a handler).
// Each kind of event goes from there up to the nearest object with a handler of that kind. A
// component handles events by also deriving from the classes below.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"

inline namespace engine {

struct Touch;

struct PointerEvent {
  int finger = 0;
  Vec2 position;  // screen pixels
  Vec2 delta;     // since the last frame; for the wheel, its steps
  Vec2 press_position;
};

class PressHandler {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  // Follows every down; early, when another object takes the press over as a drag.
  virtual void OnPointerUp(const PointerEvent&) {}
  // After an up over the pressed object, if there was no drag.
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}

 protected:
  ~PressHandler() = default;
};

class DragHandler {
 public:
  // How far the pointer must move before a press becomes a drag, in screen pixels.
  virtual float DragThreshold() const { return 10; }
  // At the press, which may yet turn out to be a click.
  virtual void OnPotentialDrag(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  // In the frames in which the pointer moves.
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}

 protected:
  ~DragHandler() = default;
};

class WheelHandler {
 public:
  virtual void OnWheel(const PointerEvent&) = 0;

 protected:
  ~WheelHandler() = default;
};

class EventSystem : public Component {
 public:
  // The first running one.
  static Ref<EventSystem> Current();

  // What the pointer would meet at this point of the screen; empty for nothing on any canvas.
  static Ref<SceneObject> ObjectAt(Vec2 screen_point);

 private:
  struct Press {
    PointerEvent event;
    Ref<SceneObject> pressed;
    Ref<SceneObject> dragged;
    bool dragging = false;
  };

  void Update() override;
  void OnDisable() override;

  void Handle(const Touch& touch);
  void Begin(const Touch& touch);
  void Follow(Press& press);
  static void End(Press& press, bool may_click);
  void Hover(Ref<SceneObject> object, const PointerEvent& event);

  // Shared, because a handler may switch the system off while its press is being delivered.
  std::vector<std::shared_ptr<Press>> m_Presses;
  Ref<SceneObject> m_Hovered;
};

}  // namespace engine
