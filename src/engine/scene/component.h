// A component is one piece of an object's behaviour. Override the hooks it needs, and declare its
// data and messages in a static Describe (fields.h).
//
// Life:  OnCreate, OnEnable, Start, ... OnDisable, OnEnable, ... OnDisable, OnDestroy.
// OnCreate and OnEnable run inside the call that adds or instantiates the component, or when its
// object first becomes active. A whole subtree is active, with its fields set, before any of its
// hooks runs. world.h has the order of a frame.
//
// An exception ends the hook that threw it; the world logs and counts it and goes on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/scene/action.h"
#include "engine/scene/describe.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

inline namespace engine {

class Collider;
struct Collision;

enum class Hook {
  Start,
  PhysicsUpdate,
  Update,
  Animate,
  LateUpdate,
  CollisionEnter,
  CollisionStay,
  CollisionExit,
  TriggerEnter,
  TriggerStay,
  TriggerExit,
  PoseChanged,
  ParentChanged,
  LayerChanged,
};

class Component : public Entity {
 public:
  // Not yet available in the constructor.
  SceneObject& Object() const { return *m_Object; }
  const std::string& Name() const { return m_Object->Name(); }
  const std::string& Tag() const { return m_Object->Tag(); }
  bool HasTag(std::string_view tag) const { return m_Object->HasTag(tag); }
  template <class T>
  Ref<T> GetComponent() const {
    return m_Object->GetComponent<T>();
  }

  // The component's own switch: "enabled" in data.
  bool IsEnabled() const { return m_Enabled; }
  void SetEnabled(bool enabled);
  // Between OnEnable and OnDisable.
  bool IsRunning() const { return m_Running; }

  // Removes this component alone, after this frame's routines.
  void Destroy();

  // Does nothing on an inactive object. Disabling the component leaves its routines running.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  // Writes one declared field (or "enabled") as scene data would. Throws DataError.
  void SetField(std::string_view name, const Json& value);
  bool HasField(std::string_view name);

  // For the physics step: calls a contact hook on every component of an active object, enabled or
  // not, that overrides it.
  static void Deliver(SceneObject& object, Hook hook, const Collision& collision);
  static void Deliver(SceneObject& object, Hook hook, Collider& other);
  // Rises whenever a component is added or removed, so that an object that nobody on it hears a
  // hook on can be remembered so until it does. Muting a hook only ever takes a listener away.
  static std::uint64_t AudienceVersion() { return s_AudienceVersion; }

 protected:
  Component() = default;

  // From the constructor: within one of the hooks Start to LateUpdate, run after all components
  // that have not asked for this.
  void RunLate(Hook hook) { m_LateHooks |= Bit(hook); }

 private:
  friend class Scene;
  friend class SceneObject;

  // The hooks are private so that no override calls these versions, which tell the engine not to
  // call again. A base class of your own may redeclare them as protected.

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // After SetField, which is how animations change a component.
  virtual void OnFieldsChanged() {}

  // Once, at the beginning of the component's first frame. None of the next four runs before it.
  virtual void Start() {}
  virtual void PhysicsUpdate();  // before each physics step
  virtual void Update();
  virtual void Animate();
  virtual void LateUpdate();

  // See physics/collider.h.
  virtual void OnCollisionEnter(const Collision& collision);
  virtual void OnCollisionStay(const Collision& collision);
  virtual void OnCollisionExit(const Collision& collision);
  virtual void OnTriggerEnter(Collider& other);
  virtual void OnTriggerStay(Collider& other);
  virtual void OnTriggerExit(Collider& other);

  // Sent at once to running components, when their object or (the first two) an ancestor changes.
  // They must not change the hierarchy.
  virtual void OnPoseChanged();
  virtual void OnParentChanged();
  virtual void OnLayerChanged();

  // The window lost or regained the focus; closing it is a pause, then a quit.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  static constexpr std::uint32_t Bit(Hook hook) { return 1u << static_cast<int>(hook); }
  void Mute(Hook hook);
  bool Listens(Hook hook) const { return !(m_MutedHooks & Bit(hook)); }
  std::vector<FieldSlot> Slots();
  template <class Call>
  static void CallListeners(SceneObject& object, Hook hook, const Call& call);

  static std::uint64_t s_AudienceVersion;

  SceneObject* m_Object = nullptr;
  std::shared_ptr<const ComponentType> m_Type;
  std::uint32_t m_MutedHooks = 0;
  std::uint32_t m_LateHooks = 0;
  std::uint32_t m_ListedHooks = 0;  // the frame's call lists that hold this component
  int m_TypeSlot = -1;              // place in the search index
  bool m_Enabled = true;
  bool m_Created = false;
  bool m_Running = false;
  bool m_Started = false;
  bool m_Dying = false;
  bool m_HasRoutines = false;
};

}  // namespace engine
