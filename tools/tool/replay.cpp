/*
 * Plays each chosen question in a forked job and prints one line of JSON for each result. The
 * options are completed before the jobs start, so a bad one stops the command before any play and
 * all the jobs share the same input. A question fails when its job fails, or when its own solution
 * does not clear it.
 */
#include "app/replay.h"

#include <fmt/format.h>

#include <cstdio>

#include "app/forked_jobs.h"
#include "commands.h"
#include "engine/base/error.h"
#include "engine/io/file.h"
#include "question_choice.h"

namespace {

// Reads a pair such as "0.1,-0.2". The extra %c catches anything after the second number: "1,2"
// converts two fields and passes, "1,2x" converts three and "1" only one, and both are refused.
// The check of the length refuses "nan" and "inf", which %f accepts.
Vec2 ParseNudge(const std::string& text) {
  Vec2 nudge;
  char rest = 0;
  const bool is_pair = std::sscanf(text.c_str(), "%f,%f%c", &nudge.x, &nudge.y, &rest) == 2;
  if (!is_pair || !std::isfinite(nudge.Length())) throw UsageError("--nudge takes DX,DY");
  return nudge;
}

class ReplayCommand : public Command {
 public:
  std::vector<Option> Options() override {
    return m_Choice.OptionsWith(
        {{"--strokes", &m_StrokesFile, "Play this input in place of the solution"},
         {"--idle", &m_Idle, "Play no input"},
         {"--frames", &m_Options.frame_limit, "Stop after this many frames (1800)"},
         {"--nudge", &m_Nudge, "Shift every point by DX,DY"},
         {"--retry", &m_Options.retry, "Retry after the first stroke, and start over"},
         {"--png", &m_Options.png_folder, "Write the last frame as DIR/<question>.png"},
         {"--lang", &m_Options.language, "en or ja"}});
  }

  int Run() override {
    const std::vector<int> numbers = m_Choice.Numbers();
    CompleteOptions();
    GameRegistry();  // built once, for all the processes

    bool passed = true;
    RunForkedJobs(
        static_cast<int>(numbers.size()),
        [&](int index) { return Replay(m_Choice.Load(numbers[index]), m_Options).Dump(); },
        [&](int index, const JobResult& result) { passed &= Report(numbers[index], result); });
    return passed ? EXIT_SUCCESS : EXIT_FAILURE;
  }

 private:
  void CompleteOptions() {
    if (m_Options.frame_limit < 0) throw UsageError("--frames cannot be negative");
    if (m_Options.language != "en" && m_Options.language != "ja") {
      throw UsageError("--lang takes en or ja");
    }
    if (m_Idle && !m_StrokesFile.empty()) throw UsageError("--idle excludes --strokes");
    m_Options.nudge = ParseNudge(m_Nudge);
    // An input that is present but holds no strokes means idling. An absent one means the
    // question's own solution.
    if (m_Idle) m_Options.input.emplace();
    if (!m_StrokesFile.empty()) {
      const std::string origin = m_StrokesFile.string();
      m_Options.input = ReadStrokes(Json::Parse(ReadFile(m_StrokesFile), origin), origin);
    }
  }

  // Says whether the question passed.
  bool Report(int number, const JobResult& result) const {
    // A failed job still gets its line of JSON on stdout, so that a reader of the output finds
    // every question there. The message for people goes to stderr.
    if (!result.succeeded) {
      const Json line =
          Json::Object{{"question", number}, {"cleared", false}, {"failure", result.text}};
      fmt::print("{}\n", line.Dump());
      fmt::print(stderr, "question {}: {}\n", number, result.text);
      return false;
    }
    fmt::print("{}\n", result.text);
    // With --idle or --strokes the question need not be cleared: finishing the replay is enough.
    // Only a question's own solution is held to clearing it.
    if (m_Options.input || Json::Parse(result.text)["cleared"].AsBool()) return true;
    fmt::print(stderr, "question {}: its solution did not clear it\n", number);
    return false;
  }

  QuestionChoice m_Choice;
  std::filesystem::path m_StrokesFile;
  bool m_Idle = false;
  // The default passes through ParseNudge as well, so it must be a valid pair.
  std::string m_Nudge = "0,0";
  ReplayOptions m_Options;
};

}  // namespace

std::unique_ptr<Command> MakeReplayCommand() { return std::make_unique<ReplayCommand>(); }
