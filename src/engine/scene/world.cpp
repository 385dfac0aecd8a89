/*
 * Owns the running game's data and drives its frames. Step calls the systems and the scene's hooks
 * in a fixed order, after any requested scene load. Scene, Time and Random reach the same data
 * through the current world, so a world must exist before they are used. States are added at first
 * use, found by index, and destroyed after the scene.
 */
#include "engine/scene/world.h"

#include <chrono>
#include <random>

#include "engine/base/error.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_file.h"

inline namespace engine {
namespace {

World* current_world = nullptr;

}  // namespace

struct World::Data {
  struct OwnedState {
    int index;
    std::shared_ptr<void> state;
  };

  // A system may bring another to life, so the list can grow meanwhile.
  template <class Call>
  void EachSystem(const Call& call) {
    // Size and element are read afresh each round, since growth would invalidate an iterator; a
    // system added meanwhile is called in the same pass. Guarding each call separately lets the
    // others run after one throws.
    for (std::size_t i = 0; i < systems.size(); ++i)
      scene.Guard(nullptr, [&] { call(*systems[i]); });
  }

  void LoadRequestedScene();
  void StepPhysics();

  const Registry& registry;
  WorldOptions options;
  std::mt19937_64 random{options.seed};
  Scene scene;
  std::string scene_name;
  std::optional<SceneFile> requested_scene;

  std::vector<OwnedState> states;  // in order of creation
  // Does not own; null where this world has not made the state.
  std::vector<void*> states_by_index;
  std::vector<System*> systems;

  int frame = 0;
  float physics_step = Time::DELTA;
  double physics_debt = 0;  // game time not yet simulated
  bool stepping = false;
  bool paused = false;
  bool quit_requested = false;
};

World::World(const Registry& registry, WorldOptions options)
    : m_Data(new Data{registry, std::move(options)}) {
  // If this throws, the destructor does not run, so the first world stays current.
  if (current_world) throw UsageError("there is a world already");
  current_world = this;
}

// The scene goes first, while the states its objects may use still exist. The system list holds
// plain pointers and is emptied before their owners go. current_world is cleared last, so
// destructors can still call Current.
World::~World() {
  m_Data->scene.DestroyEverything();
  m_Data->systems.clear();
  while (!m_Data->states.empty()) {
    // Taken off the list before it is destroyed, so a state created by its destructor can be
    // appended and is destroyed by this loop too. The index entry stays until the destructor has
    // finished.
    Data::OwnedState last = std::move(m_Data->states.back());
    m_Data->states.pop_back();
    last.state.reset();
    m_Data->states_by_index[last.index] = nullptr;
  }
  current_world = nullptr;
}

World& World::Current() {
  if (!current_world) throw UsageError("there is no world");
  return *current_world;
}

bool World::Exists() { return current_world != nullptr; }

Scene& Scene::Current() { return World::Current().m_Data->scene; }

// Numbers types for the whole process, not for one world: State keeps its number in a static, and
// a later world uses the same one.
int World::NextStateIndex() {
  static int count = 0;
  return count++;
}

void* World::FindState(int index) const {
  // The table can be shorter than the index when the type was numbered but has no state in this
  // world.
  return index < std::ssize(m_Data->states_by_index) ? m_Data->states_by_index[index] : nullptr;
}

void* World::AddState(int index, std::shared_ptr<void> state, System* system) {
  if (index >= std::ssize(m_Data->states_by_index)) m_Data->states_by_index.resize(index + 1);
  // Even as a pointer to void, the shared_ptr destroys the state as its real type.
  m_Data->states.push_back({index, state});
  if (system) m_Data->systems.push_back(system);
  return m_Data->states_by_index[index] = state.get();
}

void World::Step(int frames) {
  Data& data = *m_Data;
  Scene& scene = data.scene;
  if (data.stepping) throw UsageError("a frame cannot run inside another");
  data.stepping = true;
  for (int i = 0; i < frames; ++i) {
    ++data.frame;
    data.EachSystem([](System& system) { system.BeginFrame(); });
    // A load that throws is logged, and the frame goes on. New objects get their Start just below,
    // in this same frame.
    if (data.requested_scene) scene.Guard(nullptr, [&] { data.LoadRequestedScene(); });
    scene.RunStarts();
    data.StepPhysics();
    scene.Run(Hook::Update);
    scene.Run(Hook::Animate);
    scene.routines.ResumeDue();
    scene.DestroyDue();
    scene.Run(Hook::LateUpdate);
    data.EachSystem([](System& system) { system.Draw(); });
    scene.routines.ResumeAtEndOfFrame();
    // Catches what LateUpdate, drawing and the last routines marked after the first DestroyDue.
    scene.DestroyDue();
    scene.FreeDestroyed();
  }
  data.stepping = false;
}

void World::Data::LoadRequestedScene() {
  // The request is taken out first, so a failing load is not tried again every frame.
  const SceneFile file = *std::exchange(requested_scene, std::nullopt);
  // Build comes before anything is destroyed: if it throws, the old scene is untouched. Marking
  // the holder as kept then spares the new objects from the clearing.
  SceneObject& holder = file.Build();
  holder.KeepAcrossScenes();
  scene.DestroyRootsNotKept();
  scene_name = file.Name();

  // Copied, because linking a root elsewhere changes the holder's children during the walk. The
  // roots must leave before the holder is destroyed with whatever it still contains.
  const std::vector<SceneObject*> roots(holder.ChildView().begin(), holder.ChildView().end());
  for (SceneObject* root : roots) scene.Link(*root, nullptr);
  scene.DestroyNow(holder);
  scene.RefreshActive(roots);
  // What gives up at its creation, such as a second copy of a manager, gets no frame.
  scene.DestroyDue();
}

void World::Data::StepPhysics() {
  constexpr double ROUNDING = 1e-7;
  physics_debt += Time::DELTA;
  while (physics_debt + ROUNDING >= physics_step) {
    // Copied because PhysicsUpdate may change the step; the time taken from the debt must equal
    // the time simulated.
    const float step = physics_step;
    physics_debt -= step;
    scene.Run(Hook::PhysicsUpdate);
    EachSystem([step](System& system) { system.StepPhysics(step); });
  }
}

// A second request before the next frame replaces the first.
void World::LoadScene(const std::string& name) { m_Data->requested_scene = SceneFile(name); }

const std::string& World::SceneName() const { return m_Data->scene_name; }

void World::SetPaused(bool paused) {
  // The flag changes before the message goes out, so a receiver that sets the same value again
  // causes no second message.
  if (std::exchange(m_Data->paused, paused) != paused) m_Data->scene.SendPause(paused);
}

void World::RequestQuit() { m_Data->quit_requested = true; }

bool World::IsQuitRequested() const { return m_Data->quit_requested; }

void World::Quit() {
  SetPaused(true);
  m_Data->scene.SendQuit();
}

void World::Guard(Ref<SceneObject> context, const std::function<void()>& call) {
  m_Data->scene.Guard(context.Get(), call);
}

int World::ErrorCount() const { return m_Data->scene.ErrorCount(); }

const Registry& World::Types() const { return m_Data->registry; }

const WorldOptions& World::Options() const { return m_Data->options; }

int Time::Frame() { return World::Current().m_Data->frame; }

double Time::Now() { return static_cast<double>(Frame()) / FRAME_RATE; }

double Time::UnixNow() {
  if (const auto& clock = World::Current().Options().clock) return clock();
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

float Time::PhysicsStep() { return World::Current().m_Data->physics_step; }

void Time::SetPhysicsStep(float seconds) {
  constexpr float SHORTEST = 1e-4f;
  World::Data& data = *World::Current().m_Data;
  // With a step of zero or less, the debt would never shrink and StepPhysics would not end.
  data.physics_step = std::max(SHORTEST, seconds);
}

// The standard's distributions differ between libraries; its generators do not.
float Random::Value() {
  // Keeps 24 bits, as many as a float holds exactly: 0 gives 0 and 16777215 gives 1.
  constexpr std::uint64_t TOP = (1 << 24) - 1;
  return static_cast<float>(World::Current().m_Data->random() & TOP) / TOP;
}

float Random::Range(float min, float max) { return Lerp(min, max, Value()); }

int Random::Range(int min, int end) {
  // An empty range draws nothing, so the sequence does not advance.
  if (end <= min) return min;
  // Widened first, since from -2000000000 to 2000000000 the count does not fit an int. For 3 to 7
  // the count is 4, and a draw of 10 gives 3 + 2 = 5.
  const std::uint64_t count = static_cast<std::int64_t>(end) - min;
  return static_cast<int>(min +
                          static_cast<std::int64_t>(World::Current().m_Data->random() % count));
}

}  // namespace engine
