// The game's log. It is silent in release builds, and writes messages as they are.
#pragma once

#include <string_view>

#include "engine/scene/scene_object.h"

namespace Debug {

// True in a development build: one configured with ZINDO_DEVELOPMENT, which CMake's build type
// Debug turns on by itself.
bool IsEnable();

// Stands in a log line for a value that must not be written down: a key, a signature, a transfer
// code, a session key or a password. Development logs get shared.
inline constexpr std::string_view WITHHELD = "(withheld)";

// The context's path follows the message.
void Log(std::string_view message, Ref<SceneObject> context = {});
void LogWarning(std::string_view message, Ref<SceneObject> context = {});
void LogError(std::string_view message, Ref<SceneObject> context = {});

}  // namespace Debug
