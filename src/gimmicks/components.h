#pragma once

#include "engine/scene/registry.h"

void RegisterGimmickComponents(Registry& registry);
