// Internal to the engine: started routines and their scheduling.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/component.h"

inline namespace engine {

// The frames that a wait of so many seconds lasts: at least one.
std::int64_t FramesIn(float seconds);

// One started routine, with the routines it has called.
struct RoutineRun {
  RoutineRun(Component& owner, Routine routine);

  // Runs to the next wait or the end.
  void Resume();
  // From inside the routine, this takes effect at its next wait.
  void Stop();

  Ref<Component> owner;
  std::optional<Routine> root;
  std::vector<Routine::Handle> calls;  // each frame owns the next; the last one runs
  bool executing = false;
  bool stopped = false;

  enum class Awaits { Frame, EndOfFrame, Routine };
  Awaits awaits = Awaits::Frame;
  std::int64_t wake_frame = 0;
  RoutineHandle awaited;
};

class Routines {
 public:
  RoutineHandle Start(Component& owner, Routine routine);
  void StopAllOf(const Component& owner);
  void ResumeDue();
  void ResumeAtEndOfFrame();

 private:
  template <class IsDue>
  bool ResumeWhere(IsDue is_due);

  std::vector<std::shared_ptr<RoutineRun>> m_Runs;  // in order of starting
};

}  // namespace engine
