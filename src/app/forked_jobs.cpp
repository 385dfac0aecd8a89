/*
 * Runs numbered jobs in forked processes, at most one per usable core, and reports their results
 * in index order. Start forks a child that writes its text to a temporary file and tells success
 * by its exit code; the parent waits for any child to end, and Collect reads the file back. A
 * crash thus costs one job, not the whole run.
 */
#include "app/forked_jobs.h"

#include <fmt/format.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <system_error>

namespace {

using Job = std::function<std::string(int)>;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

struct Child {
  int index = 0;
  std::unique_ptr<std::FILE, FileCloser> output;  // a file, not a pipe, so it never blocks
};

[[noreturn]] void ThrowSystemError(const char* call) {
  throw std::system_error(errno, std::generic_category(), call);
}

// Counts the cores this process may run on, which can be fewer than the machine has; falls back to
// 1 if the system will not say.
std::size_t CoreCount() {
  cpu_set_t cores;
  return sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
}

// Turns an exception into a failed result whose text is the message, in the child as well as in
// the single-job case.
JobResult RunHere(const Job& job, int index) {
  try {
    return {true, job(index)};
  } catch (const std::exception& error) {
    return {false, error.what()};
  }
}

std::pair<pid_t, Child> Start(const Job& job, int index) {
  Child child{.index = index};
  // Opened before the fork so that parent and child hold the same file.
  child.output.reset(std::tmpfile());
  if (!child.output) ThrowSystemError("tmpfile");
  std::fflush(nullptr);  // or the child would write what is buffered once more
  const pid_t process = fork();
  if (process < 0) ThrowSystemError("fork");
  if (process > 0) return {process, std::move(child)};

  const JobResult result = RunHere(job, index);
  std::fwrite(result.text.data(), 1, result.text.size(), child.output.get());
  const bool written = std::fflush(nullptr) == 0;
  // The child must never return into the caller's loop. _exit also skips exit handlers and static
  // destructors, which belong to the parent; hence the explicit flush before it.
  _exit(result.succeeded && written ? EXIT_SUCCESS : EXIT_FAILURE);
}

JobResult Collect(const Child& child, int status) {
  if (WIFSIGNALED(status)) return {false, fmt::format("crashed: {}", strsignal(WTERMSIG(status)))};
  std::FILE* file = child.output.get();
  // The child's writing has moved the shared file position, so the size is taken at the end and
  // reading starts over from the beginning.
  std::fseek(file, 0, SEEK_END);
  std::string text(std::ftell(file), '\0');
  std::rewind(file);
  text.resize(std::fread(text.data(), 1, text.size(), file));
  return {WEXITSTATUS(status) == EXIT_SUCCESS, std::move(text)};
}

}  // namespace

void RunForkedJobs(int count, const Job& job,
                   const std::function<void(int, const JobResult&)>& report) {
  if (count == 1) {  // here, where a debugger can follow it
    report(0, RunHere(job, 0));
    return;
  }

  const std::size_t cores = CoreCount();
  std::map<pid_t, Child> running;
  std::map<int, JobResult> finished;
  int started = 0;
  int reported = 0;
  while (reported < count) {
    while (started < count && running.size() < cores) running.insert(Start(job, started++));

    int status = 0;
    const pid_t process = wait(&status);
    // An interrupted wait yields -1, which matches no running child, so the loop simply goes round
    // again.
    if (process < 0 && errno != EINTR) ThrowSystemError("wait");
    if (const auto child = running.extract(process)) {
      // Held back until its turn: if job 2 ends first, it waits here until 0 and 1 have been
      // reported.
      finished[child.mapped().index] = Collect(child.mapped(), status);
    }
    while (const auto next = finished.extract(reported)) report(reported++, next.mapped());
  }
}
