#pragma once

#include "engine/scene/registry.h"

// With the layers of the sprite buttons.
void RegisterFrameworkComponents(Registry& registry);
