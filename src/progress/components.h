/*
 * Declares the single call that adds the progress components to a registry.
 */
#pragma once

#include "engine/scene/registry.h"

void RegisterProgressComponents(Registry& registry);
