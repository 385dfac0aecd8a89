/*
 * Declares the call that enters the runtime components in a registry.
 */
#pragma once

#include "engine/scene/registry.h"

namespace jp::co::vesko::physics::craft {

void RegisterRuntimeComponents(Registry& registry);

}  // namespace jp::co::vesko::physics::craft
