#pragma once

#include "engine/scene/component.h"

namespace jp::co::vesko::physics::craft {

// A component of which the play field has one, and which the others reach through static calls.
// It is known from its creation on, also while it is switched off.
template <class T>
class FieldSingleton : public Component {
 public:
  static Ref<T> Instance() { return World::State<Slot>().instance; }

 protected:
  // The last one created wins. An override calls this.
  void OnCreate() override { World::State<Slot>().instance = static_cast<T*>(this); }

 private:
  struct Slot {
    Ref<T> instance;
  };
};

}  // namespace jp::co::vesko::physics::craft
