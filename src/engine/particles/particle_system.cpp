/*
 * Emits, moves and draws particles that are held by value in one list. Play arms the emission;
 * Update then emits what is due, flies each particle one time step, removes the expired and
 * finally notifies the objects that were struck. Positions are stored in world space, so particles
 * already in flight do not follow the emitter. All random values come from one generator seeded in
 * OnCreate, so the order of the draws is part of how an effect looks.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/scene/fields.h"

inline namespace engine {

namespace {

// How far off a surface a particle is set down after a bounce.
constexpr float BOUNCE_GAP = 0.02f;

void AddOnce(std::vector<Ref<SceneObject>>& objects, SceneObject& object) {
  // The linear search keeps the objects in the order they were first struck.
  if (std::ranges::count(objects, Ref(object)) == 0) objects.push_back(object);
}

}  // namespace

void FieldCodec<ParticleRange>::Read(ParticleRange& field, const Json& value, FieldReader& reader) {
  if (value.IsNumber()) {
    // A single number n stands for the range from n to n, which makes Draw return a constant.
    field = {value.AsFloat(), value.AsFloat()};
    return;
  }
  Vec2 ends;
  FieldCodec<Vec2>::Read(ends, value, reader);
  field = {ends.x, ends.y};
}

void ParticleSystem::Describe(Fields<ParticleSystem>& fields) {
  using Self = ParticleSystem;
  fields.Base<Renderer>();
  fields("rate", &Self::m_Rate);
  fields("burst", &Self::m_Burst);
  fields("duration", &Self::m_Duration);
  fields("playOnEnable", &Self::m_PlayOnEnable);
  fields("maxParticles", &Self::m_MaxParticles);
  fields("seed", &Self::m_Seed);
  fields("area", &Self::m_Area);
  fields("direction", &Self::m_Direction);
  fields("spread", &Self::m_Spread);
  fields("speed", &Self::m_Speed);
  fields("lifetime", &Self::m_Lifetime);
  fields("size", &Self::m_Size);
  fields("spin", &Self::m_Spin);
  fields("startColor", &Self::m_StartColor);
  fields("gravityScale", &Self::m_GravityScale);
  fields("drag", &Self::m_Drag);
  fields("endSize", &Self::m_EndSize);
  fields("colorOverLifetime", &Self::m_ColorOverLifetime);
  fields("collides", &Self::m_Collides);
  fields("layers", &Self::m_Layers);
  fields("bounciness", &Self::m_Bounciness);
  fields("sprite", &Self::m_Sprite);
  fields.Message("Play", &Self::Play);
  fields.Message("Stop", &Self::Stop);
  fields.Message("Clear", &Self::Clear);
}

void ParticleSystem::OnCreate() {
  // Play does not seed again, so a second run continues the sequence instead of repeating the
  // first.
  m_Random.seed(m_Seed);
  if (!m_Sprite) m_Sprite = Sprite::FromShape(Shape::Circle(0.5f));
}

void ParticleSystem::OnEnable() {
  if (m_PlayOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  Stop();
  Clear();
}

// The burst waits for the next update, so that a new emitter can still be put in its place.
void ParticleSystem::Play() {
  m_Emitting = true;
  m_Seconds = 0;
  m_Due = static_cast<float>(m_Burst);
}

float ParticleSystem::Draw(ParticleRange range) {
  // Uses up one number even when min equals max, so widening a range does not shift the draws that
  // follow.
  const float fraction = static_cast<float>(m_Random()) / std::minstd_rand::modulus;
  return Lerp(range.min, range.max, fraction);
}

void ParticleSystem::Emit(int count) {
  // What does not fit under the limit is dropped, not postponed: EmitDue has already taken it off
  // m_Due.
  for (int i = 0; i < count && ParticleCount() < m_MaxParticles; ++i) {
    const float x = Draw({-m_Area.x / 2, m_Area.x / 2});
    const float y = Draw({-m_Area.y / 2, m_Area.y / 2});
    const float heading = Object().Angle() + m_Direction + Draw({-m_Spread / 2, m_Spread / 2});
    // Braced initialisers are evaluated in order, so speed, size, spin and lifetime are drawn in
    // that sequence. Reordering them changes the look for a given seed.
    m_Particles.push_back({.position = Object().PointToWorld({x, y}),
                           .velocity = Vec2::FromAngle(heading) * Draw(m_Speed),
                           .color = m_StartColor,
                           .size = Draw(m_Size),
                           .spin = Draw(m_Spin),
                           .lifetime = Draw(m_Lifetime)});
  }
}

void ParticleSystem::EmitDue() {
  m_Due += std::max(m_Rate, 0.0f) * Time::DELTA;
  const float whole = std::floor(m_Due);
  // The fraction is carried over: if a step adds 0.5, one particle appears every second update.
  m_Due -= whole;
  // Limited while still a float, because converting one too large for an int is undefined.
  Emit(static_cast<int>(std::min(whole, static_cast<float>(m_MaxParticles))));
  m_Seconds += Time::DELTA;
  if (m_Duration && m_Seconds >= *m_Duration) Stop();
}

// Moves the particle by one step and returns the collider it struck, or an empty reference.
Ref<Collider> ParticleSystem::Fly(Particle& particle) const {
  particle.age += Time::DELTA;
  particle.angle += particle.spin * Time::DELTA;
  particle.velocity += Physics::Gravity() * (m_GravityScale * Time::DELTA);
  // Dividing by 1 + drag * step slows without reversing: a product of 2 leaves a third of the
  // velocity, where multiplying by 1 - 2 would turn it round.
  particle.velocity *= 1 / (1 + m_Drag * Time::DELTA);
  const Vec2 from = particle.position;
  const Vec2 way = particle.velocity * Time::DELTA;
  particle.position += way;
  if (!m_Collides) return {};

  // Casting along the whole step, not testing its end point, keeps fast particles from skipping
  // thin colliders.
  for (const CastHit& hit : Physics::RayCast(from, way.Normalized(), way.Length(), m_Layers)) {
    if (hit.collider->IsTrigger()) continue;
    if (m_Bounciness && hit.distance > 0) {
      particle.position = hit.point + hit.normal * BOUNCE_GAP;
      // Only the part along the normal changes. With bounciness 0.5 and -4 along the normal,
      // subtracting 1.5 * -4 leaves +2.
      particle.velocity -= hit.normal * ((1 + *m_Bounciness) * Dot(particle.velocity, hit.normal));
    } else {
      // Without bounciness, or with a hit at distance 0, the particle ends here: Update removes it
      // because its age has reached its lifetime.
      particle.age = particle.lifetime;
    }
    return hit.collider;
  }
  return {};
}

void ParticleSystem::Update() {
  if (m_Emitting) EmitDue();

  // Collected first and notified after the loop, so a handler that changes this system's particles
  // does not disturb the iteration. An object gets one message per update, however many particles
  // hit it.
  std::vector<Ref<SceneObject>> struck;
  for (Particle& particle : m_Particles) {
    const Ref<Collider> collider = Fly(particle);
    if (!collider) continue;
    AddOnce(struck, collider->Object());
    if (const Ref<Body> body = collider->AttachedBody()) AddOnce(struck, body->Object());
  }
  std::erase_if(m_Particles, [](const Particle& each) { return each.age >= each.lifetime; });
  for (const Ref<SceneObject>& object : struck) {
    object->SendMessage(COLLISION_MESSAGE, Ref(Object()));
  }
}

Color ParticleSystem::ColorAt(float progress) const {
  if (m_ColorOverLifetime.empty()) return Color::White();
  const std::size_t last = m_ColorOverLifetime.size() - 1;
  // Progress must lie between 0 and 1, as Paint ensures. With three colours, 0.75 gives place 1.5,
  // halfway between the second and third; at 1 the std::min keeps the index inside the list.
  const float place = progress * static_cast<float>(last);
  const auto before = static_cast<std::size_t>(place);
  return Lerp(m_ColorOverLifetime[before], m_ColorOverLifetime[std::min(before + 1, last)],
              place - static_cast<float>(before));
}

void ParticleSystem::Paint(Painter& painter) const {
  // The width is a divisor below, so a sprite without one is not drawn.
  if (!m_Sprite || m_Sprite->Bounds().Size().x <= 0) return;
  for (const Particle& particle : m_Particles) {
    const float progress = particle.lifetime > 0 ? Clamp01(particle.age / particle.lifetime) : 1;
    // A particle's size is its drawn width, and m_EndSize the factor reached at the end of its
    // life. Size 3 on a sprite 2 wide starts at scale 1.5.
    const float scale = particle.size * Lerp(1, m_EndSize, progress) / m_Sprite->Bounds().Size().x;
    painter.SetTransform(Affine::FromPose(particle.position, particle.angle, {scale, scale}));
    painter.DrawSprite(*m_Sprite, particle.color * ColorAt(progress) * Tint());
  }
}

Rect ParticleSystem::LocalBounds() const {
  const Vec2 origin = Object().Position().XY();
  Rect bounds{origin, origin};
  for (const Particle& particle : m_Particles) bounds = bounds.Including(particle.position);
  // Particles enter the box by their centres, so it grows by the largest drawn width. The floor of
  // 1 covers those that shrink with age and are widest at birth.
  return bounds.Grown(m_Size.max * std::max(m_EndSize, 1.0f));
}

}  // namespace engine
