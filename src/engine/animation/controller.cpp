/*
 * Reads a state machine from JSON in two stages, and samples its tracks. The field codecs first
 * fill plain structs in which a transition still names its target state as text. ControllerBuilder
 * then checks these, puts indexes in place of the names and hands out the finished controller, or
 * throws DataError. Load and FromJson differ in where the JSON comes from and share the builder.
 * ValueAt counts on what the first stage settled: keys in order of time, with values in a form
 * that Blend can mix.
 */
#include "engine/animation/controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

#include "engine/base/error.h"
#include "engine/scene/fields.h"

inline namespace engine {

// The numbers follow the order of the enumerators in AnimationTrack::Easing, so the two lists must
// change together.
EnumNames NamesOf(AnimationTrack::Easing) {
  return {{"linear", 0}, {"in", 1}, {"out", 2}, {"smooth", 3}, {"back", 4}, {"step", 5}};
}

namespace {

using Easing = AnimationTrack::Easing;

// Maps the share of time passed between two keys to the share of the way covered. Back goes past 1
// before it settles: at t = 0.5 it gives 1 - 0.25 * (2.7 * 0.5 - 1.7) = 1.0875.
float Ease(Easing easing, float t) {
  constexpr float OVERSHOOT = 1.7f;
  const float rest = 1 - t;
  switch (easing) {
    case Easing::Linear:
      return t;
    case Easing::In:
      return t * t * t;
    case Easing::Out:
      return 1 - rest * rest * rest;
    case Easing::Smooth:
      return t * t * (3 - 2 * t);
    case Easing::Back:
      return 1 - rest * rest * ((OVERSHOOT + 1) * rest - OVERSHOOT);
    case Easing::Step:
      // A step stays at 0 for the whole stretch. The jump comes from ValueAt, which at the key's
      // own time has already moved on to that key.
      break;
  }
  return 0;
}

Json Blend(const Json& from, const Json& to, float t) {
  // At t = 0 the value goes back untouched, so a whole number under a step easing is not turned
  // into a double.
  if (t == 0 || from == to) return from;
  if (from.IsNumber() && to.IsNumber()) return double{Lerp(from.AsFloat(), to.AsFloat(), t)};
  // Values that cannot be mixed, such as bools, texts or lists of unequal size, hold the earlier
  // key's value until the next key is reached.
  if (!from.IsArray() || !to.IsArray() || from.Size() != to.Size()) return from;
  Json blended;
  for (std::size_t i = 0; i < from.Size(); ++i) blended.Append(Blend(from[i], to[i], t));
  return blended;
}

// "Panel/Icon:scale" gives the path and what follows it.
std::pair<std::string, std::string> SplitTarget(const std::string& target) {
  // The last colon counts, so "A:B:scale" splits into "A:B" and "scale".
  const std::size_t colon = target.rfind(':');
  if (colon == std::string::npos) return {"", target};
  return {target.substr(0, colon), target.substr(colon + 1)};
}

// Values are stored in a form that blends.
Json ReadKeyValue(std::string_view property, const Json& value, FieldReader& reader) {
  if (property.ends_with("color") || property.ends_with("Color")) {
    Color color;
    reader.Read("value", value, color);
    // Colors end up as four numbers however they were written, so two keys in different notations
    // still have lists of equal size to blend.
    return Json::Array{color.r, color.g, color.b, color.a};
  }
  // A single number is doubled, 2 becoming [2, 2], so that it blends with a key written as [x, y].
  if (property == "scale" && value.IsNumber()) return Json::Array{value, value};
  if (property == "scale" || property == "position") {
    return Json::Array{value[0].AsFloat(), value[1].AsFloat()};
  }
  if (property == "x" || property == "y" || property == "angle") return value.AsFloat();
  if (property == "active") return value.AsBool();
  return value;
}

// Wraps a track so that it can have a codec of its own. The property must be filled in before the
// codec runs, because it decides how the values are read.
struct TrackData {
  AnimationTrack track;
};

struct TrackTable {
  std::vector<AnimationTrack> tracks;
};

// The target stays a name here because it may belong to a state further down the list, which has
// no index yet.
struct TransitionData {
  static void Describe(Fields<TransitionData>& fields) {
    fields("to", &TransitionData::to);
    fields("if", &TransitionData::conditions);
    fields("exit", &TransitionData::exit);
  }

  std::string to;
  std::vector<std::string> conditions;
  std::optional<float> exit;
};

}  // namespace

template <>
struct FieldCodec<TrackData> {
  static void Read(TrackData& data, const Json& value, FieldReader& reader) {
    AnimationTrack& track = data.track;
    // A list counts as keys only if its first element is a list too: [1, 2] is one constant value,
    // stored as a single key at time 0, while [[0, 1], [2, 3]] is two keys.
    if (!value.IsArray() || !value[0].IsArray()) {
      track.keys.push_back({.value = ReadKeyValue(track.property, value, reader)});
      return;
    }
    for (const Json& entry : value.AsArray()) {
      if (entry.Size() < 2 || entry.Size() > 3) reader.Fail("a key is [seconds, value, easing]");
      AnimationTrack::Key key{entry[0].AsFloat(), ReadKeyValue(track.property, entry[1], reader)};
      if (entry.Size() == 3) reader.Read("easing", entry[2], key.easing);
      // Equal times pass. Two keys at the same time make a jump, since ValueAt then continues from
      // the later one.
      if (!track.keys.empty() && key.time < track.keys.back().time) {
        reader.Fail("keys must be in order of time");
      }
      track.keys.push_back(std::move(key));
    }
  }
};

template <>
struct FieldCodec<TrackTable> {
  static void Read(TrackTable& table, const Json& value, FieldReader& reader) {
    for (const auto& [target, keys] : value.AsObject()) {
      TrackData data;
      std::tie(data.track.path, data.track.property) = SplitTarget(target);
      reader.Read(target, keys, data);
      table.tracks.push_back(std::move(data.track));
    }
  }
};

template <>
struct FieldCodec<AnimatorController::Event> {
  static void Read(AnimatorController::Event& event, const Json& value, FieldReader& reader) {
    if (value.Size() < 2 || value.Size() > 3) reader.Fail("an event is [seconds, message, value]");
    event.time = value[0].AsFloat();
    std::tie(event.path, event.message) = SplitTarget(value[1].AsString());
    if (value.Size() == 3) reader.Read("value", value[2], event.value);
  }
};

template <>
struct FieldCodec<decltype(AnimatorController::bools)> {
  static void Read(decltype(AnimatorController::bools)& bools, const Json& value,
                   FieldReader& reader) {
    for (const auto& [name, initial] : value.AsObject()) reader.Read(name, initial, bools[name]);
  }
};

namespace {

// Length and next are optional so that the builder can tell a missing entry from a given one.
struct StateData {
  static void Describe(Fields<StateData>& fields) {
    fields("name", &StateData::name);
    fields("tag", &StateData::tag);
    fields("length", &StateData::length);
    fields("loop", &StateData::loop);
    fields("tracks", &StateData::table);
    fields("events", &StateData::events);
    fields("transitions", &StateData::transitions);
    fields("next", &StateData::next);
  }

  std::string name;
  std::string tag;
  std::optional<float> length;
  bool loop = false;
  TrackTable table;
  std::vector<AnimatorController::Event> events;
  std::vector<TransitionData> transitions;
  std::optional<std::string> next;
};

struct ControllerData {
  static void Describe(Fields<ControllerData>& fields) {
    fields("format", &ControllerData::format);
    fields("bools", &ControllerData::bools);
    fields("triggers", &ControllerData::triggers);
    fields("tracks", &ControllerData::table);
    fields("states", &ControllerData::states);
    fields("any", &ControllerData::any);
  }

  int format = 1;
  decltype(AnimatorController::bools) bools;
  std::vector<std::string> triggers;
  TrackTable table;
  std::vector<StateData> states;
  std::vector<TransitionData> any;
};

// Turns the names in a controller's data into indexes, and checks them.
class ControllerBuilder {
 public:
  // The bools are copied, not moved, because Link still looks names up in m_Data. The copy reads
  // m_Data after it has been filled, which holds only while m_Data is declared before m_Result.
  ControllerBuilder(ControllerData data, std::string origin)
      : m_Data(std::move(data)), m_Result{.origin = std::move(origin), .bools = m_Data.bools} {}

  // Can be called once, since it moves the result out. All states are added before the first Link,
  // so a transition may lead to a state that comes later in the data.
  Asset<AnimatorController> Build() {
    if (m_Data.format != 1) Fail("format", "is not known");
    if (m_Data.states.empty()) Fail("states", "there must be at least one");
    for (const StateData& state : m_Data.states) AddState(state);
    for (std::size_t i = 0; i < m_Data.states.size(); ++i) {
      StateData& state = m_Data.states[i];
      if (state.next) state.transitions.push_back({.to = *state.next, .exit = 1.0f});
      m_Result.states[i].transitions = Link(state.transitions, state.name);
    }
    m_Result.any = Link(m_Data.any, "any");
    return std::make_shared<AnimatorController>(std::move(m_Result));
  }

 private:
  [[noreturn]] void Fail(std::string_view place, std::string_view problem) const {
    throw DataError(fmt::format("{}: {}: {}", m_Result.origin, place, problem));
  }

  void AddState(const StateData& data) {
    // Looks among the states added so far, so the second of two equal names is the one that fails.
    // Two states without a name clash as well.
    if (m_Result.IndexOf(data.name) >= 0) Fail(data.name, "two states have this name");
    AnimatorController::State state{.name = data.name,
                                    .tag = data.tag,
                                    .loop = data.loop,
                                    .tracks = data.table.tracks,
                                    .events = data.events};
    // A stable sort keeps events with the same time in the order they were written.
    std::ranges::stable_sort(state.events, {}, &AnimatorController::Event::time);

    const float last_event = state.events.empty() ? 0 : state.events.back().time;
    float last = last_event;
    for (const AnimationTrack& track : state.tracks) last = std::max(last, track.keys.back().time);
    // A last key at 0.3 and an event at 0.5 give a length of 0.5. A given length may be shorter
    // than the keys, but not shorter than the last event.
    state.length = data.length.value_or(last > 0 ? last : 1);
    if (state.length < 0.001f) Fail(data.name, "the length must be positive");
    if (last_event > state.length) Fail(data.name, "an event lies beyond the end");

    // Shared tracks join after the length is settled, so they never stretch a state. Targets are
    // compared as text: a state's own "scale" keeps out a shared "scale" on the same path, but its
    // "position" does not keep out a shared "x".
    for (const AnimationTrack& shared : m_Data.table.tracks) {
      const auto same_target = [&](const AnimationTrack& track) {
        return track.path == shared.path && track.property == shared.property;
      };
      if (std::ranges::none_of(state.tracks, same_target)) state.tracks.push_back(shared);
    }
    m_Result.states.push_back(std::move(state));
  }

  // The place only serves the error messages. An unknown target or parameter ends the build, so an
  // index of -1 never reaches the finished controller.
  std::vector<AnimatorController::Transition> Link(const std::vector<TransitionData>& list,
                                                   std::string_view place) const {
    std::vector<AnimatorController::Transition> linked;
    for (const TransitionData& data : list) {
      auto& transition = linked.emplace_back();
      transition.to = m_Result.IndexOf(data.to);
      transition.exit = data.exit;
      if (transition.to < 0) Fail(place, fmt::format("there is no state \"{}\"", data.to));
      for (const std::string& text : data.conditions) {
        // "!isOpen" becomes the parameter isOpen with false expected. A name listed both as a bool
        // and as a trigger is taken as a trigger.
        const bool negated = text.starts_with('!');
        const std::string name = text.substr(negated ? 1 : 0);
        const bool is_trigger = std::ranges::count(m_Data.triggers, name) > 0;
        if (!is_trigger && !m_Data.bools.contains(name)) {
          Fail(place, fmt::format("there is no parameter \"{}\"", name));
        }
        transition.conditions.push_back({name, !negated, is_trigger});
      }
    }
    return linked;
  }

  ControllerData m_Data;
  AnimatorController m_Result;
};

}  // namespace

// The easing used is that of the key ahead. With linear keys of 0 at 0 s and 1 at 0.2 s, 0.05 s
// gives t = 0.25 and the value 0.25. Before the first key its value holds, and after the last key
// the last value does, so there must be at least one key.
Json AnimationTrack::ValueAt(float seconds) const {
  const auto next = std::ranges::upper_bound(keys, seconds, {}, &Key::time);
  if (next == keys.begin()) return next->value;
  const Key& previous = *std::prev(next);
  if (next == keys.end()) return previous.value;
  // The divisor is above 0 even where keys share a time: upper_bound finds a key later than
  // seconds, and the previous one is not later than seconds.
  const float t = (seconds - previous.time) / (next->time - previous.time);
  return Blend(previous.value, next->value, Ease(next->easing, t));
}

Asset<AnimatorController> AnimatorController::Load(const std::string& path) {
  return ControllerBuilder(ReadData<ControllerData>(Assets::ReadJson(path), path), path).Build();
}

// Reads with the caller's reader, whose place also becomes the origin that the builder puts in
// front of its messages.
Asset<AnimatorController> AnimatorController::FromJson(const Json& value, FieldReader& reader) {
  ControllerData data;
  FieldCodec<ControllerData>::Read(data, value, reader);
  return ControllerBuilder(std::move(data), reader.Place()).Build();
}

int AnimatorController::IndexOf(std::string_view state) const {
  const auto found = std::ranges::find(states, state, &State::name);
  return found == states.end() ? -1 : static_cast<int>(found - states.begin());
}

}  // namespace engine
