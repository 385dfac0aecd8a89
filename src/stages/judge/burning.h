// Props that catch fire. The fire is an object of its own below the prop, inactive until it burns,
// that carries a FireEffect (with its flames "fire0" to "fire2").
#pragma once

#include "engine/scene/component.h"

inline constexpr float BURNING_SECONDS = 5;

// Sets the fire burning; `burnt` runs when it has burnt out, and the fire goes out after it.
void Ignite(Ref<SceneObject> fire, Action<> burnt, float seconds = BURNING_SECONDS);
// Puts it out at once: `burnt` never runs. Nothing happens to a fire that does not burn.
void PutOut(Ref<SceneObject> fire);
