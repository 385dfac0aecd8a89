// Checked handles.
//
// Scene objects and components are owned by the scene and can be destroyed by anyone. Whatever is
// kept across frames is therefore a Ref<T>: it reads as empty once its target is gone, and using an
// empty one throws UsageError, which ends the running callback and nothing else. Look-ups return
// Refs too, so `FindWithTag("goal")->SetActive(false)` is safe even when there is no goal.
// A plain reference or pointer stays valid until the end of the frame in which it was obtained.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

inline namespace engine {

// What a Ref can point at: a scene object or a component. Main thread only.
class Entity {
 public:
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  virtual ~Entity();

  // Positive, rising in order of creation, and never reused.
  int InstanceId() const { return m_Id; }

 protected:
  Entity();

  // From here on every Ref to this entity is empty.
  void Retire();

 private:
  template <class>
  friend class Ref;
  friend class Scene;

  struct Table;
  struct Slot {
    Entity* entity;
    int id;
  };

  [[noreturn]] static void ThrowEmptyRef(const std::type_info& pointer_type);

  static Slot* s_Slots;  // slot 0 is always vacant

  int m_Slot = 0;
  int m_Id = 0;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T& target) : Ref(&target) {}
  Ref(T* target) {
    if (const Entity* entity = target) {
      m_Slot = entity->m_Slot;
      m_Id = entity->m_Id;
    }
  }
  template <std::derived_from<T> U>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // Null when empty.
  T* Get() const { return static_cast<T*>(Target()); }
  explicit operator bool() const { return Target() != nullptr; }
  T& operator*() const { return *operator->(); }
  T* operator->() const {
    T* target = Get();
    if (!target) Entity::ThrowEmptyRef(typeid(T*));
    return target;
  }

  // Empty unless the target is a U.
  template <class U>
  Ref<U> As() const {
    return dynamic_cast<U*>(Target());
  }

  // All empty handles are equal.
  bool operator==(const Ref& other) const { return Target() == other.Target(); }

 private:
  Entity* Target() const {
    const Entity::Slot& slot = Entity::s_Slots[m_Slot];
    return slot.id == m_Id ? slot.entity : nullptr;
  }

  int m_Slot = 0;
  int m_Id = 0;
};

}  // namespace engine
