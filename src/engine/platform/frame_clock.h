#pragma once

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"

inline namespace engine {

// Turns real time into whole frames of game time.
class FrameClock {
 public:
  // After a longer stall the game falls behind instead of racing.
  static constexpr int MAX_FRAMES_AT_ONCE = 4;

  // How many frames to run now that this much more real time has passed.
  int FramesDue(double seconds) {
    m_Owed = std::min<double>(m_Owed + seconds * Time::FRAME_RATE, MAX_FRAMES_AT_ONCE);
    // Staying with one frame a turn while the debt is small keeps the jitter of a 60 Hz display
    // from showing as none followed by two.
    const bool in_step =
        std::abs(seconds * Time::FRAME_RATE - 1) < 0.25 && std::abs(m_Owed - 1) < 1;
    const int frames = in_step ? 1 : std::max(0, static_cast<int>(m_Owed));
    m_Owed -= frames;
    return frames;
  }

 private:
  double m_Owed = 0;  // frames; slightly negative when the game is ahead
};

}  // namespace engine
