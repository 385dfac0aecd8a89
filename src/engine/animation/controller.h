// An animator's state machine and clips, as data: a file under animations/, or written in place.
//
//   {"bools": {"isOpen": false}, "triggers": ["Shake"],
//    "tracks": {"Panel:active": true},
//    "states": [
//      {"name": "Closed", "tag": "state_idle", "tracks": {"Panel:active": false},
//       "transitions": [{"to": "Opening", "if": ["isOpen"]}]},
//      {"name": "Opening", "length": 0.3, "next": "Open",
//       "tracks": {"Panel:scale": [[0, 0.8], [0.3, 1, "back"]], "Panel:alpha": [[0, 0], [0.2, 1]]},
//       "events": [[0.3, "OnOpened"]]},
//      {"name": "Open", "length": 2, "loop": true,
//       "transitions": [{"to": "Closed", "if": ["!isOpen"], "exit": 1}]}],
//    "any": [{"to": "Opening", "if": ["Shake"]}]}
//
// States. The first is where the animator starts. "length" is in seconds: unless given, the time of
// the last key or event, or 1 when that is 0.
//
// Transitions. "if" lists bools, negated bools and triggers that must all hold; "exit" is the
// normalised time before which the transition waits. "next" is a last transition with "exit": 1.
// Those under "any" are tried first, from every state; only a trigger re-enters the current one.
//
// Tracks are named "path:property"; without a path they drive the animator's own object.
//   property  "position" (keeps z), "x", "y", "angle", "scale" (a number or [x, y]), "active"; or a
//             field, of the first component that has it ("color") or of one type ("Body.enabled")
//   value     a constant, or keys [seconds, value] or [seconds, value, easing]
//   easing    of the way to that key: "linear" (default), "in", "out", "smooth", "back"
//   (overshoots)
//             or "step" (holds, then jumps; use it for whole numbers)
// Numbers, lists of numbers and fields named "...color" blend; all else steps. The controller's own
// "tracks" serve every state that lacks them. A property that no track drives stays as it is.
//
// Events [seconds, message] or [seconds, message, value] send a named message to the animator's
// object, or with "path:message" to one below it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/assets.h"

inline namespace engine {

struct AnimationTrack {
  enum class Easing { Linear, In, Out, Smooth, Back, Step };
  struct Key {
    float time = 0;
    Json value;
    Easing easing = Easing::Linear;
  };

  Json ValueAt(float seconds) const;

  std::string path;
  std::string property;
  std::vector<Key> keys;  // by time; never empty
};

struct AnimatorController {
  struct Event {
    float time = 0;
    std::string path;
    std::string message;
    MessageValue value;
  };
  struct Condition {
    std::string parameter;
    bool expected = true;
    bool is_trigger = false;
  };
  struct Transition {
    int to = 0;
    std::vector<Condition> conditions;
    std::optional<float> exit;
  };
  struct State {
    std::string name;
    std::string tag;
    float length = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<Event> events;  // by time
    std::vector<Transition> transitions;
  };

  // Both throw DataError.
  static Asset<AnimatorController> Load(const std::string& path);
  static Asset<AnimatorController> FromJson(const Json& value, FieldReader& reader);

  // -1 for an unknown name.
  int IndexOf(std::string_view state) const;

  std::string origin;                              // for messages
  std::map<std::string, bool, std::less<>> bools;  // with their defaults
  std::vector<State> states;                       // never empty
  std::vector<Transition> any;
};

}  // namespace engine
