// The keys that a desktop player expects, where a phone has only the screen.
//
// Escape presses the open dialog's close or cancel button, or else the screen's back button; R
// presses a question's retry button. A key clicks the button where it is, so whatever would stop a
// click there, a lock, a dialog in front or another input layer, stops the key too. F11 and
// Alt+Enter switch full screen, and the choice is kept for the next launch.
#pragma once

#include <optional>

#include "engine/scene/component.h"

class KeyShortcuts : public Component {
 public:
  static constexpr char FULL_SCREEN_KEY[] = "desktop_full_screen";

  // The button that Escape or R would click now, if any.
  static Ref<SceneObject> EscapeButton();
  static Ref<SceneObject> RetryButton();

 private:
  void OnCreate() override;
  void Update() override;
};

// The middle of an object's widget, collider or picture, in screen pixels from the bottom left;
// nothing when no camera sees it.
std::optional<Vec2> FindScreenPoint(SceneObject& object);
