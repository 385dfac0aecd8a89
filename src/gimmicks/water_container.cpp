/*
 * Models water in a container that can tilt, pour out and be refilled. `contents` is the filling
 * from 0 to 1, and `additional` is the part of it that was poured in later. Update turns the
 * filling into a water level and a buoyancy density, and drains it at the rim. WaterMixer adds
 * water from above and colours the result by the share of the newcomer.
 */
#include "gimmicks/water_container.h"

#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/gimmick_util.h"

namespace {

constexpr float MAX_TILT_WITHOUT_POURING = 10;
constexpr float RIM_TOLERANCE = 0.01f;
constexpr float POUR_REACH = 10;

}  // namespace

void MaskedWaterAreaContents::Describe(Fields<MaskedWaterAreaContents>& fields) {
  using Self = MaskedWaterAreaContents;
  fields("effector", &Self::effector);
  fields("area", &Self::area);
  fields("left", &Self::left);
  fields("right", &Self::right);
  fields("surface", &Self::surface);
  fields("size", &Self::size);
  fields("contents", &Self::contents);
  fields("value", &Self::value);
  fields("overflow", &Self::overflow);
}

void MaskedWaterAreaContents::Start() {
  if (!ExtendUtil::IsInGame()) return;
  density = effector->Density();
  // The first filling is copied now, because pouring changes `contents`. The density is read
  // before Update first scales it, or a retry would restore a reduced one.
  GimmickUtil::RegisterReset({this, [this, first_filling = contents] {
                                additional = 0;
                                contents = first_filling;
                                effector->SetDensity(density);
                              }});
}

void MaskedWaterAreaContents::Update() {
  const float rim = std::min(left->Position().y, right->Position().y);
  const float uprightness = std::abs(std::cos(Object().Angle() * DEG_TO_RAD));
  // The height runs from `size.y` upright to `size.x` on its side. At 60 degrees the cosine is
  // 0.5, so a size of (2, 4) gives 3.
  const float height = Lerp(size.y, size.x, Clamp01(1 - uprightness));

  Vec3 position = Object().Position();
  // With a height of 4, a filling of 0.75 and the centre at 0, the level is 0 + 2 - 1 = 1. The
  // lower edge caps it, since water cannot stand above the rim.
  position.y = std::min(rim, position.y + height / 2 - height * (1 - contents));
  area->SetAngle(0);
  area->SetPosition(position);

  const bool is_tilted = ExtendUtil::CorrectRotation(Object().Angle()) > MAX_TILT_WITHOUT_POURING;
  if (is_tilted && std::abs(surface->Position().y - rim) <= RIM_TOLERANCE) {
    // The rate is 2 * `value` a second on its side and 3 * `value` at 60 degrees.
    Pour(2 * (1 + uprightness) * value * Time::DELTA);
  }
  effector->SetDensity(contents * density);
}

// Both liquids leave in proportion.
void MaskedWaterAreaContents::Pour(float amount) {
  const float remaining = std::max(0.0f, contents - amount);
  // This must come before `contents` is overwritten. With Contents() at 0.8, 0.2 of it additional,
  // pouring 0.4 takes 0.25 * 0.4 = 0.1, so a quarter of the rest is still additional.
  additional -= additional / Contents() * (contents - remaining);
  contents = remaining;
}

void MaskedWaterAreaContents::UpSurface(float amount) {
  const float filled = std::min(1.0f, contents + amount);
  // Counts just what fitted: adding 0.1 to 0.95 raises `additional` by 0.05.
  additional += filled - contents;
  contents = filled;
}

void WaterMixer::Describe(Fields<WaterMixer>& fields) {
  fields("waterArea", &WaterMixer::waterArea);
  fields("value", &WaterMixer::value);
  fields("target", &WaterMixer::target);
  fields("mask", &WaterMixer::mask);
  fields("effectTarget", &WaterMixer::effectTarget);
  fields("effect", &WaterMixer::effect);
  fields("surface", &WaterMixer::surface);
  fields("spriteRenderer", &WaterMixer::spriteRenderer);
  fields("baseColor", &WaterMixer::baseColor);
  fields("waterColor", &WaterMixer::waterColor);
}

bool WaterMixer::ReachesWater() const {
  const Vec2 spout = Object().Position().XY();
  if (!waterArea->IsXIn(spout.x)) return false;
  const auto hits = Physics::RayCast(spout, {0, -1}, POUR_REACH, mask);
  // The first thing hit decides, so anything else in `mask` that lies above the target blocks the
  // stream.
  return !hits.empty() && target == hits.front().collider->Object();
}

void WaterMixer::OnUpdate() {
  const bool is_pouring = ReachesWater();
  // Comes before the early return, so that the effect goes off in the frame when the stream
  // misses.
  if (effect) effect->SetActive(is_pouring && effectTarget);
  if (!is_pouring) return;

  waterArea->UpSurface(value * Time::DELTA);
  // Taken after the refill, so this frame's water already counts. With 0.2 of 0.8 additional, the
  // colour is a quarter of the way to `waterColor`.
  const float share = Clamp01(waterArea->Additional() / waterArea->Contents());
  const Color mix = Lerp(baseColor, waterColor, share);
  spriteRenderer->SetColor(mix);
  if (!effect || !effectTarget) return;
  effect->SetPosition({Object().Position().x, surface->Position().y});
  effect->GetComponent<ParticleSystem>()->SetStartColor(mix);
}

void MaskedWaterAreaStateCollider::Describe(Fields<MaskedWaterAreaStateCollider>& fields) {
  fields("area", &MaskedWaterAreaStateCollider::area);
  fields("value", &MaskedWaterAreaStateCollider::value);
  fields("collider", &MaskedWaterAreaStateCollider::collider);
}
