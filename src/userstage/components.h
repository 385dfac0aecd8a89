/*
 * Declares the call that enters the user stage components in a registry.
 */
#pragma once

#include "engine/scene/registry.h"

void RegisterUserStageComponents(Registry& registry);
