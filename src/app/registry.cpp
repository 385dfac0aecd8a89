#include "app/registry.h"

#include "engine/components.h"
#include "framework/components.h"
#include "gimmicks/components.h"
#include "progress/components.h"
#include "stages/components.h"

const Registry& GameRegistry() {
  static const Registry types = [] {
    Registry registry;
    RegisterEngineComponents(registry);
    RegisterFrameworkComponents(registry);
    RegisterProgressComponents(registry);
    RegisterGimmickComponents(registry);
    RegisterStageComponents(registry);
    return registry;
  }();
  return types;
}
