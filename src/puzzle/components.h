/*
 * Declares the one call that registers the puzzle's layers and components.
 */
#pragma once

#include "engine/scene/registry.h"

void RegisterPuzzleComponents(Registry& registry);
