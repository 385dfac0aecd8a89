#include "progress/components.h"

#include "progress/system_assets.h"

void RegisterProgressComponents(Registry& registry) {
  registry.Add<SystemAssets>("SystemAssets");
}
