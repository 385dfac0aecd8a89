#include "app/registry.h"

#include "engine/components.h"

const Registry& GameRegistry() {
  static const Registry types = [] {
    Registry registry;
    RegisterEngineComponents(registry);
    return registry;
  }();
  return types;
}
