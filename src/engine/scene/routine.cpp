/*
 * Drives routines from wait to wait. Each co_await goes through await_transform, which notes in
 * the RoutineRun what it waits for or pushes a called routine, and then, unless there is nothing
 * to wait for, suspends back into RoutineRun::Resume. Routines keeps the runs in starting order;
 * ResumeDue and ResumeAtEndOfFrame pick those whose wait is over, and the latter also drops the
 * stopped ones.
 */
#include "engine/scene/routine.h"

#include <cmath>

#include "engine/scene/routine_run.h"

inline namespace engine {

std::int64_t FramesIn(float seconds) {
  constexpr float ROUNDING = 1e-3f;  // so that 0.1 s is 6 frames and not 7
  constexpr float FOREVER = 1e15f;
  const float frames = std::max(1.0f, std::ceil(seconds * Time::FRAME_RATE - ROUNDING));
  // The cap keeps an infinite wait inside the integer's range, with room left to add the current
  // frame.
  return static_cast<std::int64_t>(std::min(frames, FOREVER));
}

bool RoutineHandle::IsRunning() const {
  const auto run = m_Run.lock();
  return run && !run->stopped;
}

void RoutineHandle::Stop() {
  if (const auto run = m_Run.lock()) run->Stop();
}

void Routine::Pause::await_resume() const {
  // A callee's error surfaces in its caller here, at the co_await, where the caller can catch it.
  if (callee && callee.promise().error) std::rethrow_exception(callee.promise().error);
}

Routine::Pause Routine::promise_type::await_transform(Wait wait) {
  if (wait.kind == Wait::Kind::EndOfFrame) {
    run->awaits = RoutineRun::Awaits::EndOfFrame;
    return {};
  }
  const std::int64_t frames = wait.kind == Wait::Kind::Frames
                                  ? static_cast<std::int64_t>(wait.amount)
                                  : FramesIn(wait.amount);
  run->awaits = RoutineRun::Awaits::Frame;
  run->wake_frame = Time::Frame() + frames;
  return {.skip = frames < 1};
}

Routine::Pause Routine::promise_type::await_transform(const RoutineHandle& other) {
  run->awaits = RoutineRun::Awaits::Routine;
  run->awaited = other;
  return {.skip = !other.IsRunning()};
}

Routine::Pause Routine::promise_type::await_transform(Routine&& callee) {
  callee.m_Handle.promise().run = run;
  run->calls.push_back(callee.m_Handle);
  return {.callee = callee.m_Handle};
}

RoutineRun::RoutineRun(Component& owner, Routine routine) : owner(owner), root(std::move(routine)) {
  root->m_Handle.promise().run = this;
  calls.push_back(root->m_Handle);
}

void RoutineRun::Resume() {
  executing = true;
  // The last of the calls runs until it waits. If it ended, its caller goes on at once; if it
  // pushed a callee, that one starts in the next turn.
  while (!stopped) {
    const Routine::Handle call = calls.back();
    call.resume();
    if (call.done()) {
      calls.pop_back();
      if (calls.empty()) stopped = true;
    } else if (calls.back() == call) {
      break;
    }
  }
  executing = false;
  if (const std::exception_ptr error = root->m_Handle.promise().error) {
    World::Current().Guard(owner ? &owner->Object() : nullptr,
                           [&] { std::rethrow_exception(error); });
  }
  if (stopped) root.reset();
}

void RoutineRun::Stop() {
  if (stopped) return;
  stopped = true;
  // A coroutine must not be destroyed while it executes; in that case Resume does it after its
  // loop.
  if (!executing) root.reset();
}

RoutineHandle Routines::Start(Component& owner, Routine routine) {
  const auto run = std::make_shared<RoutineRun>(owner, std::move(routine));
  m_Runs.push_back(run);
  run->Resume();
  return RoutineHandle(run);
}

void Routines::StopAllOf(const Component& owner) {
  for (std::size_t i = 0, count = m_Runs.size(); i < count; ++i) {
    if (m_Runs[i]->owner.Get() == &owner) m_Runs[i]->Stop();
  }
}

template <class IsDue>
bool Routines::ResumeWhere(IsDue is_due) {
  bool resumed = false;
  // Resuming may append runs. The index survives that, and the fixed count leaves the new ones out
  // of this pass.
  for (std::size_t i = 0, count = m_Runs.size(); i < count; ++i) {
    RoutineRun& run = *m_Runs[i];
    if (run.stopped || !is_due(run)) continue;
    run.Resume();
    resumed = true;
  }
  return resumed;
}

void Routines::ResumeDue() {
  const auto is_due = [frame = Time::Frame()](const RoutineRun& run) {
    if (run.awaits == RoutineRun::Awaits::Routine) return !run.awaited.IsRunning();
    // A run resumed now that waits for frames gets a wake_frame above this one, so it is not due
    // again and the passes come to an end.
    return run.awaits == RoutineRun::Awaits::Frame && run.wake_frame <= frame;
  };
  // A further pass wakes those who waited for a routine that has just ended.
  while (ResumeWhere(is_due)) {
  }
}

void Routines::ResumeAtEndOfFrame() {
  // One pass only: a routine that waits for EndOfFrame again stays suspended until the next call.
  ResumeWhere([](const RoutineRun& run) { return run.awaits == RoutineRun::Awaits::EndOfFrame; });
  std::erase_if(m_Runs, [](const auto& run) { return run->stopped; });
}

}  // namespace engine
