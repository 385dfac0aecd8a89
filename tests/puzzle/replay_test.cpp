/*
 * Checks that a stroke replays to the same report every time and that senseless strokes and
 * question ranges are refused. ReplayGoal builds its question afresh for each call, so two reports
 * can be compared whole, and Read turns stroke text into the input that the options take. The last
 * test runs jobs in child processes, whose deaths must not reach the parent.
 */
#include "app/replay.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <csignal>

#include "app/forked_jobs.h"
#include "engine/base/error.h"
#include "engine/io/file.h"
#include "puzzle/question_base.h"
#include "support/engine_fixture.h"

namespace {

Strokes Read(std::string_view strokes) {
  return ReadStrokes(Json::Parse(fmt::format(R"({{"strokes": [{}]}})", strokes)), "input");
}

// A stroke must rest in the goal through the count-down, which begins well before half-time.
Json ReplayGoal(const ReplayOptions& options) {
  Registry types = GameRegistry();
  // Question 9999 is added to this local registry alone, as a plain QuestionBase; the goal itself
  // lies in the scene data.
  types.Add<QuestionBase>("Question9999");
  const QuestionFile question = QuestionFile::Parse(9999, R"({
    "format": 1, "title": {"en": "Drop it in"},
    "scene": {"tag": "quest_main", "QuestionJudgeManagerObject": {"isCount": true}, "children": [
      {"tag": "clear_target", "position": [2, -4], "shape": {"box": [3, 1], "trigger": true},
       "QuestionElementObject": {"targetAttribute": "Untagged", "collisionType": "TRIGGER_ENTER",
                                 "isAboveCount": true, "isUnavailableOnExit": true}}]},
    "solution": {"strokes": [{"path": [[1, 0], [3, 0]]}]}})");
  return Replay(question, options, types);
}

TEST(Replay, ReportsTheClearAndRepeatsItExactly) {
  const TempFolder folder;
  const Json report = ReplayGoal({.png_folder = folder.Path()});
  EXPECT_EQ(report["cleared"], Json(true));
  EXPECT_EQ(report["strokes"], Json(1));
  EXPECT_EQ(report["errors"], Json(0));
  EXPECT_EQ(report["bodies"][0]["dots"], Json(13));
  // The stroke spans x 1 to 3, so its middle falls straight down on the target at x 2.
  EXPECT_NEAR(report["bodies"][0]["x"].AsFloat(), 2, 0.01);
  EXPECT_EQ(Picture::Decode(ReadFile(folder.Path() / "9999.png"), "replay").Width(), 1136);
  // The whole report must match, hash included, so writing the picture may not alter the run.
  EXPECT_EQ(ReplayGoal({}), report);
}

TEST(Replay, ClearsOnlyByItsInput) {
  // An empty Strokes replaces the question's own solution, while leaving input out replays it.
  // Nothing clears here, so the run ends at frame_limit.
  const Json idle = ReplayGoal({.input = Strokes(), .frame_limit = 400});
  EXPECT_EQ(idle["cleared"], Json(false));
  EXPECT_EQ(idle["frames"], Json(400));

  // The nudge moves the path from x 1..3 to -5..-3, away from the target. The hash must still
  // differ from the idle run's, as a stroke was drawn.
  const Json missed = ReplayGoal({.nudge = {-6, 0}, .frame_limit = 400});
  EXPECT_EQ(missed["cleared"], Json(false));
  EXPECT_NE(missed["hash"], idle["hash"]);
}

TEST(Replay, RetriesBeforeTheCountDownWouldRefuseIt) {
  const Json report = ReplayGoal({.retry = true});
  EXPECT_EQ(report["cleared"], Json(true));
  EXPECT_EQ(report["bodies"].Size(), 1);
  // The retry leaves no mark on the report: one body, and as many frames as a run without it.
  EXPECT_EQ(report["frames"], ReplayGoal({})["frames"]);
}

TEST(Replay, RetriesOnlyOnceTheFirstStrokeHasLifted) {
  // Drawn inside the goal, the stroke starts the count-down as it lifts: there is no time to retry.
  const Strokes inside = Read(R"({"path": [[1, -3.8], [3, -3.8]]})");
  EXPECT_EQ(ReplayGoal({.input = inside})["cleared"], Json(true));
  EXPECT_THROW(ReplayGoal({.input = inside, .retry = true}), std::runtime_error);
}

TEST(Replay, APathBecomesOnePointAFrameAfterTheLastLift) {
  const Strokes strokes = Read(R"({"frame": 3, "points": [[5, 5]]},
    {"wait": 20, "path": [[0, 0], [1, 0], [1, 1]], "speed": 0.5, "hold": 1})");
  // At speed 0.5 the path of length 2 gives five points, corner included, and hold 1 repeats the
  // first and the last once more: seven in all.
  const std::vector<Vec2> expected = {{0, 0}, {0, 0}, {0.5, 0}, {1, 0}, {1, 0.5}, {1, 1}, {1, 1}};
  // The first stroke has its one point on frame 3 and lifts on frame 4; a wait of 20 puts the
  // second at 24.
  EXPECT_EQ(strokes.at(1).frame, 24);
  EXPECT_EQ(strokes.at(1).points, expected);
  EXPECT_EQ(ReadStrokes(WriteStrokes(strokes), "written").at(1).points, expected);
}

TEST(Replay, RefusesInputAndRangesThatMakeNoSense) {
  // The last pair overlaps: the first stroke still has a point on frame 2 when the second begins.
  for (const char* strokes :
       {R"({"frame": 1})", R"({"path": [[0, 0], [1, 0]], "speed": 0})",
        R"({"frame": -1, "points": [[0, 0]]})", R"({"points": [[0, 0]], "fram": 1})",
        R"({"frame": 1, "points": [[0, 0], [1, 0]]}, {"frame": 2, "points": [[0, 0]]})"}) {
    EXPECT_THROW(Read(strokes), DataError) << strokes;
  }
  for (const char* range : {"0", "5-3", "1-", "x", "1-99999"}) {
    EXPECT_THROW(QuestionNumbers({range}), UsageError) << range;
  }
  EXPECT_EQ(QuestionNumbers({"7", "2-4", "3"}), (std::vector{2, 3, 4, 7}));
  // No file has these numbers: a range leaves them out, a number named alone stays to fail loudly.
  EXPECT_EQ(QuestionNumbers({"9990-9999", "1-2"}), (std::vector{1, 2}));
  EXPECT_EQ(QuestionNumbers({"9999"}), (std::vector{9999}));
}

TEST(ForkedJobs, ReportInOrderAndSurviveOneThatThrowsOrCrashes) {
  const auto job = [](int index) {
    if (index == 1) throw std::runtime_error("no");
    // SIGKILL cannot be caught, so this child ends without a word and the parent has to notice by
    // itself.
    if (index == 2) std::raise(SIGKILL);
    return std::string(index * 10'000, 'x');  // beyond what a pipe holds
  };
  int next = 0;
  RunForkedJobs(20, job, [&](int index, const JobResult& result) {
    EXPECT_EQ(index, next++);
    // Job 0 returns an empty text and still counts as succeeded, so emptiness must not be read as
    // failure.
    EXPECT_EQ(result.succeeded, index != 1 && index != 2);
    if (result.succeeded) {
      EXPECT_EQ(result.text.size(), index * 10'000);
    }
  });
  EXPECT_EQ(next, 20);
}

}  // namespace
