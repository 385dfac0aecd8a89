// The World holds one running game: its scene, clock, random source and engine systems. One exists
// at a time, on the main thread, and everything else finds it by itself.
//
// A frame is 1/60 s of game time, whatever the display does:
//   input; a requested scene load; Start, until none is pending;
//   physics steps (PhysicsUpdate, the step, contact messages);
//   Update; Animate; routines; pending destroys; LateUpdate; drawing; end-of-frame routines.
// Nothing depends on drawing, addresses or hash order: the same seed and input give the same run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/scene/ref.h"

inline namespace engine {

class Registry;
class Scene;
class SceneObject;

// State that lives as long as the world: see World::State.
class System {
 public:
  virtual ~System() = default;
  virtual void BeginFrame() {}
  virtual void StepPhysics(float /*seconds*/) {}
  virtual void Draw() {}
};

struct WorldOptions {
  std::filesystem::path assets;  // the built-in assets' folder
  std::uint64_t seed = 1;
  std::function<double()> clock;  // seconds since 1970; the system's when empty
};

class World {
 public:
  // The registry must outlive the world.
  explicit World(const Registry& registry, WorldOptions options = {});
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  static World& Current();
  static bool Exists();

  // The world's one T, default-constructed at first use and destroyed after the scene. This is
  // where "static" state belongs, so that a new world starts clean. A T derived from System also
  // gets the frame's calls.
  template <class T>
  static T& State() {
    static const int index = NextStateIndex();
    World& world = Current();
    void* state = world.FindState(index);
    if (!state) {
      const auto made = std::make_shared<T>();
      System* system = nullptr;
      if constexpr (std::is_base_of_v<System, T>) system = made.get();
      state = world.AddState(index, made, system);
    }
    return *static_cast<T*>(state);
  }

  void Step(int frames = 1);

  // At the start of the next frame, replaces every root that is not kept across scenes with the
  // objects of "scenes/<name>.json". Throws DataError if that file is missing or no scene; what is
  // wrong inside it is logged and counted at the load, and the old scene stays.
  void LoadScene(const std::string& name);
  const std::string& SceneName() const;

  // Tells every running component. Repeating the current state does nothing.
  void SetPaused(bool paused);
  // Asks whoever steps the world to stop.
  void RequestQuit();
  bool IsQuitRequested() const;
  // Pauses, then sends OnApplicationQuit.
  void Quit();

  // Runs `call` as the engine runs a callback: an exception is logged with the object's path and
  // counted. A correct run counts none.
  void Guard(Ref<SceneObject> context, const std::function<void()>& call);
  int ErrorCount() const;

  const Registry& Types() const;
  const WorldOptions& Options() const;

 private:
  friend class Scene;
  friend class Time;
  friend class Random;
  struct Data;

  static int NextStateIndex();
  void* FindState(int index) const;
  void* AddState(int index, std::shared_ptr<void> state, System* system);

  std::unique_ptr<Data> m_Data;
};

class Time {
 public:
  static constexpr int FRAME_RATE = 60;
  static constexpr float DELTA = 1.0f / FRAME_RATE;  // seconds of game time in every frame

  // The running frame, counted from 1; between frames, the last one.
  static int Frame();
  // Game time in seconds.
  static double Now();
  // The calendar's time, in seconds since 1970. No rule of play may depend on it.
  static double UnixNow();

  // Seconds; 1/60 unless set. A frame can hold several steps or none.
  static float PhysicsStep();
  static void SetPhysicsStep(float seconds);
};

// The world's seeded source. Not for secrets.
class Random {
 public:
  static float Value();                      // in [0, 1]
  static float Range(float min, float max);  // both ends can occur
  static int Range(int min, int end);        // `end` cannot; `min` when the range is empty
};

}  // namespace engine
