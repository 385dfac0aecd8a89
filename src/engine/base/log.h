#pragma once

#include <functional>
#include <string_view>

inline namespace engine {

enum class LogLevel { Info, Warning, Error };

// Writes one line to standard error. Safe on any thread.
void WriteLog(LogLevel level, std::string_view message);

// Sends the log to `sink` instead; an empty sink restores standard error.
void SetLogSink(std::function<void(LogLevel, std::string_view)> sink);

}  // namespace engine
