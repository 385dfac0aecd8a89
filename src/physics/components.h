/*
 * Declares the one call that registers the physics components by name.
 */
#pragma once

#include "engine/scene/registry.h"

void RegisterPhysicsComponents(Registry& registry);
