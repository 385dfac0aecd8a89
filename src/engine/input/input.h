// Fingers on the screen. The mouse is finger 0.
//
// A finger has exactly one phase in every frame from its first to its last, so a quick click begins
// and ends in separate frames.
#pragma once

#include <span>

#include "engine/base/math.h"

inline namespace engine {

struct Touch {
  enum class Phase { Began, Moved, Stationary, Ended, Canceled };

  int finger = 0;
  Phase phase = Phase::Began;
  Vec2 position;  // screen pixels, from the bottom left
  Vec2 delta;     // since the last frame
};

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

  // What the window, a replay or a test does with the fingers. It shows from the next frame on.
  static void Press(int finger, Vec2 position);
  static void Move(int finger, Vec2 position);
  static void Release(int finger);
  static void Scroll(Vec2 steps);
};

}  // namespace engine
