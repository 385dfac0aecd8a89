#include "screens/confetti.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/scene/fields.h"

namespace {

constexpr float LIFE = 2.2f;       // seconds
constexpr float FADE = 0.6f;       // the last seconds of that
constexpr float DRAG = 3.2f;       // a second
constexpr float SINK_SPEED = 2;    // units a second, once the drag has eaten the throw
constexpr float MAX_SPIN = 540;    // degrees a second
constexpr float MAX_FLUTTER = 14;  // radians a second
constexpr Vec2 PIECE_SIZE{0.26f, 0.15f};

}  // namespace

void Confetti::Describe(Fields<Confetti>& fields) {
  fields.Base<Renderer>();
  fields("colors", &Confetti::m_Colors);
  fields("count", &Confetti::m_Count);
  fields("spread", &Confetti::m_Spread);
  fields("speed", &Confetti::m_Speed);
}

Rect Confetti::LocalBounds() const {
  return Rect().Grown(m_Spread + m_Speed / DRAG + SINK_SPEED * LIFE);
}

void Confetti::Paint(Painter& painter) const {
  const float age = static_cast<float>(Time::Frame() - m_StartFrame) * Time::DELTA;
  if (age <= 0 || age >= LIFE || m_Colors.empty()) return;
  const float thrown = (1 - std::exp(-DRAG * age)) / DRAG;  // units, at a speed of 1
  const float alpha = std::min((LIFE - age) / FADE, 1.0f);

  // The same seed in every frame gives each piece the same throw.
  std::mt19937 source(m_Count);
  const auto between = [&source](float low, float high) {
    return std::uniform_real_distribution(low, high)(source);
  };
  const Affine base = painter.Transform();
  for (int piece = 0; piece < m_Count; ++piece) {
    const Vec2 direction = Vec2::FromAngle(between(-35, 215));
    const float speed = between(0.3f, 1) * m_Speed;
    const Vec2 start(direction.x * m_Spread / 2, 0);
    const Vec2 position = start + direction * speed * thrown - Vec2(0, SINK_SPEED * (age - thrown));
    const float angle = between(-MAX_SPIN, MAX_SPIN) * (age + 1);
    const float flutter = 0.65f + 0.35f * std::cos(between(0, MAX_FLUTTER) * age);

    painter.SetTransform(base * Affine::FromPose(position, angle, {1, flutter}));
    painter.FillRect(Rect::Around({}, PIECE_SIZE),
                     m_Colors[piece % m_Colors.size()].WithAlpha(alpha));
  }
}
