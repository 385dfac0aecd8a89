#pragma once

#include "engine/scene/registry.h"

// Every component type, layer and shorthand of the engine and the game.
const Registry& GameRegistry();
