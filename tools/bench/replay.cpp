// Real questions played by their recorded solutions, without drawing, from the opening to the
// clear, each in a world of its own as `zindo-tool replay` plays them.
//   replay/1-20    the first page, plain strokes on pegs, ramps and cups
//   replay/401-420 page 21, Heavy Lifting, whose questions use ropes, a portal, a balloon, a
//                  bicycle, a mine, a magnet and a bomb
// A question's scene has no counterpart in bare Box2D, so these stand alone; an instruction count
// shows how much of each frame Box2D's step takes (b2World::Step under `PlayToClear`).
#include "app/replay.h"

#include <benchmark/benchmark.h>

namespace {

// Returns the frames played; throws if a question does not clear.
[[gnu::noinline]] int PlayToClear(const std::vector<QuestionFile>& questions) {
  int frames = 0;
  for (const QuestionFile& question : questions) {
    const Json report = Replay(question, {});
    if (report["cleared"] != Json(true)) {
      throw std::runtime_error("question " + std::to_string(question.number) + " did not clear");
    }
    frames += report["frames"].AsInt();
  }
  return frames;
}

void MeasureReplay(benchmark::State& state, int first, int last) {
  std::vector<QuestionFile> questions;
  for (int number = first; number <= last; ++number) {
    questions.push_back(QuestionFile::Load(number));
  }
  int frames = 0;
  for (auto _ : state) frames = PlayToClear(questions);
  state.counters["frames"] = frames;
  // Time per frame, opening and all.
  state.counters["per_frame"] = benchmark::Counter(
      frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(MeasureReplay, first_page, 1, 20)
    ->Name("replay/1-20")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MeasureReplay, heavy_lifting, 401, 420)
    ->Name("replay/401-420")
    ->Unit(benchmark::kMillisecond);

}  // namespace
