#pragma once

#include "engine/scene/registry.h"

// Every question's script, as "Question<N>", and the components that only their scenes use.
void RegisterStageComponents(Registry& registry);
