#include "app/registry.h"

#include "engine/components.h"
#include "framework/components.h"
#include "progress/components.h"

const Registry& GameRegistry() {
  static const Registry types = [] {
    Registry registry;
    RegisterEngineComponents(registry);
    RegisterFrameworkComponents(registry);
    RegisterProgressComponents(registry);
    return registry;
  }();
  return types;
}
