// Routines: sequences that wait, written as coroutines.
//
//   Routine Door::Open() {
//     co_await Seconds(0.5f);
//     co_await Slide();  // another routine, run to its end
//     while (!IsOpen()) co_await NextFrame();
//   }
//   ... StartRoutine(Open());
//
// A routine runs to its first wait inside StartRoutine. Routines resume in the order they were
// started, and end when their owner is deactivated or destroyed, also from inside themselves (at
// their next wait).
//
// A routine outlives the call that made it. So take parameters by value (Ref<T>, std::string), make
// it a named function and not a capturing lambda, and build callbacks and aggregates in a statement
// of their own: g++ 12 mishandles such temporaries inside a co_await expression.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

inline namespace engine {

struct RoutineRun;

// A started routine. Awaiting it waits for its end.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineRun> run) : m_Run(std::move(run)) {}

  bool IsRunning() const;
  void Stop();

 private:
  std::weak_ptr<RoutineRun> m_Run;
};

// What a routine waits for.
struct Wait {
  enum class Kind { Frames, Seconds, EndOfFrame };
  Kind kind = Kind::Frames;
  float amount = 0;
};

// No wait at all for a count below 1.
inline Wait Frames(int count) { return {Wait::Kind::Frames, static_cast<float>(count)}; }
inline Wait NextFrame() { return Frames(1); }
// Game time; at least until the next frame.
inline Wait Seconds(float seconds) { return {Wait::Kind::Seconds, seconds}; }
// After this frame has been drawn.
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame, 0}; }

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (m_Handle) m_Handle.destroy();
  }

 private:
  friend struct RoutineRun;

  // Every wait hands control back to the run, which decides what to resume and when.
  struct Pause {
    bool skip = false;
    Handle callee;

    bool await_ready() const noexcept { return skip; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const;
  };

  explicit Routine(Handle handle) : m_Handle(handle) {}

  Handle m_Handle;
};

struct Routine::promise_type {
  RoutineRun* run = nullptr;
  std::exception_ptr error;

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }

  Pause await_transform(Wait wait);
  Pause await_transform(const RoutineHandle& other);
  Pause await_transform(Routine&& callee);
};

}  // namespace engine
