// Spreads work over all cores. A process holds one world at a time, so each job gets a process; a
// job that crashes takes no other with it.
#pragma once

#include <functional>
#include <string>

struct JobResult {
  bool succeeded = false;
  std::string text;  // what the job returned, or why it failed
};

// Runs `job` for the indices 0 to count - 1, and `report` for each in that order, in this process.
// A job fails by throwing. Call it while the process has no other threads.
void RunForkedJobs(int count, const std::function<std::string(int index)>& job,
                   const std::function<void(int index, const JobResult& result)>& report);
