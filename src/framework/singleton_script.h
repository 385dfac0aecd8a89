// The long-lived managers are components placed in the init scene or the main scene. This base
// finds "the" manager of a kind, and gives them one creation rule:
//
//   void SoundManagerScript::OnCreate() {
//     if (!ClaimInstance()) return;
//     ...
//   }
#pragma once

#include "engine/scene/component.h"

template <class T>
class SingletonScript : public Component {
 public:
  // The first active T, remembered until it is destroyed; empty when there is none. Never creates.
  static Ref<T> Instance() {
    Ref<T>& instance = World::State<Cache>().instance;
    if (!instance) instance = FindComponent<T>();
    return instance;
  }

 protected:
  // The creation rule. The first manager of its kind outlives scene loads and gets true; a later
  // one, which came with a reloaded scene, destroys its whole object and gets false.
  bool ClaimInstance() {
    if (Instance().Get() != this) {
      Object().Destroy();
      Object().SetActive(false);  // or it would run until the end of the frame
      return false;
    }
    Object().KeepAcrossScenes();
    return true;
  }

 private:
  struct Cache {
    Ref<T> instance;
  };
};
