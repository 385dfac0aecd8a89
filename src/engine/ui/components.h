#pragma once

inline namespace engine {

class Registry;

// The widgets, and the shorthand "rect" (rect.h).
void RegisterUiComponents(Registry& registry);

}  // namespace engine
