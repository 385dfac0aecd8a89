// The game's log. It is silent in release builds, and writes messages as they are.
#pragma once

#include <string_view>

#include "engine/scene/scene_object.h"

namespace Debug {

// True in a development build: CMake's build type Debug.
bool IsEnable();

// The context's path follows the message.
void Log(std::string_view message, Ref<SceneObject> context = {});
void LogWarning(std::string_view message, Ref<SceneObject> context = {});
void LogError(std::string_view message, Ref<SceneObject> context = {});

}  // namespace Debug
