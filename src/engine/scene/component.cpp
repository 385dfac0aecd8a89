/*
 * Keeps track of which hooks a component listens to, gives access to its declared fields by name,
 * and passes contacts on to it. A default hook body mutes its own hook, and CallListeners then
 * skips that component. Field access goes through Slots, which runs the type's Describe on this
 * instance. Switching, destruction and routines are handed to the current Scene.
 */
#include "engine/scene/component.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

inline namespace engine {

std::uint64_t Component::s_AudienceVersion = 1;

// Muting only ever takes a listener away, so who hears what need not be asked again.
void Component::Mute(Hook hook) { m_MutedHooks |= Bit(hook); }

// Whatever a component does not override stops being called.
void Component::PhysicsUpdate() { Mute(Hook::PhysicsUpdate); }
// A component without an override gets here on the first call, which sets its bit in m_MutedHooks;
// from then on Listens is false for this hook. The bits belong to the instance, so another
// component of the same class finds out for itself.
void Component::Update() { Mute(Hook::Update); }
void Component::Animate() { Mute(Hook::Animate); }
void Component::LateUpdate() { Mute(Hook::LateUpdate); }
void Component::OnCollisionEnter(const Collision&) { Mute(Hook::CollisionEnter); }
void Component::OnCollisionStay(const Collision&) { Mute(Hook::CollisionStay); }
void Component::OnCollisionExit(const Collision&) { Mute(Hook::CollisionExit); }
void Component::OnTriggerEnter(Collider&) { Mute(Hook::TriggerEnter); }
void Component::OnTriggerStay(Collider&) { Mute(Hook::TriggerStay); }
void Component::OnTriggerExit(Collider&) { Mute(Hook::TriggerExit); }
void Component::OnPoseChanged() { Mute(Hook::PoseChanged); }
void Component::OnParentChanged() { Mute(Hook::ParentChanged); }
void Component::OnLayerChanged() { Mute(Hook::LayerChanged); }

void Component::SetEnabled(bool enabled) {
  m_Enabled = enabled;
  // Before creation only the flag is stored. Afterwards it is written before Refresh, which
  // therefore finds the new value.
  if (m_Created) Scene::Current().Refresh(*this);
}

void Component::Destroy() { Scene::Current().DestroyAtFrame(*this, 0); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!m_Object->IsActive() || m_Dying) return {};
  m_HasRoutines = true;
  return Scene::Current().routines.Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
  // The flag spares the scene a search when nothing was started. It is cleared before the call, so
  // a nested StopAllRoutines does nothing.
  if (std::exchange(m_HasRoutines, false)) Scene::Current().routines.StopAllOf(*this);
}

// The slots point into this component, so they are of use only while it lives. "enabled" comes
// first and needs no mention in a Describe.
std::vector<FieldSlot> Component::Slots() {
  std::vector<FieldSlot> slots{{"enabled", &m_Enabled, &FIELD_TYPE<bool>}};
  FieldQuery query{.slots = &slots};
  m_Type->describe(*this, query);
  return slots;
}

void Component::SetField(std::string_view name, const Json& value) {
  // Wrapping the value in an object with one member leaves the lookup to ReadSlots, which throws
  // for an unknown name. For a field "speed" of the object "Door", errors begin with "Door:
  // speed:".
  FieldReader(Name() + ":", m_Object).ReadSlots(Slots(), Json::Object{{std::string(name), value}});
  // The read has already written m_Enabled, but only SetEnabled makes the scene act on it.
  // OnFieldsChanged is not called in this case.
  if (name == "enabled") {
    SetEnabled(m_Enabled);
  } else {
    OnFieldsChanged();
  }
}

bool Component::HasField(std::string_view name) {
  const auto slots = Slots();
  return std::any_of(slots.begin(), slots.end(), [&](const auto& s) { return s.name == name; });
}

template <class Call>
void Component::CallListeners(SceneObject& object, Hook hook, const Call& call) {
  // The count is taken once, so components that a hook adds wait for the next call. m_Active is
  // tested each time round, so a hook that deactivates the object ends the round.
  for (std::size_t i = 0, count = object.m_Components.size(); i < count && object.m_Active; ++i) {
    Component& component = *object.m_Components[i];
    // Each call has its own Guard, so an exception ends one component's hook and not the round.
    if (component.Listens(hook)) Scene::Current().Guard(&object, [&] { call(component); });
  }
}

void Component::Deliver(SceneObject& object, Hook hook, const Collision& collision) {
  CallListeners(object, hook, [&](Component& component) {
    if (hook == Hook::CollisionEnter) component.OnCollisionEnter(collision);
    if (hook == Hook::CollisionStay) component.OnCollisionStay(collision);
    if (hook == Hook::CollisionExit) component.OnCollisionExit(collision);
  });
}

void Component::Deliver(SceneObject& object, Hook hook, Collider& other) {
  CallListeners(object, hook, [&](Component& component) {
    if (hook == Hook::TriggerEnter) component.OnTriggerEnter(other);
    if (hook == Hook::TriggerStay) component.OnTriggerStay(other);
    if (hook == Hook::TriggerExit) component.OnTriggerExit(other);
  });
}

}  // namespace engine
