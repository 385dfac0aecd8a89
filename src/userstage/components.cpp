/*
 * Passes the caller's registry first to the runtime registration, then to the craft screens'
 * registration.
 */
#include "userstage/components.h"

#include "userstage/runtime/components.h"
#include "userstage/screens/components.h"

void RegisterUserStageComponents(Registry& registry) {
  using namespace jp::co::vesko::physics::craft;
  RegisterRuntimeComponents(registry);
  RegisterCraftScreenComponents(registry);
}
