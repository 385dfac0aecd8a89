/*
 * Flattens a chain of cubic curves into one list of points on creation, then paints as much of
 * that line as the drawn fraction of its total length covers. Painting doesn't read the curve
 * again.
 */
#include "screens/drawn_stroke.h"

#include "engine/graphics/painter.h"
#include "engine/scene/fields.h"

namespace {

constexpr int STEPS_PER_SEGMENT = 24;

Vec2 PointOnCubic(std::span<const Vec2> control, float t) {
  const Vec2 middle = Lerp(control[1], control[2], t);
  return Lerp(Lerp(Lerp(control[0], control[1], t), middle, t),
              Lerp(middle, Lerp(control[2], control[3], t), t), t);
}

}  // namespace

void DrawnStroke::Describe(Fields<DrawnStroke>& fields) {
  fields("curve", &DrawnStroke::m_Curve);
  fields("width", &DrawnStroke::m_Width);
  fields("color", &DrawnStroke::m_Color);
  fields("drawn", &DrawnStroke::m_Drawn);
}

void DrawnStroke::OnCreate() {
  m_Nib = Sprite::FromShape(Shape::Circle(0.5f));
  m_Points = {m_Curve.at(0)};
  // Neighbouring segments share an end point. Seven curve points give starts 0 and 3, so 1 + 2 *
  // 24 = 49 points; a tail too short for a segment is skipped.
  for (std::size_t start = 0; start + 3 < m_Curve.size(); start += 3) {
    for (int step = 1; step <= STEPS_PER_SEGMENT; ++step) {
      const float t = static_cast<float>(step) / STEPS_PER_SEGMENT;
      const Vec2 point = PointOnCubic(std::span(m_Curve).subspan(start, 4), t);
      m_Length += Distance(m_Points.back(), point);
      m_Points.push_back(point);
    }
  }
}

void DrawnStroke::Paint(Painter& painter, const UiContext& context) const {
  if (m_Drawn <= 0 || m_Points.empty()) return;
  std::vector<Vec2> shown{m_Points.front()};
  float ink = m_Drawn * m_Length;
  for (std::size_t i = 1; i < m_Points.size() && ink > 0; ++i) {
    const float step = Distance(m_Points[i - 1], m_Points[i]);
    // With 3 units of ink left for a step of 4, the line ends three quarters along it.
    shown.push_back(Lerp(m_Points[i - 1], m_Points[i], ink < step ? ink / step : 1));
    ink -= step;
  }
  painter.DrawTrace(*m_Nib, shown, m_Width, m_Color * context.tint);
}
