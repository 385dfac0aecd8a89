#pragma once

#include <vector>

#include "engine/graphics/sprite.h"
#include "engine/ui/element.h"

// A pen stroke on a canvas. Animating "drawn" from 0 to 1 writes it at an even speed.
class DrawnStroke : public UiElement {
 public:
  // "curve" (a start, then two control points and an end for each cubic segment), "width", "color",
  // "drawn"
  static void Describe(Fields<DrawnStroke>& fields);

  void Paint(Painter& painter, const UiContext& context) const override;

 private:
  void OnCreate() override;

  std::vector<Vec2> m_Curve;
  float m_Width = 20;
  Color m_Color;
  float m_Drawn = 1;

  std::vector<Vec2> m_Points;
  float m_Length = 0;
  Asset<Sprite> m_Nib;
};
