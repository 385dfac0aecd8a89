/*
 * Declares the call that registers the screens' components by name.
 */
#pragma once

#include "engine/scene/registry.h"

void RegisterScreenComponents(Registry& registry);
