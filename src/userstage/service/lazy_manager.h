#pragma once

#include "engine/scene/component.h"

namespace jp::co::vesko::physics::craft {

// A manager that is made at its first use, on an object named T::NAME that outlives scene loads.
template <class T, class Base = Component>
class LazyManager : public Base {
 public:
  static Ref<T> Instance() {
    Ref<T>& instance = World::State<Slot>().instance;
    if (!instance) {
      const Ref<SceneObject> object = SceneObject::Create(T::NAME);
      object->KeepAcrossScenes();
      // Known before its OnCreate runs, which may therefore use Instance.
      object->SetActive(false);
      instance = object->AddComponent<T>();
      object->SetActive(true);
    }
    return instance;
  }

  // Whatever it had under way ends without an answer.
  static void Release() {
    const Ref<T> instance = std::exchange(World::State<Slot>().instance, {});
    if (!instance) return;
    instance->Object().SetActive(false);
    instance->Object().Destroy();
  }

 private:
  struct Slot {
    Ref<T> instance;
  };
};

}  // namespace jp::co::vesko::physics::craft
