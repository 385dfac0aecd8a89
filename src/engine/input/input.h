// Fingers on the screen, and typing. The mouse is finger 0.
//
// A finger has exactly one phase in every frame from its first to its last, so a quick click begins
// and ends in separate frames.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/math.h"

inline namespace engine {

struct Touch {
  enum class Phase { Began, Moved, Stationary, Ended, Canceled };

  int finger = 0;
  Phase phase = Phase::Began;
  Vec2 position;  // screen pixels, from the bottom left
  Vec2 delta;     // since the last frame
};

// R is the key where a QWERTY keyboard has that letter, so that it means the same on every layout.
enum class Key { Text, Backspace, Delete, Enter, Escape, Left, Right, Home, End, F11, R };

struct Keystroke {
  Key key = Key::Text;
  std::string text;  // for Key::Text: valid UTF-8 without control characters
  bool alt = false;  // held with Alt
};

// "Escape", "R", "F11", "Alt+Enter" and the like, as the drive scripts spell them; nothing for a
// name that no key has.
std::optional<Keystroke> KeystrokeNamed(std::string_view name);

class Input {
 public:
  // Oldest finger first.
  static std::span<const Touch> Touches();

  // The primary pointer: the first touch, or the mouse.
  static Vec2 PointerPosition();
  static bool PointerDown();  // in this frame
  static bool PointerHeld();
  static bool PointerUp();  // in this frame
  static Vec2 Wheel();      // steps in this frame

  // What was typed or pasted in this frame, in order. A held key repeats.
  static std::span<const Keystroke> Keystrokes();
  static bool KeyPressed(Key key);  // in this frame, without Alt

  // On while a text field has the focus: the window then lets the system's input method compose.
  static bool IsTextEntryActive();
  static void SetTextEntryActive(bool active);

  // What the window, a replay or a test does with fingers and keys. It shows from the next frame
  // on.
  static void Press(int finger, Vec2 position);
  static void Move(int finger, Vec2 position);
  static void Release(int finger);
  static void CancelTouches();
  static void Scroll(Vec2 steps);
  static void Type(std::string_view text);
  static void PressKey(Key key, bool alt = false);
  static void Paste();  // types what the clipboard holds
};

}  // namespace engine
