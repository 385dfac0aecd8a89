#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <map>
#include <numbers>
#include <ranges>

#include "app/forked_jobs.h"
#include "app/registry.h"
#include "app/replay.h"
#include "commands.h"
#include "engine/base/error.h"
#include "question_choice.h"

namespace {

constexpr int SHOWN = 12;  // solutions and questions in each list

// The most that one solution may clear, or all the plain strokes together.
int TenthOf(const std::vector<int>& questions) { return std::ssize(questions) / 10; }

// What a careless player might try first: each stroke drawn once at a finger's pace and left to
// fall. One that runs into scenery ends there, as the player's would.
struct PlainStroke {
  std::string name;
  std::vector<std::vector<Vec2>> paths;  // one a stroke, in the order drawn
};

std::vector<Vec2> Ring(Vec2 centre, float radius) {
  constexpr int CORNERS = 20;
  std::vector<Vec2> path;
  for (int corner = 0; corner <= CORNERS; ++corner) {
    const float angle = 2 * std::numbers::pi_v<float> * corner / CORNERS;
    path.push_back(centre + Vec2(std::cos(angle), std::sin(angle)) * radius);
  }
  return path;
}

std::vector<PlainStroke> PlainStrokes() {
  std::vector<PlainStroke> strokes;
  for (const float y : {3.0f, 1.5f, 0.0f, -1.5f, -3.0f}) {
    strokes.push_back({fmt::format("line at y {}", y), {{{-5, y}, {5, y}}}});
  }
  for (const float x : {-3.5f, 0.0f, 3.5f}) {
    strokes.push_back({fmt::format("post at x {}", x), {{{x, 3}, {x, -0.5f}}}});
  }
  strokes.push_back({"ramp down to the right", {{{-5, 3}, {5, -1}}}});
  strokes.push_back({"ramp down to the left", {{{5, 3}, {-5, -1}}}});
  strokes.push_back({"ring", {Ring({0, 1}, 1.3f)}});
  strokes.push_back(
      {"scribble", {{{-2, 2}, {-1, 0.5f}, {0, 2}, {1, 0.5f}, {2, 2}, {1.5f, 0}, {-1.5f, 0}}}});
  strokes.push_back({"two short lines", {{{-3, 2}, {-1.5f, 2}}, {{1.5f, 2}, {3, 2}}}});
  return strokes;
}

// As the recorded solutions are written, so the pace is that of a "path".
Strokes InputOf(const PlainStroke& plain) {
  Json::Array strokes;
  for (const std::vector<Vec2>& path : plain.paths) {
    Json::Array corners;
    for (const Vec2 corner : path) corners.push_back(Json::Array{corner.x, corner.y});
    strokes.push_back(Json::Object{{"path", std::move(corners)}});
  }
  return ReadStrokes(Json::Object{{"strokes", std::move(strokes)}}, plain.name);
}

// Plays every chosen solution on every chosen question, and fails when one solution clears more
// than a tenth of them: then those questions do not need their own ideas. It also plays a few
// plain strokes on every question, names the questions that any of them clears, and fails when
// they clear more than a tenth together: a question that a careless stroke clears asks for nothing.
class CrossCommand : public Command {
 public:
  std::vector<Option> Options() override {
    return m_Choice.OptionsWith(
        {{"--solutions", &m_Solutions, "Play the solutions of these (those of the questions)"},
         {"--plain", &m_PlainOnly, "Play only the plain strokes, no solutions"}});
  }

  int Run() override {
    const std::vector<int> questions = m_Choice.Numbers();
    const std::vector<int> solutions = m_PlainOnly           ? std::vector<int>{}
                                       : m_Solutions.empty() ? questions
                                                             : m_Choice.NumbersOf(m_Solutions);
    const std::vector<PlainStroke> plain = PlainStrokes();
    GameRegistry();  // built once, for all the processes

    std::map<int, std::vector<int>> cleared;     // by solution: the other questions it clears
    std::map<int, std::vector<int>> cleared_by;  // by question: the other solutions that clear it
    std::vector<std::vector<int>> cleared_plainly(plain.size());  // by plain stroke
    bool failed = false;
    const int solution_count = std::ssize(solutions);
    RunForkedJobs(
        solution_count + std::ssize(plain),
        [&](int index) {
          if (index < solution_count) {
            return PlayEverywhere(m_Choice.Load(solutions[index]).solution, solutions[index],
                                  questions);
          }
          return PlayEverywhere(InputOf(plain[index - solution_count]), 0, questions);
        },
        [&](int index, const JobResult& result) {
          const std::string name = index < solution_count
                                       ? fmt::format("solution {}", solutions[index])
                                       : plain[index - solution_count].name;
          if (!result.succeeded) {
            fmt::print(stderr, "{}: {}\n", name, result.text);
            failed = true;
            return;
          }
          const Json numbers = Json::Parse(result.text);
          for (const Json& number : numbers.AsArray()) {
            const int question = number.AsInt();
            if (index >= solution_count) {
              cleared_plainly[index - solution_count].push_back(question);
              continue;
            }
            cleared[solutions[index]].push_back(question);
            cleared_by[question].push_back(solutions[index]);
          }
        });

    if (!solutions.empty()) failed |= ReportSolutions(questions, solutions, cleared, cleared_by);
    failed |= ReportPlainStrokes(questions, plain, cleared_plainly);
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
  }

 private:
  // Says whether one solution clears more than a tenth.
  static bool ReportSolutions(const std::vector<int>& questions, const std::vector<int>& solutions,
                              std::map<int, std::vector<int>>& cleared,
                              std::map<int, std::vector<int>>& cleared_by) {
    // Its own question counts too: it is one of those that it clears.
    const int most = TenthOf(questions);
    const auto clears = [&](int solution) {
      return std::ssize(cleared[solution]) + std::ranges::count(questions, solution);
    };
    std::vector<int> widest = solutions;
    std::ranges::stable_sort(widest, std::ranges::greater(), clears);
    fmt::print("The widest solutions, of {} questions (a tenth is {}):\n", questions.size(), most);
    for (const int solution : widest | std::views::take(SHOWN)) {
      fmt::print("  {:4} clears {:3}, and these others: {}\n", solution, clears(solution),
                 fmt::join(cleared[solution], " "));
    }
    const bool too_wide = clears(widest.front()) > most;

    std::vector<int> easiest = questions;
    std::ranges::stable_sort(easiest, std::ranges::greater(),
                             [&](int question) { return cleared_by[question].size(); });
    fmt::print("The questions that most other solutions clear, of {}:\n", solutions.size());
    for (const int question : easiest | std::views::take(SHOWN)) {
      fmt::print("  {:4} by {:3}: {}\n", question, cleared_by[question].size(),
                 fmt::join(cleared_by[question], " "));
    }
    return too_wide;
  }

  // Says whether the plain strokes together clear more than a tenth.
  static bool ReportPlainStrokes(const std::vector<int>& questions,
                                 const std::vector<PlainStroke>& plain,
                                 const std::vector<std::vector<int>>& cleared_plainly) {
    std::map<int, std::vector<std::string>> cleared_by;  // by question
    fmt::print("The plain strokes, on {} questions:\n", questions.size());
    for (std::size_t index = 0; index < plain.size(); ++index) {
      const std::vector<int>& clears = cleared_plainly[index];
      fmt::print("  {:24} clears {:3}: {}\n", plain[index].name, clears.size(),
                 fmt::join(clears, " "));
      for (const int question : clears) cleared_by[question].push_back(plain[index].name);
    }
    const int most = TenthOf(questions);
    fmt::print("{} of {} questions are cleared by a plain stroke (a tenth is {}){}\n",
               cleared_by.size(), questions.size(), most, cleared_by.empty() ? "" : ":");
    for (const auto& [question, names] : cleared_by) {
      fmt::print("  {:4} by {}\n", question, fmt::join(names, ", "));
    }
    return std::ssize(cleared_by) > most;
  }

  // The questions other than `own` that the input clears, as a JSON array.
  std::string PlayEverywhere(const Strokes& input, int own,
                             const std::vector<int>& questions) const {
    if (input.empty()) throw DataError("it has no strokes");
    Json::Array clears;
    for (const int question : questions) {
      if (question == own) continue;
      const Json replay = Replay(m_Choice.Load(question), {.input = input});
      if (replay["cleared"].AsBool()) clears.push_back(question);
    }
    return Json(clears).Dump();
  }

  QuestionChoice m_Choice;
  std::vector<std::string> m_Solutions;
  bool m_PlainOnly = false;
};

}  // namespace

std::unique_ptr<Command> MakeCrossCommand() { return std::make_unique<CrossCommand>(); }
