#pragma once

#include <chrono>

// Tells a routine that does a long job in small steps when to leave the rest for the next frame.
class TimeSlice {
 public:
  explicit TimeSlice(std::chrono::milliseconds length) : m_Length(length) {}

  bool IsOver() const { return Clock::now() - m_Start >= m_Length; }
  void Restart() { m_Start = Clock::now(); }

 private:
  using Clock = std::chrono::steady_clock;

  std::chrono::milliseconds m_Length;
  Clock::time_point m_Start = Clock::now();
};
