/*
 * Adds two component types to the given registry, each under its own class name.
 */
#include "progress/components.h"

#include "progress/network_manager_script.h"
#include "progress/system_assets.h"

void RegisterProgressComponents(Registry& registry) {
  registry.Add<NetworkManagerScript>("NetworkManagerScript");
  registry.Add<SystemAssets>("SystemAssets");
}
