/*
 * Declares the function that adds the event components to a Registry.
 */
#pragma once

#include "engine/scene/registry.h"

void RegisterCollabComponents(Registry& registry);
