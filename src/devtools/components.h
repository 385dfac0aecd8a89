/*
 * Declares the call that makes the test scripts known to a registry.
 */
#pragma once

#include "engine/scene/registry.h"

void RegisterDevtoolsComponents(Registry& registry);
