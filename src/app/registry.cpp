#include "app/registry.h"

#include "engine/components.h"
#include "progress/components.h"

const Registry& GameRegistry() {
  static const Registry types = [] {
    Registry registry;
    RegisterEngineComponents(registry);
    RegisterProgressComponents(registry);
    return registry;
  }();
  return types;
}
