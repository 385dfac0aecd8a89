#pragma once

inline namespace engine {

class Registry;

// Makes the engine's own components, shorthands and the layer "UI" usable from scene data.
void RegisterEngineComponents(Registry& registry);

}  // namespace engine
