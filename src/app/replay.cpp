#include "app/replay.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "engine/io/file.h"
#include "engine/physics/physics.h"
#include "puzzle/physics_draw_manager_script.h"

namespace {

// Lifting the finger takes one frame, and pressing the button another.
constexpr int RETRY_FRAMES = 2;

// Plays the input once, and finds how many frames of it to play before the retry. The button is
// pressed after the first stroke has lifted and before the clear, where a retry is allowed, as near
// half-way between the two as it can be. Throws when there is no such frame.
int FramesBeforeRetry(QuestionRunner& runner, const Strokes& input, int frame_limit) {
  std::vector<int> open_for = {0};  // by frame: for how many frames a retry has been allowed
  while (!runner.IsCleared() && runner.Frame() < frame_limit) {
    runner.Step();
    open_for.push_back(runner.CanRetry() ? open_for.back() + 1 : 0);
  }
  const int end = runner.Frame();
  // The frame by whose end the first stroke to touch down has lifted.
  const int lifted =
      input.empty() ? 0 : std::ranges::min(input, {}, &Stroke::frame).LiftFrame() + 1;
  const int middle = (lifted + RETRY_FRAMES + end) / 2;
  std::optional<int> press;
  for (int frame = lifted + RETRY_FRAMES; frame < end; ++frame) {
    if (open_for[frame] > RETRY_FRAMES &&
        (!press || std::abs(frame - middle) < std::abs(*press - middle))) {
      press = frame;
    }
  }
  if (!press) {
    throw std::runtime_error(fmt::format(
        "no retry is allowed between the first lift (frame {}) and the clear (frame {})", lifted,
        end));
  }
  return *press - RETRY_FRAMES;
}

double Rounded(float value) { return std::round(value * 1e4) / 1e4 + 0.0; }  // and never -0

Json DescribeStrokes() {
  Json::Array bodies;
  for (const Ref<SceneObject>& stroke : QuestionRunner::FinishedStrokes()) {
    const Ref<Body> body = stroke->GetComponent<Body>();
    const Vec2 center = body->WorldCenterOfMass();
    bodies.push_back(Json::Object{{"dots", stroke->ChildCount()},
                                  {"mass", Rounded(body->Mass())},
                                  {"x", Rounded(center.x)},
                                  {"y", Rounded(center.y)}});
  }
  return bodies;
}

}  // namespace

Json Replay(const QuestionFile& question, const ReplayOptions& options, const Registry& types) {
  const Strokes input = Nudged(options.input.value_or(question.solution), options.nudge);
  std::optional<QuestionRunner> runner;
  const auto start_in_new_world = [&] {
    runner.emplace(options.language, types);
    runner->Open(question);
    runner->Play(input);
  };

  start_in_new_world();
  if (options.retry) {
    const int frames = FramesBeforeRetry(*runner, input, options.frame_limit);
    start_in_new_world();
    runner->Step(frames);
    if (!runner->Retry()) throw std::runtime_error("the retry was refused");
    runner->Play(input);
  }
  runner->RunToClear(options.frame_limit);

  if (!options.png_folder.empty()) {
    WriteFile(options.png_folder / fmt::format("{}.png", question.number),
              runner->Capture().EncodePng());
  }
  return Json::Object{{"question", question.number},
                      {"cleared", runner->IsCleared()},
                      {"frames", runner->Frame()},
                      {"strokes", PhysicsDrawManagerScript::Instance()->DrawCnt()},
                      {"errors", runner->ErrorCount()},
                      {"hash", fmt::format("{:016x}", Physics::PoseHash())},
                      {"bodies", DescribeStrokes()}};
}
