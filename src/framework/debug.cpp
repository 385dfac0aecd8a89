/*
 * Passes messages to the engine's log at three levels, through one function that drops them unless
 * the build is a development one.
 */
#include "framework/debug.h"

#include <fmt/format.h>

#include "engine/base/log.h"

namespace Debug {
namespace {

void Write(LogLevel level, std::string_view message, Ref<SceneObject> context) {
  // The caller has built its message by now, so composing a costly one takes time in release
  // builds too.
  if (!IsEnable()) return;
  if (context) {
    WriteLog(level, fmt::format("{} ({})", message, context->Path()));
  } else {
    WriteLog(level, message);
  }
}

}  // namespace

bool IsEnable() {
#ifdef ZINDO_DEVELOPMENT
  return true;
#else
  return false;
#endif
}

void Log(std::string_view message, Ref<SceneObject> context) {
  Write(LogLevel::Info, message, context);
}

void LogWarning(std::string_view message, Ref<SceneObject> context) {
  Write(LogLevel::Warning, message, context);
}

void LogError(std::string_view message, Ref<SceneObject> context) {
  Write(LogLevel::Error, message, context);
}

}  // namespace Debug
