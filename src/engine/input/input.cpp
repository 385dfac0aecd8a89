/*
 * Queues touches, scrolling and keystrokes as they arrive and publishes them at the start of each
 * frame. Press, Move, Release, Scroll, Type and PressKey only add to the pending side of the
 * shared state; BeginFrame moves it to the side that the queries read, so answers stay the same
 * throughout a frame. Text entry is the exception: it is a plain flag that changes at once.
 */
#include "engine/input/input.h"

#include <utility>
#include <vector>

#include "engine/graphics/text_layout.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"

inline namespace engine {
namespace {

using Phase = Touch::Phase;

bool IsOver(const Touch& touch) {
  return touch.phase == Phase::Ended || touch.phase == Phase::Canceled;
}

// Collects what happens between frames, and shows it one phase a finger at a time.
struct InputState : System {
  struct Event {
    int finger;
    Phase phase;  // never Stationary
    Vec2 position;
  };

  void BeginFrame() override {
    wheel = std::exchange(pending_wheel, {});
    keystrokes = std::exchange(pending_keystrokes, {});

    // Has to come before the phases are reset, or a finished touch would turn Stationary and never
    // leave. This way it shows its end for exactly one frame.
    std::erase_if(touches, IsOver);
    for (Touch& touch : touches) {
      touch.phase = Phase::Stationary;
      touch.delta = {};
    }
    // The queue is emptied first so that waiting events can go back into it. A press and release
    // between two frames show as Began in the first frame and Ended in the second. Once one event
    // of a finger waits, its later ones wait too, which keeps their order.
    for (const Event& event : std::exchange(events, {})) {
      if (!Apply(event)) events.push_back(event);
    }
    // The front touch is the one held longest. With no touch left, the pointer stays where it was.
    if (!touches.empty()) pointer = touches.front().position;
  }

  // False when the finger's phase in this frame is settled, so that the event has to wait.
  bool Apply(const Event& event) {
    const auto touch = std::ranges::find(touches, event.finger, &Touch::finger);
    if (touch == touches.end()) {
      if (event.phase == Phase::Began)
        touches.push_back({event.finger, Phase::Began, event.position});
      // Finger 0 moves the pointer even when it isn't down, as a hovering mouse does. Other events
      // for a finger that isn't down are dropped.
      if (event.phase == Phase::Moved && event.finger == 0) pointer = event.position;
      return true;
    }
    if (touch->phase == Phase::Began || IsOver(*touch)) return false;
    if (event.phase == Phase::Ended || event.phase == Phase::Canceled) {
      // The touch keeps its last position, since a release brings none.
      touch->phase = event.phase;
    } else {  // pressing a finger that is down only moves it
      touch->delta += event.position - touch->position;
      touch->position = event.position;
      // Moves within a frame add up, so going 3 right and 3 back leaves the touch Stationary.
      touch->phase = touch->delta == Vec2() ? Phase::Stationary : Phase::Moved;
    }
    return true;
  }

  std::vector<Event> events;
  Vec2 pending_wheel;
  std::vector<Keystroke> pending_keystrokes;

  std::vector<Touch> touches;
  Vec2 pointer;
  Vec2 wheel;
  std::vector<Keystroke> keystrokes;
  bool text_entry = false;
};

InputState& State() { return World::State<InputState>(); }

}  // namespace

std::span<const Touch> Input::Touches() { return State().touches; }

Vec2 Input::PointerPosition() { return State().pointer; }
bool Input::PointerDown() { return !Touches().empty() && Touches().front().phase == Phase::Began; }
bool Input::PointerHeld() { return !Touches().empty() && !IsOver(Touches().front()); }
// True for a cancelled touch as well; Touches tells the two apart.
bool Input::PointerUp() { return !Touches().empty() && IsOver(Touches().front()); }
Vec2 Input::Wheel() { return State().wheel; }

std::span<const Keystroke> Input::Keystrokes() { return State().keystrokes; }

// Strokes with Alt don't count; they are found only through Keystrokes.
bool Input::KeyPressed(Key key) {
  return std::ranges::any_of(
      Keystrokes(), [key](const Keystroke& stroke) { return stroke.key == key && !stroke.alt; });
}

bool Input::IsTextEntryActive() { return State().text_entry; }
void Input::SetTextEntryActive(bool active) { State().text_entry = active; }

void Input::Press(int finger, Vec2 position) {
  State().events.push_back({finger, Phase::Began, position});
}

void Input::Move(int finger, Vec2 position) {
  State().events.push_back({finger, Phase::Moved, position});
}

void Input::Release(int finger) { State().events.push_back({finger, Phase::Ended}); }

void Input::CancelTouches() {
  InputState& state = State();
  // Presses not yet shown are forgotten and never begin. Touches already shown are cancelled in
  // the next frame; one that is over by then has been removed, and its event is dropped.
  state.events.clear();
  for (const Touch& touch : state.touches) state.events.push_back({touch.finger, Phase::Canceled});
}

void Input::Scroll(Vec2 steps) { State().pending_wheel += steps; }

void Input::Type(std::string_view text) {
  std::u32string characters = DecodeUtf8(text);
  // Removes control characters, newlines and tabs among them, so "a\nb" arrives as "ab". What is
  // left becomes a single keystroke, or none if nothing is.
  std::erase_if(characters, [](char32_t c) { return c < 0x20 || (c >= 0x7f && c < 0xa0); });
  if (!characters.empty())
    State().pending_keystrokes.push_back({Key::Text, EncodeUtf8(characters)});
}

void Input::PressKey(Key key, bool alt) {
  State().pending_keystrokes.push_back({.key = key, .alt = alt});
}

// Names must match in spelling and case, after at most one "Alt+": "Alt+Enter" gives Enter with
// alt set, and "enter" gives nothing.
std::optional<Keystroke> KeystrokeNamed(std::string_view name) {
  constexpr std::pair<std::string_view, Key> NAMES[] = {
      {"Backspace", Key::Backspace},
      {"Delete", Key::Delete},
      {"Enter", Key::Enter},
      {"Escape", Key::Escape},
      {"Left", Key::Left},
      {"Right", Key::Right},
      {"Home", Key::Home},
      {"End", Key::End},
      {"F11", Key::F11},
      {"R", Key::R},
  };
  constexpr std::string_view ALT = "Alt+";
  const bool alt = name.starts_with(ALT);
  if (alt) name.remove_prefix(ALT.size());
  for (const auto& [spelling, key] : NAMES) {
    if (name == spelling) return Keystroke{.key = key, .alt = alt};
  }
  return std::nullopt;
}

// Goes through Type, so a paste loses its control characters and arrives as one keystroke in the
// next frame.
void Input::Paste() { Type(Platform::ClipboardText()); }

}  // namespace engine
