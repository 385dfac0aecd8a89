/*
 * Small components that time, drive and replay effects in battle scenes. The hero player looks up
 * its vital and emitter on its first update and subscribes to damage; from then on each hit moves
 * one shared hit effect to the point of impact and restarts it. The trigger effect follows enter
 * and exit events, and is also stopped and emptied by the reset it registers for in Start.
 */
#include "physics/battle_effects.h"

#include "engine/scene/fields.h"
#include "physics/behaviour_util.h"
#include "physics/missile_emitter.h"

namespace jp::co::vesko::physics {

namespace {

// Null when the index, rounded down, is not in the list.
template <class Item>
const Item* ItemAt(const std::vector<Item>& list, float index) {
  // The range is tested on the float, before the cast, because casting a float that does not fit
  // the index type is undefined. With three items, 2.9 gives item 2, while 3.0 and -0.5 give null.
  const bool is_inside = index >= 0 && index < static_cast<float>(list.size());
  return is_inside ? &list[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

void CollisionDelay::Describe(Fields<CollisionDelay>& fields) {
  fields("delay", &CollisionDelay::delay);
  fields("collider", &CollisionDelay::collider);
}

void CollisionDelay::OnEnable() {
  time = 0;
  // Switched off here and not left to the first Update, so that there is no gap in which the
  // collider is on.
  collider->SetEnabled(false);
}

void CollisionDelay::Update() {
  time += Time::DELTA;
  // Written every frame, so a change made to the collider elsewhere lasts only until the next
  // update. The comparison is strict: at exactly `delay` seconds the collider is still off.
  collider->SetEnabled(time > delay);
}

void ParticleSystemParameter::Describe(Fields<ParticleSystemParameter>& fields) {
  using Self = ParticleSystemParameter;
  fields("color", &Self::color);
  fields("size", &Self::size);
  fields("emission", &Self::emission);
  fields("materialIndex", &Self::materialIndex);
  fields("gradientIndex", &Self::gradientIndex);
  fields("materials", &Self::materials);
  fields("gradient", &Self::gradient);
}

void ParticleSystemParameter::Update() {
  const auto particles = GetComponent<ParticleSystem>();
  particles->SetEmissionRate(emission);
  particles->SetStartSize(size);
  particles->SetStartColor(color);
  // An index outside the list leaves the sprite set earlier in place; the gradient below behaves
  // the same way.
  if (const auto* sprite = ItemAt(materials, materialIndex)) particles->SetSprite(*sprite);
  if (const auto* steps = ItemAt(gradient, gradientIndex)) particles->SetColorOverLifetime(*steps);
}

void HeroBattleHitEffect::Describe(Fields<HeroBattleHitEffect>& fields) {
  fields("contents", &HeroBattleHitEffect::contents);
}

void HeroBattleHitEffect::SetActive(bool active) {
  // Going through off first makes true a fresh start even when the last hit's effect is still
  // showing.
  contents->SetActive(false);
  contents->SetActive(active);
}

void HeroBattlePlayer::Describe(Fields<HeroBattlePlayer>& fields) {
  fields("hitEffect", &HeroBattlePlayer::hitEffect);
}

void HeroBattlePlayer::OnUpdate() {
  // The lookup runs only while `vital` is empty, so the damage handler is not added again every
  // frame. An HPObject and a MissileEmitter must be at or below this object by then, as both are
  // used at once.
  if (!vital) {
    vital = Object().GetComponentInChildren<HPObject>();
    emitter = Object().GetComponentInChildren<MissileEmitter>();
    vital->onDamage.Add({this, &HeroBattlePlayer::OnDamage});
  }
  emitter->SetEnabled(!vital->IsDead());
}

void HeroBattlePlayer::OnDamage(float, Vec2 hit) {
  // Moved before it is started, so that the effect does not begin at the previous hit.
  hitEffect->Object().SetPosition(hit);
  hitEffect->SetActive(true);
}

}  // namespace jp::co::vesko::physics

void LumbrexHitEffect::Describe(Fields<LumbrexHitEffect>& fields) {
  fields("targetTag", &LumbrexHitEffect::targetTag);
  fields("effect", &LumbrexHitEffect::effect);
}

void LumbrexHitEffect::Start() { GimmickUtil::RegisterReset({this, &LumbrexHitEffect::OnReset}); }

void LumbrexHitEffect::OnTriggerEnter(Collider& other) {
  if (other.HasTag(targetTag)) effect->Play();
}

void LumbrexHitEffect::OnTriggerExit(Collider& other) {
  if (other.HasTag(targetTag)) effect->Stop();
}

void LumbrexHitEffect::OnReset() {
  effect->Stop();
  effect->Clear();
}
