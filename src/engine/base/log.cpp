/*
 * Writes log lines to standard error or to a replaceable sink, with one mutex guarding both.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <mutex>

inline namespace engine {
namespace {

std::mutex log_mutex;
std::function<void(LogLevel, std::string_view)> log_sink;

}  // namespace

void WriteLog(LogLevel level, std::string_view message) {
  const std::lock_guard lock(log_mutex);
  // The sink runs with the mutex held, so it must not log or replace the sink itself.
  if (log_sink) return log_sink(level, message);
  constexpr const char* PREFIXES[] = {"", "warning: ", "error: "};
  std::fprintf(stderr, "%s%.*s\n", PREFIXES[static_cast<int>(level)],
               static_cast<int>(message.size()), message.data());
}

void SetLogSink(std::function<void(LogLevel, std::string_view)> sink) {
  const std::lock_guard lock(log_mutex);
  log_sink = std::move(sink);
}

}  // namespace engine
