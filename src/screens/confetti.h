#pragma once

#include <vector>

#include "engine/graphics/renderer.h"

// A burst of paper from its object, each time that is shown. It is a picture and nothing more: it
// has no bodies, and leaves the world's random source alone.
class Confetti : public Renderer {
 public:
  // "colors", "count", "spread" (the width that the pieces start from), "speed" (units a second)
  static void Describe(Fields<Confetti>& fields);

  void Paint(Painter& painter) const override;

 private:
  void OnEnable() override { m_StartFrame = Time::Frame(); }
  Rect LocalBounds() const override;

  std::vector<Color> m_Colors{Color::White()};
  int m_Count = 60;
  float m_Spread = 4;
  float m_Speed = 16;
  int m_StartFrame = 0;
};
