// Recorded finger input, and the player that feeds it to the ordinary touch input.
//
//   {"strokes": [{"frame": 10, "points": [[1, 2], [1, 2], [2, 2]]},
//                {"path": [[0, 3], [2, 3], [2, 1]], "speed": 0.3, "hold": 20, "wait": 60}]}
//
// "points"  world points, one a frame. The first is the touch-down; the finger lifts in the frame
//           after the last.
// "path"    in place of points: the finger rests for a frame on the first corner, which leaves a
// dot
//           there, and then follows the corners at about "speed" units a frame.
// "hold"    frames to stay on the last point before lifting.
// "frame"   of the touch-down, counted from 0. Without it, "wait" frames (10) after the last lift.
// "finger"  0 unless given; strokes of different fingers may overlap in time.
#pragma once

#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/math.h"

struct Stroke {
  int LiftFrame() const { return frame + static_cast<int>(points.size()); }

  int frame = 0;
  std::vector<Vec2> points;
  int finger = 0;
};

using Strokes = std::vector<Stroke>;

// Throws DataError, naming `origin`.
Strokes ReadStrokes(const Json& input, const std::string& origin);
// As "points", to three decimals.
Json WriteStrokes(const Strokes& strokes);
Strokes Nudged(Strokes strokes, Vec2 offset);

class StrokePlayer {
 public:
  explicit StrokePlayer(Strokes strokes = {}) : m_Strokes(std::move(strokes)) {}

  // Call it before each frame, from the question's first on.
  void Feed();
  bool IsDone() const;
  // Lifts the fingers that are down and drops the rest.
  void Stop();

 private:
  Strokes m_Strokes;
  int m_Frame = 0;  // the next to be fed
};
