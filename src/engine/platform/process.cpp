/*
 * Starts a program with posix_spawnp, which looks it up in PATH, and collects its exit status, on
 * a detached thread for StartProcess and on the caller's own for RunProcess.
 */
#include "engine/platform/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <thread>

inline namespace engine {
namespace {

std::optional<pid_t> Spawn(std::vector<std::string>& command) {
  std::vector<char*> arguments;
  // These point into `command`, which must outlive the spawn.
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A program that outlives the game must not keep its sockets and files open.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  pid_t child = 0;
  const int error =
      posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? std::optional(child) : std::nullopt;
}

bool WaitFor(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    // A signal merely interrupted the wait.
    if (errno != EINTR) return false;
  }
  // A program killed by a signal counts as failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool StartProcess(std::vector<std::string> command) {
  const std::optional<pid_t> child = Spawn(command);
  // Without a wait, the ended child would stay behind as a zombie.
  if (child) std::thread(WaitFor, *child).detach();
  return child.has_value();
}

bool RunProcess(std::vector<std::string> command) {
  const std::optional<pid_t> child = Spawn(command);
  return child && WaitFor(*child);
}

}  // namespace engine
