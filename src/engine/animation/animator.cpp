/*
 * Plays the states of a controller on an object and its children. Each Animate call advances the
 * clock by one frame, writes the state's tracks, sends the events now due and then takes at most
 * one transition. Track writes and events can run code that enters another state or swaps the
 * controller, so m_Entries counts the entries and the loops stop when it changes. Bindings from
 * tracks to objects are made when first needed and dropped on each entry.
 */
#include "engine/animation/animator.h"

#include <fmt/format.h>

#include <cmath>
#include <typeinfo>

#include "engine/base/error.h"
#include "engine/scene/fields.h"
#include "engine/scene/registry.h"

inline namespace engine {
namespace {

// Seconds. Lets 180 frames reach a key at 3 s in spite of rounding.
constexpr double TIME_TOLERANCE = 1e-5;

bool IsObjectProperty(std::string_view name) {
  return name == "position" || name == "x" || name == "y" || name == "angle" || name == "scale" ||
         name == "active";
}

// The name must have passed IsObjectProperty, since anything not matched here is taken as
// "active". Position and scale keep their z.
void WriteObjectProperty(SceneObject& object, std::string_view name, const Json& value) {
  const Vec3 position = object.LocalPosition();
  if (name == "position") {
    object.SetLocalPosition({value[0].AsFloat(), value[1].AsFloat(), position.z});
  } else if (name == "x") {
    object.SetLocalPosition({value.AsFloat(), position.y, position.z});
  } else if (name == "y") {
    object.SetLocalPosition({position.x, value.AsFloat(), position.z});
  } else if (name == "angle") {
    object.SetLocalAngle(value.AsFloat());
  } else if (name == "scale") {
    object.SetLocalScale({value[0].AsFloat(), value[1].AsFloat(), object.LocalScale().z});
  } else {
    object.SetActive(value.AsBool());
  }
}

// Compares with a fresh sample of the named type, so a component of a derived class does not
// match.
bool IsOfType(const Component& component, std::string_view type_name) {
  const auto type = World::Current().Types().FindType(type_name);
  if (!type) return false;
  const std::unique_ptr<Component> sample(type->create());
  const Component& expected = *sample;
  return typeid(component) == typeid(expected);
}

// When the nth event is due, counting on through the loops; infinite when there is none.
double EventTime(const AnimatorController::State& state, std::size_t n) {
  const std::size_t count = state.events.size();
  if (count == 0 || (n >= count && !state.loop)) return INFINITY;
  // The integer division counts whole loops. With length 2 and events at 0.5 and 1.5, n = 3 gives
  // 1 * 2 + 1.5 = 3.5.
  return static_cast<double>(n / count) * state.length + state.events[n % count].time;
}

}  // namespace

void Animator::Describe(Fields<Animator>& fields) {
  fields("controller", &Animator::m_Controller);
  fields("speed", &Animator::m_Speed);
  fields.Message("SetTrigger", &Animator::Fire);
  fields.Message("Play", &Animator::PlayFromStart);
}

// A value that has been set wins over the controller's initial one, and an unknown name reads as
// false.
bool Animator::GetBool(std::string_view name) const {
  if (const auto set = m_Parameters.find(name); set != m_Parameters.end()) return set->second;
  if (!m_Controller) return false;
  const auto initial = m_Controller->bools.find(name);
  return initial != m_Controller->bools.end() && initial->second;
}

void Animator::SetBool(std::string_view name, bool value) {
  m_Parameters[std::string(name)] = value;
}

void Animator::Play(std::string_view state, float normalized_time) {
  const int index = m_Controller ? m_Controller->IndexOf(state) : -1;
  if (index < 0) {
    throw UsageError(fmt::format("the animator of {} has no state \"{}\"", Object().Path(), state));
  }
  // The time is a share of the state's length: 0.5 in a state of 4 s starts at 2 s.
  Enter(index, normalized_time * m_Controller->states[index].length);
  if (IsRunning()) WriteTracks();
}

AnimatorState Animator::State() const {
  if (!m_Controller) return {};
  const auto& state = Current();
  return {state.name, state.tag, static_cast<float>(NormalizedTime()), state.length};
}

bool Animator::IsInState(std::string_view name) const {
  return m_Controller && Current().name == name;
}

void Animator::OnEnable() {
  m_Bindings.clear();
  // Whatever the first state hides must not show for a frame.
  if (m_Controller) WriteTracks();
}

void Animator::OnDisable() {
  // Switching off just this component keeps its state; when the object itself goes inactive, the
  // animation starts over with its initial parameters.
  if (Object().IsActive()) return;
  m_Parameters.clear();
  if (m_Controller) Enter(0, 0);
}

void Animator::OnFieldsChanged() {
  // m_State is an index into the old controller's states, so a new controller starts at its first.
  if (m_Controller && m_Controller != m_Playing) Enter(0, 0);
}

void Animator::Animate() {
  if (!m_Controller) return;
  const double time_before = NormalizedTime();
  const int entries = m_Entries;
  // A fixed step for each frame, not measured time. A negative speed stands still.
  m_Seconds += std::max(m_Speed, 0.0f) / double{Time::FRAME_RATE};
  WriteTracks();
  SendDueEvents();
  // If a write or an event has entered another state, time_before belongs to the state that was
  // left and must not be used to judge transitions.
  if (m_Entries != entries || !m_Controller || !IsRunning()) return;

  const auto* transition = ReadyTransition(time_before);
  if (!transition) return;
  for (const auto& condition : transition->conditions) {
    // Triggers are used up by the transition that they cause, so they do not fire again in the
    // next frame.
    if (condition.is_trigger) ResetTrigger(condition.parameter);
  }
  Enter(transition->to, 0);
  WriteTracks();
  SendDueEvents();
}

double Animator::NormalizedTime() const {
  const double length = Current().length;
  const double loops = std::round(m_Seconds / length);
  // Snaps to a whole loop when within the tolerance, so 2.999999 s of a 3 s state counts as 1 and
  // meets an exit at 1.
  return std::abs(m_Seconds - loops * length) < TIME_TOLERANCE ? loops : m_Seconds / length;
}

void Animator::Enter(int state, double seconds) {
  m_Playing = m_Controller;
  m_State = state;
  m_Seconds = seconds;
  m_EventsSent = 0;
  while (EventTime(Current(), m_EventsSent) < seconds - TIME_TOLERANCE) ++m_EventsSent;
  m_Bindings.clear();
  ++m_Entries;
}

void Animator::SendDueEvents() {
  const int entries = m_Entries;
  while (m_Entries == entries && m_Controller && IsRunning() &&
         EventTime(Current(), m_EventsSent) <= m_Seconds + TIME_TOLERANCE) {
    // The event is copied and counted before it is sent, because its receiver may replace the
    // controller or enter a state.
    const auto event = Current().events[m_EventsSent++ % Current().events.size()];
    const Ref<SceneObject> target = event.path.empty() ? Object() : Object().FindChild(event.path);
    target->SendMessage(event.message, event.value);
  }
}

const AnimatorController::Transition* Animator::ReadyTransition(double time_before) const {
  for (const auto& transition : m_Controller->any) {
    const bool triggered =
        std::ranges::any_of(transition.conditions, &AnimatorController::Condition::is_trigger);
    // Without a trigger, a condition that stays true would restart the current state in every
    // frame.
    const bool may_enter = triggered || transition.to != m_State;
    if (may_enter && IsReady(transition, time_before)) return &transition;
  }
  for (const auto& transition : Current().transitions) {
    if (IsReady(transition, time_before)) return &transition;
  }
  return nullptr;
}

bool Animator::IsReady(const AnimatorController::Transition& transition, double time_before) const {
  if (transition.exit) {
    const double past = NormalizedTime() - *transition.exit;
    if (past < 0) return false;
    // A loop can be left only as it passes its exit.
    const bool passing = std::floor(past) > std::floor(time_before - *transition.exit);
    // With an exit at 0.75, going from 1.70 to 1.80 passes it, as the floor rises from 0 to 1;
    // from 1.80 to 1.90 it does not. The conditions must hold in that same frame.
    if (Current().loop && !passing) return false;
  }
  return std::ranges::all_of(transition.conditions, [this](const auto& condition) {
    return GetBool(condition.parameter) == condition.expected;
  });
}

Animator::Binding Animator::Bind(const AnimationTrack& track) const {
  const Ref<SceneObject> object = track.path.empty() ? Object() : Object().FindChild(track.path);
  if (object && IsObjectProperty(track.property)) return {object, {}, track.property};

  // "Type.field" asks for a component of that type; a plain field goes to the first component that
  // has it.
  const std::size_t dot = track.property.find('.');
  const bool typed = dot != std::string::npos;
  const std::string field = typed ? track.property.substr(dot + 1) : track.property;
  if (object) {
    for (Component* component : object->ComponentView()) {
      if (!component->HasField(field)) continue;
      if (!typed || IsOfType(*component, track.property.substr(0, dot))) {
        return {object, component, field};
      }
    }
  }
  throw DataError(fmt::format("{}: {}: {} has no \"{}:{}\" to animate", m_Controller->origin,
                              Current().name, Object().Path(), track.path, track.property));
}

void Animator::WriteTracks() {
  m_Playing = m_Controller;
  const Asset<AnimatorController> controller = m_Controller;  // a track may replace it
  const auto& state = Current();
  while (m_Bindings.size() < state.tracks.size()) {
    // Counted as bound first, so that a wrong track is reported once and not in every frame.
    Binding& binding = m_Bindings.emplace_back();
    binding = Bind(state.tracks[m_Bindings.size() - 1]);
  }

  // The small lead makes a key due now count as reached. At time 0 it is left out, so the state
  // starts exactly on its first values.
  const double now = m_Seconds > 0 ? m_Seconds + TIME_TOLERANCE : 0;
  const auto seconds = static_cast<float>(state.loop ? std::fmod(now, state.length) : now);
  const int entries = m_Entries;
  // Entering a state clears the bindings, so the loop must not go on with the old tracks.
  for (std::size_t i = 0; i < m_Bindings.size() && m_Entries == entries; ++i) {
    const AnimationTrack& track = state.tracks[i];
    const Json value = track.ValueAt(seconds);
    Binding& binding = m_Bindings[i];
    // Skips tracks that failed to bind and objects that are gone. An unchanged value is not
    // written again, so what other code sets there stays until the track's value changes.
    if (!binding.object || binding.written == value) continue;
    // Noted before the write, which may clear m_Bindings and leave this reference dangling.
    binding.written = value;
    if (IsObjectProperty(track.property)) {
      WriteObjectProperty(*binding.object, track.property, value);
    } else if (binding.component) {
      // The field name is copied for the same reason: the setter may destroy the binding while it
      // runs.
      binding.component->SetField(std::string(binding.field), value);
    }
  }
}

}  // namespace engine
