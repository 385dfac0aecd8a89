/*
 * Declares the one call that makes the ad row components known to a registry.
 */
#pragma once

#include "engine/scene/registry.h"

void RegisterAdsComponents(Registry& registry);
