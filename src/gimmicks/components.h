#pragma once

#include "engine/scene/registry.h"

void RegisterGimmickComponents(Registry& registry);
// The props of single questions, and the mini-games.
void RegisterPropComponents(Registry& registry);
