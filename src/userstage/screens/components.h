/*
 * Declares the call that enters the mode's screen components in a registry.
 */
#pragma once

#include "engine/scene/registry.h"

namespace jp::co::vesko::physics::craft {

void RegisterCraftScreenComponents(Registry& registry);

}  // namespace jp::co::vesko::physics::craft
