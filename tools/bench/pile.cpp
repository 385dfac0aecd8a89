// All the ink there is, as 20 strokes of 50 dots that drop into the field one after another.
//   pile/game      900 whole game frames, without drawing
//   pile/box2d     the same bodies in bare Box2D
//   settled/game   300 frames more, once the pile has come to rest
//   settled/box2d  the same in bare Box2D
//   draw/full_ink  one frame drawn in software, with all the strokes in view
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <ctime>

#include "app/question_runner.h"
#include "puzzle/object_pool_manager_script.h"
#include "puzzle/question_base.h"

namespace {

constexpr int STROKES = 20;
constexpr int DOTS = 50;
constexpr int FRAMES = 900;
constexpr int FRAMES_PER_STROKE = FRAMES / STROKES;
constexpr int SETTLING_FRAMES = 600;  // enough for every stroke to fall asleep
constexpr int SETTLED_FRAMES = 300;
constexpr float DOT_SIZE = 0.45f;

// Always above the pile: a stroke that starts inside another can cost Box2D ten times as much.
Vec2 StrokePosition(int stroke) { return {(stroke % 3 - 1) * 3.2f, 0.6f * stroke - 1}; }

// A wave, which differs from stroke to stroke so that they interlock.
Vec2 DotOffset(int stroke, int dot) {
  return {(dot - DOTS / 2) * 0.12f, 0.25f * std::sin(dot * 0.3f + stroke)};
}

class GamePile {
 public:
  GamePile() : m_Registry(GameRegistry()), m_Runner("en", m_Registry) {
    m_Registry.Add<QuestionBase>("Question9999");
    m_Runner.Open(QuestionFile::Parse(
        9999, R"({"format": 1, "title": {"en": "Pile"}, "scene": {"tag": "quest_main"}})"));
    m_Runner.Step();
  }

  // Not by touch: the pile grows beyond the area in which one can draw.
  void Drop(int stroke) {
    const Ref<SceneObject> root = SceneObject::Create("DRAW_ROOT");
    root->SetTag(DRAW_ROOT_TAG);
    root->SetPosition(StrokePosition(stroke));
    for (int i = 0; i < DOTS; ++i) {
      const Ref<SceneObject> dot = ObjectPoolManagerScript::Instance()->GetInstance(
          ObjectPoolManagerScript::ObjKind::DRAW_OBJ, StrokePosition(stroke) + DotOffset(stroke, i),
          {}, Color::White(), false);
      dot->SetLocalScale({DOT_SIZE, DOT_SIZE, 0});
      dot->SetLayer(QUESTION_LAYER);
      dot->SetParent(root);
    }
    root->AddComponent<Body>()->SetMass(DOTS);
  }

  void Step() { m_Runner.Step(); }
  Picture Capture() const { return m_Runner.Capture(); }

 private:
  Registry m_Registry;
  QuestionRunner m_Runner;
};

class Box2dPile {
 public:
  Box2dPile() {
    AddWall({-7, 4.5f}, {1, 20});
    AddWall({7, 4.5f}, {1, 20});
    AddWall({0, -5}, {15, 1});
  }

  void Drop(int stroke) {
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position = {StrokePosition(stroke).x, StrokePosition(stroke).y};
    definition.angularDamping = 0.05f;
    b2Body& body = *m_World.CreateBody(&definition);

    b2MassData mass{.mass = DOTS, .center = b2Vec2_zero, .I = 0};
    for (int i = 0; i < DOTS; ++i) {
      b2CircleShape dot;
      dot.m_p = {DotOffset(stroke, i).x, DotOffset(stroke, i).y};
      dot.m_radius = DOT_SIZE / 2;
      AddFixture(body, dot);
      mass.center += 1.0f / DOTS * dot.m_p;
      mass.I += dot.m_radius * dot.m_radius / 2 + dot.m_p.LengthSquared();
    }
    body.SetMassData(&mass);
  }

  void Step() { m_World.Step(Time::DELTA, 8, 3); }

 private:
  static void AddFixture(b2Body& body, const b2Shape& shape) {
    b2FixtureDef definition;
    definition.shape = &shape;
    definition.friction = PhysicsMaterial().friction;
    body.CreateFixture(&definition);
  }

  void AddWall(b2Vec2 center, b2Vec2 size) {
    b2BodyDef definition;
    definition.position = center;
    b2PolygonShape box;
    box.SetAsBox(size.x / 2, size.y / 2);
    AddFixture(*m_World.CreateBody(&definition), box);
  }

  b2World m_World{{0, -9.81f}};
};

// Processor time, so that other programs do not show as a slow frame.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Returns what each frame took, in milliseconds.
template <class Pile>
[[gnu::noinline]] std::vector<double> PileUp(Pile& pile) {
  std::vector<double> times;
  for (int frame = 0; frame < FRAMES; ++frame) {
    const double start = ThreadMilliseconds();
    if (frame % FRAMES_PER_STROKE == 0) pile.Drop(frame / FRAMES_PER_STROKE);
    pile.Step();
    times.push_back(ThreadMilliseconds() - start);
  }
  return times;
}

// Apart, so that an instruction count can pick out the frames that are measured.
template <class Pile>
[[gnu::noinline]] void Rest(Pile& pile, int frames) {
  for (int frame = 0; frame < frames; ++frame) pile.Step();
}
template <class Pile>
[[gnu::noinline]] void StayStill(Pile& pile) {
  Rest(pile, SETTLED_FRAMES);
}

template <class Pile>
void MeasurePile(benchmark::State& state) {
  std::optional<Pile> pile;
  // Every run does the same work, so a frame's least time is its cost without the machine's noise.
  std::vector<double> costs(FRAMES, INFINITY);
  double slowest = 0;  // as measured, noise and all
  for (auto _ : state) {
    state.PauseTiming();
    pile.emplace();
    state.ResumeTiming();
    const std::vector<double> times = PileUp(*pile);
    for (int frame = 0; frame < FRAMES; ++frame)
      costs[frame] = std::min(costs[frame], times[frame]);
    slowest = std::max(slowest, std::ranges::max(times));
  }
  // The costliest frame, each frame taken at its least time over the runs.
  state.counters["worst_frame_ms"] = std::ranges::max(costs);
  // The slowest frame that any run had.
  state.counters["max_frame_ms"] = slowest;
}

// A whole pile that lies still, as a question does while the player thinks.
template <class Pile>
void MeasureSettled(benchmark::State& state) {
  std::optional<Pile> pile;
  for (auto _ : state) {
    state.PauseTiming();
    pile.emplace();
    PileUp(*pile);
    Rest(*pile, SETTLING_FRAMES);
    state.ResumeTiming();
    StayStill(*pile);
  }
}

void MeasureDrawing(benchmark::State& state) {
  GamePile pile;
  for (int stroke = 0; stroke < STROKES; ++stroke) pile.Drop(stroke);
  int place = 0;
  for (const Ref<SceneObject>& stroke : QuestionRunner::FinishedStrokes()) {
    stroke->SetPosition({place % 2 ? 3.2f : -3.1f, -3.9f + 0.4f * place});
    ++place;
  }
  pile.Capture();  // rasterises the sprites
  for (auto _ : state) benchmark::DoNotOptimize(pile.Capture());
}

BENCHMARK(MeasurePile<GamePile>)->Name("pile/game")->Unit(benchmark::kMillisecond);
BENCHMARK(MeasurePile<Box2dPile>)->Name("pile/box2d")->Unit(benchmark::kMillisecond);
BENCHMARK(MeasureSettled<GamePile>)->Name("settled/game")->Unit(benchmark::kMillisecond);
BENCHMARK(MeasureSettled<Box2dPile>)->Name("settled/box2d")->Unit(benchmark::kMillisecond);
BENCHMARK(MeasureDrawing)->Name("draw/full_ink")->Unit(benchmark::kMillisecond);

}  // namespace
