#include "userstage/runtime/components.h"

#include "userstage/runtime/define.h"

namespace jp::co::vesko::physics::craft {

void RegisterRuntimeComponents(Registry& registry) {
  registry.AddLayer(define::Layer::OTHER_LAYER);
}

}  // namespace jp::co::vesko::physics::craft
