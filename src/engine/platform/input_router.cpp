/*
 * Turns SDL's mouse, wheel, touch, key and text events into calls on Input, with positions mapped
 * from the window back to the screen's own coordinates. Mouse and touches share one numbering of
 * fingers: number 0 goes to whichever of the mouse or a touch takes it first, and the other then
 * stays off it. Two pieces of state keep this up, the map from SDL's touch ids to finger numbers
 * and the flag for a held mouse button; Cancel empties both.
 */
#include "engine/platform/input_router.h"

#include "engine/graphics/frame.h"
#include "engine/input/input.h"

inline namespace engine {
namespace {

constexpr int MOUSE_FINGER = 0;

constexpr std::pair<SDL_Keycode, Key> KEYS[] = {
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_F11, Key::F11},
};

void RouteKey(const SDL_Keysym& key) {
  const bool pastes = (key.sym == SDLK_v && (key.mod & KMOD_CTRL)) ||
                      (key.sym == SDLK_INSERT && (key.mod & KMOD_SHIFT));
  if (pastes) Input::Paste();
  const bool alt = (key.mod & KMOD_ALT) != 0;
  for (const auto& [code, meaning] : KEYS) {
    if (key.sym == code) Input::PressKey(meaning, alt);
  }
  // By scancode, so the key's place on the keyboard counts; the table above goes by what the
  // layout makes of a key.
  if (key.scancode == SDL_SCANCODE_R) Input::PressKey(Key::R, alt);
}

}  // namespace

void InputRouter::Route(const SDL_Event& event, Vec2 window_size) {
  const Affine to_screen = ScreenToFrame(window_size).Inverse();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      RouteMouseButton(event.button, to_screen.Point(Vec2(event.button.x, event.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || IsTouching(MOUSE_FINGER)) break;
      Input::Move(MOUSE_FINGER, to_screen.Point(Vec2(event.motion.x, event.motion.y)));
      break;
    case SDL_MOUSEWHEEL:
      Input::Scroll({event.wheel.preciseX, event.wheel.preciseY});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      // SDL gives touches as shares of the window: x 0.5 in a window 1280 wide is 640.
      RouteFinger(event.tfinger,
                  to_screen.Point(Vec2(event.tfinger.x, event.tfinger.y) * window_size));
      break;
    case SDL_KEYDOWN:
      RouteKey(event.key.keysym);
      break;
    case SDL_TEXTINPUT:
      Input::Type(event.text.text);
      break;
  }
}

void InputRouter::Cancel() {
  // Later motion or lifting of these touches finds no entry and is ignored.
  m_Fingers.clear();
  m_MouseHeld = false;
  Input::CancelTouches();
}

void InputRouter::RouteMouseButton(const SDL_MouseButtonEvent& event, Vec2 position) {
  if (event.button != SDL_BUTTON_LEFT || event.which == SDL_TOUCH_MOUSEID) return;
  if (IsTouching(MOUSE_FINGER)) return;
  m_MouseHeld = event.state == SDL_PRESSED;
  if (m_MouseHeld) {
    Input::Press(MOUSE_FINGER, position);
  } else {
    Input::Release(MOUSE_FINGER);
  }
}

void InputRouter::RouteFinger(const SDL_TouchFingerEvent& event, Vec2 position) {
  const TouchId id{event.touchId, event.fingerId};
  if (event.type == SDL_FINGERDOWN) {
    // A touchpad already moves the mouse.
    const SDL_TouchDeviceType device = SDL_GetTouchDeviceType(event.touchId);
    if (device == SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE ||
        device == SDL_TOUCH_DEVICE_INDIRECT_RELATIVE || event.touchId == SDL_MOUSE_TOUCHID) {
      return;
    }
    // The lowest free number. With the mouse held and one touch at 1, the next touch gets 2.
    int finger = m_MouseHeld ? MOUSE_FINGER + 1 : MOUSE_FINGER;
    while (IsTouching(finger)) ++finger;
    // A second press under an id already in the map is dropped.
    if (m_Fingers.emplace(id, finger).second) Input::Press(finger, position);
    return;
  }
  const auto touching = m_Fingers.find(id);
  if (touching == m_Fingers.end()) return;
  // Also on lifting, so that the release happens where the finger left.
  Input::Move(touching->second, position);
  if (event.type == SDL_FINGERUP) {
    Input::Release(touching->second);
    m_Fingers.erase(touching);
  }
}

bool InputRouter::IsTouching(int finger) const {
  return std::ranges::any_of(m_Fingers, [&](const auto& entry) { return entry.second == finger; });
}

}  // namespace engine
