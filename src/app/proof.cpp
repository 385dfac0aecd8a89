/*
 * Tests a question by playing it many times under different conditions and reporting the first
 * that goes wrong. FindSolutionFlaw, FindIdleFlaw and FindLeftOver each return a sentence about
 * the failure, or nothing. FindFlaw runs them on the question as written. TuneSolution runs them
 * on randomly shaken copies of its solution until one holds.
 */
#include "app/proof.h"

#include <fmt/format.h>

#include <random>

#include "app/field_survey.h"
#include "app/replay.h"
#include "engine/scene/fields.h"

namespace {

// A hand's imprecision. Every slight nudge must clear, and three of the four wide ones (about six
// pixels).
constexpr float SLIGHT_NUDGE = 0.03f;  // units
constexpr float WIDE_NUDGE = 0.1f;
// The player reads the title before drawing, and the question must wait for them.
constexpr int READING_FRAMES = 240;
constexpr int CLEAR_WAIT_FRAMES = 120;  // a question runs on behind the clear mark

// A clear with errors along the way does not count.
bool Clears(const Json& replay) { return replay["cleared"].AsBool() && replay["errors"] == 0; }

std::optional<std::string> FindIdleFlaw(const QuestionFile& question) {
  // The input is given but empty. With `input` left out, as in FindSolutionFlaw, the question's
  // own solution is played.
  const Json idle = Replay(question, {.input = Strokes()});
  if (idle["cleared"].AsBool() || idle["errors"] != 0) return "with no input: " + idle.Dump();
  return std::nullopt;
}

std::optional<std::string> FindSolutionFlaw(const QuestionFile& question, int frame_limit) {
  const Json plain = Replay(question, {.frame_limit = frame_limit});
  if (!Clears(plain)) return "its solution fails: " + plain.Dump();

  // True when more than `may_fail` of the four directions fail. It stops as soon as that is
  // certain: with 1 allowed, the second failure ends the loop.
  const auto nudged_failures = [&](float amount, int may_fail) {
    int failures = 0;
    for (const Vec2 nudge : {Vec2{-amount, 0}, {amount, 0}, {0, amount}, {0, -amount}}) {
      failures += !Clears(Replay(question, {.nudge = nudge, .frame_limit = frame_limit}));
      if (failures > may_fail) break;
    }
    return failures > may_fail;
  };
  if (nudged_failures(SLIGHT_NUDGE, 0)) {
    return fmt::format("its solution needs luck: moved by {} it fails", SLIGHT_NUDGE);
  }
  if (nudged_failures(WIDE_NUDGE, 1)) {
    return fmt::format("its solution needs luck: moved by {} two ways of four fail", WIDE_NUDGE);
  }

  Strokes late = question.solution;
  // All strokes move by the same amount, so the pauses between them stay as they were.
  for (Stroke& stroke : late) stroke.frame += READING_FRAMES;
  // The limit moves along with the strokes, or the late start would use up time that the solution
  // needs: 900 becomes 1140, unless MAX_FRAMES is lower.
  const int late_limit = std::min(frame_limit + READING_FRAMES, QuestionRunner::MAX_FRAMES);
  if (!Clears(Replay(question, {.input = late, .frame_limit = late_limit}))) {
    return fmt::format("it is lost while it is read: its solution begun {} s late fails",
                       READING_FRAMES / 60);
  }

  const Json retried = Replay(question, {.frame_limit = frame_limit, .retry = true});
  if (!Clears(retried)) return "its solution fails after a retry: " + retried.Dump();
  return std::nullopt;
}

// A replay has a world to itself, but a player's questions all share one.
std::optional<std::string> FindLeftOver(const QuestionFile& question) {
  // One runner for all three openings, so that whatever the question changes can reach the one
  // after it.
  QuestionRunner runner;
  const auto open_and_survey_another = [&runner] {
    runner.Open(QuestionFile::Load(1));
    runner.Step();
    return SurveyField();
  };
  // The same question is surveyed before and after, so a difference between the two sets comes
  // from what was played in between.
  const std::set<std::string> before = open_and_survey_another();
  runner.Open(question);
  runner.Play(question.solution);
  runner.RunToClear();
  // Goes on past the clear, so that errors which come only then are counted too.
  runner.Step(CLEAR_WAIT_FRAMES);
  const std::set<std::string> after = open_and_survey_another();

  if (runner.ErrorCount() > 0) return "it fails after its clear, or as it is left";
  for (const std::string& line : after) {
    if (!before.contains(line)) return "it leaves this to the next question: " + line;
  }
  for (const std::string& line : before) {
    if (!after.contains(line)) return "it takes this from the next question: " + line;
  }
  return std::nullopt;
}

// Moves each stroke as a whole, and each of its corners a little.
Json Shaken(Json solution, float amount, std::mt19937& random) {
  std::normal_distribution<float> spread(0, amount);
  // To the nearest 0.05: 1.23 * 20 = 24.6 becomes 25, which is 1.25.
  const auto rounded = [](float value) { return std::round(value * 20) / 20.0; };
  for (Json& stroke : solution.Find("strokes")->AsArray()) {
    Json* path = stroke.Find("path");
    // Strokes written in another form stay as they are.
    if (!path) continue;
    const Vec2 shift{spread(random), spread(random)};
    // Corners of a path with more than six get 0.15 of the spread, those of a shorter one 0.6.
    const float wobble = path->Size() > 6 ? 0.15f : 0.6f;  // a curve should stay smooth
    for (Json& corner : path->AsArray()) {
      const Vec2 moved =
          ReadData<Vec2>(corner, "path") + shift + Vec2{spread(random), spread(random)} * wobble;
      corner = Json::Array{rounded(moved.x), rounded(moved.y)};
    }
  }
  return solution;
}

}  // namespace

std::optional<std::string> FindFlaw(const QuestionFile& question) {
  if (const auto flaw = FindSolutionFlaw(question, QuestionRunner::MAX_FRAMES)) return flaw;
  if (const auto flaw = FindIdleFlaw(question)) return flaw;
  return FindLeftOver(question);
}

std::optional<Json> TuneSolution(const QuestionFile& question, int trials) {
  constexpr float LEAST_SHAKE = 0.04f;  // units
  constexpr float MOST_SHAKE = 0.45f;
  constexpr int PATIENCE = 540;  // frames after the last stroke
  // Strokes play no part in this check, so one run holds for all trials.
  if (FindIdleFlaw(question)) return std::nullopt;

  // Read again from the text, because the shaking works on "path" entries and `question.solution`
  // holds finished strokes. Each trial starts from this rough form, not from the trial before.
  const Json rough = Json::Parse(question.text)["solution"];
  // A fixed seed for each question makes the search repeatable.
  std::mt19937 random(question.number);
  QuestionFile candidate = question;
  for (int trial = 0; trial < trials && !question.solution.empty(); ++trial) {
    const Json solution =
        Shaken(rough, Lerp(LEAST_SHAKE, MOST_SHAKE, 1.0f * trial / trials), random);
    candidate.solution = ReadStrokes(solution, QuestionFile::PathOf(question.number));
    // back() needs at least one stroke, which the loop's condition ensures. The short limit keeps
    // hopeless trials from running to MAX_FRAMES.
    const int limit =
        std::min(candidate.solution.back().LiftFrame() + PATIENCE, QuestionRunner::MAX_FRAMES);
    if (FindSolutionFlaw(candidate, limit)) continue;
    // The first candidate to get this far ends the search, whatever FindLeftOver says of it.
    return FindLeftOver(candidate) ? std::nullopt : std::optional(solution);
  }
  return std::nullopt;
}
