#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <map>
#include <ranges>

#include "app/forked_jobs.h"
#include "app/registry.h"
#include "app/replay.h"
#include "commands.h"
#include "engine/base/error.h"
#include "question_choice.h"

namespace {

constexpr int SHOWN = 12;  // solutions and questions in each list

// Plays every chosen solution on every chosen question, and fails when one solution clears more
// than a tenth of them: then those questions do not need their own ideas.
class CrossCommand : public Command {
 public:
  std::vector<Option> Options() override {
    return m_Choice.OptionsWith(
        {{"--solutions", &m_Solutions, "Play the solutions of these (those of the questions)"}});
  }

  int Run() override {
    const std::vector<int> questions = m_Choice.Numbers();
    const std::vector<int> solutions =
        m_Solutions.empty() ? questions : m_Choice.NumbersOf(m_Solutions);
    GameRegistry();  // built once, for all the processes

    std::map<int, std::vector<int>> cleared;     // by solution: the other questions it clears
    std::map<int, std::vector<int>> cleared_by;  // by question: the other solutions that clear it
    bool failed = false;
    RunForkedJobs(
        std::ssize(solutions),
        [&](int index) { return PlayEverywhere(solutions[index], questions); },
        [&](int index, const JobResult& result) {
          const int solution = solutions[index];
          if (!result.succeeded) {
            fmt::print(stderr, "solution {}: {}\n", solution, result.text);
            failed = true;
            return;
          }
          const Json numbers = Json::Parse(result.text);
          for (const Json& number : numbers.AsArray()) {
            const int question = number.AsInt();
            cleared[solution].push_back(question);
            cleared_by[question].push_back(solution);
          }
        });

    // Its own question counts too: it is one of those that it clears.
    const int most = static_cast<int>(questions.size()) / 10;
    const auto clears = [&](int solution) {
      return std::ssize(cleared[solution]) + std::ranges::count(questions, solution);
    };
    std::vector<int> widest = solutions;
    std::ranges::stable_sort(widest, std::ranges::greater(), clears);
    fmt::print("The widest solutions, of {} questions (a tenth is {}):\n", questions.size(), most);
    for (const int solution : widest | std::views::take(SHOWN)) {
      fmt::print("  {:4} clears {:3}, and these others: {}\n", solution, clears(solution),
                 fmt::join(cleared[solution], " "));
      failed |= clears(solution) > most;
    }
    for (const int solution : widest | std::views::drop(SHOWN)) failed |= clears(solution) > most;

    std::vector<int> easiest = questions;
    std::ranges::stable_sort(easiest, std::ranges::greater(),
                             [&](int question) { return cleared_by[question].size(); });
    fmt::print("The questions that most other solutions clear, of {}:\n", solutions.size());
    for (const int question : easiest | std::views::take(SHOWN)) {
      fmt::print("  {:4} by {:3}: {}\n", question, cleared_by[question].size(),
                 fmt::join(cleared_by[question], " "));
    }
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
  }

 private:
  // The other questions that the solution clears, as a JSON array.
  std::string PlayEverywhere(int solution, const std::vector<int>& questions) const {
    const Strokes input = m_Choice.Load(solution).solution;
    if (input.empty()) throw DataError("it has no strokes");
    Json::Array clears;
    for (const int question : questions) {
      if (question == solution) continue;
      const Json replay = Replay(m_Choice.Load(question), {.input = input});
      if (replay["cleared"].AsBool()) clears.push_back(question);
    }
    return Json(clears).Dump();
  }

  QuestionChoice m_Choice;
  std::vector<std::string> m_Solutions;
};

}  // namespace

std::unique_ptr<Command> MakeCrossCommand() { return std::make_unique<CrossCommand>(); }
