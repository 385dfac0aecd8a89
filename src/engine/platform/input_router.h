// Feeds a window's mouse, touch and key events to Input.
#pragma once

#include <SDL.h>

#include <map>
#include <utility>

#include "engine/base/math.h"

inline namespace engine {

class InputRouter {
 public:
  // `window_size` is in the unit of the mouse's coordinates.
  void Route(const SDL_Event& event, Vec2 window_size);
  // Lifts everything, for when the events that would do so are not going to arrive.
  void Cancel();

 private:
  using TouchId = std::pair<SDL_TouchID, SDL_FingerID>;

  void RouteMouseButton(const SDL_MouseButtonEvent& event, Vec2 position);
  void RouteFinger(const SDL_TouchFingerEvent& event, Vec2 position);
  bool IsTouching(int finger) const;

  std::map<TouchId, int> m_Fingers;
  bool m_MouseHeld = false;
};

}  // namespace engine
