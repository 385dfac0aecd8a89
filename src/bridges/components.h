/*
 * Declares the function that adds the bridge components to a registry.
 */
#pragma once

#include "engine/scene/registry.h"

void RegisterBridgesComponents(Registry& registry);
