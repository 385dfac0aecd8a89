/*
 * Turns contacts into lost hit points and runs the death that follows. Start puts a relay on the
 * colliders, and the relays pass collisions and triggers to OnCollision and OnTrigger, which work
 * out a raw damage. Damage applies defence and bounds, then OnDamage checks invincibility, tells
 * the listeners, adds to the running total, updates the gauge and calls Dead once the total
 * reaches the maximum. Dead starts a fade that disables the colliders, and OnReset has to undo all
 * of this for a retry.
 */
#include "physics/hp_object.h"

#include "engine/scene/fields.h"
#include "physics/behaviour_util.h"
#include "physics/explosives.h"
#include "physics/hp_object_ui.h"
#include "puzzle/rigidbody_2d_util.h"
#include "puzzle/vocabulary.h"

namespace jp::co::vesko::physics {

namespace {

constexpr int DAMAGE_PER_POWER = 100;
constexpr float SCENERY_DAMAGE_PER_SPEED = 10;
constexpr float FADE_SECONDS = 0.2f;

class HPObjectCollision : public Component {
 private:
  void OnCollisionEnter(const Collision& collision) override {
    if (const auto owner = Object().GetComponentInParent<HPObject>()) owner->OnCollision(collision);
  }
  void OnTriggerEnter(Collider& other) override {
    if (const auto owner = Object().GetComponentInParent<HPObject>()) owner->OnTrigger(other);
  }
};

// A body that gravity hardly pulls counts as slow.
float WeightedSpeed(const Body& body, Vec2 velocity) {
  // The floor also covers a gravity scale of zero or less: at scale 0 a speed of 10 counts as 0.1.
  return std::max(body.GravityScale(), 0.01f) * velocity.Length();
}

}  // namespace

void HPObjectEffectData::Describe(Fields<HPObjectEffectData>& fields) {
  fields("tag", &HPObjectEffectData::tag);
  fields("ratio", &HPObjectEffectData::ratio);
}

void HPObjectParameter::Describe(Fields<HPObjectParameter>& fields) {
  using Self = HPObjectParameter;
  fields("receiveDamageOnCollision", &Self::receiveDamageOnCollision);
  fields("mass", &Self::mass);
  fields("hp", &Self::hp);
  fields("def", &Self::def);
  fields("maxDamage", &Self::maxDamage);
  fields("minDamage", &Self::minDamage);
  fields("effect", &Self::effect);
  fields("isSkipDeadAction", &Self::isSkipDeadAction);
  fields("ignoreTag", &Self::ignoreTag);
  fields("invisibleTime", &Self::invisibleTime);
  fields("scale", &Self::scale);
}

void HPObject::Describe(Fields<HPObject>& fields) {
  fields("param", &HPObject::param);
  fields.Message("OnReset", &HPObject::OnReset);
}

void HPObject::Start() {
  self = Body::Owning(Object());
  // Remembered before a fade can change it, because OnReset restores the body from this.
  isKinematick = self && self->IsKinematic();
  InitCollider();
  InitUI();
  InitParam();
}

void HPObject::LateUpdate() {
  if (self) velocity = self->Velocity();
}

void HPObject::InitCollider() {
  colliderList = Object().GetComponentsInChildren<Collider>();
  for (const Ref<Collider>& collider : colliderList) {
    // Without a relay, contacts on this collider are not reported here. It stays in
    // `colliderList`, though, so death disables it and a reset enables it like the others.
    if (collider->GetComponent<DamageIgnoreCollision>()) continue;
    collider->Object().AddComponent<HPObjectCollision>();
    collider->SetEnabled(true);
  }
}

void HPObject::InitUI() {
  ui = Object().GetComponentInChildren<HPObjectUI>();
  // A gauge already present in the object keeps its own place and scale; the code below concerns a
  // loaded one.
  if (ui) return;
  const auto sprite = Object().GetComponentInChildren<SpriteRenderer>();
  const auto gauge =
      Instantiate(Assets::Load<Template>(HPObjectUI::TEMPLATE_PATH), {.parent = Object()});
  ui = gauge->GetComponent<HPObjectUI>();
  if (const auto anchor = Object().FindChild("hp_ui_anchor")) {
    gauge->SetPosition(anchor->Position());
  } else if (sprite) {
    // A quarter of the width to the side and half the height up: a sprite of 4 by 2 puts the gauge
    // at (1, 1).
    gauge->SetLocalPosition(sprite->Bounds().Size() * Vec2(0.25f, 0.5f));
  }
  gauge->SetLocalScale({param->scale, param->scale, 1});
}

void HPObject::InitParam() {
  damage = 0;
  if (ui) ui->UpdateHPGauge(1);
}

bool HPObject::IsTarget(const Collider& other) const {
  return !Contains(param->ignoreTag, other.Tag());
}

float HPObject::ImpactDamage(const Collision& collision) const {
  const float speed = self ? WeightedSpeed(*self, velocity) : 0;
  const Ref<Body> other = Body::Owning(collision.OtherObject());
  if (!other) {
    const Vec2 to_contact = collision.points.front().point - Object().Position().XY();
    // The dot product of the two unit vectors is the cosine between the motion and the way to the
    // contact, so a glancing touch hurts less. A weighted speed of 8 gives 80 head-on and 40 at 60
    // degrees. Moving away gives a negative value, which Damage then raises to `minDamage`.
    return SCENERY_DAMAGE_PER_SPEED * speed * Dot(to_contact.Normalized(), velocity.Normalized());
  }
  // The speeds are added whatever their directions, and the floor of 1 lets a resting body still
  // weigh on this one. With a mass of 3 and weighted speeds of 2 and 4 the blow is 18; an own mass
  // of 5 at factor 1 leaves 13.
  const float blow =
      other->Mass() * std::max(1.0f, speed + WeightedSpeed(*other, other->Velocity()));
  return std::max(0.0f, blow - (self ? self->Mass() : 0) * param->mass);
}

float HPObject::AddDamageEffect(const SceneObject& hitter, float raw) const {
  return hitter.HasTag(param->effect.tag) ? raw * param->effect.ratio : raw;
}

void HPObject::OnCollision(const Collision& collision) {
  // ImpactDamage and the call below both read the first contact point, so a collision without
  // points has to stop here.
  if (!param->receiveDamageOnCollision || collision.points.empty()) return;
  if (collision.other->GetComponent<DamageIgnoreCollision>() || !IsTarget(*collision.other)) return;
  Damage(AddDamageEffect(collision.OtherObject(), ImpactDamage(collision)),
         collision.points.front().point);
}

// Looks for the power of a blast in two places. The nearest IHitActionPart on the object or its
// ancestors decides first, so a power of 3 gives 300. Failing that, the first IBomb below the
// direct parent counts, provided that parent has the quest root tag. Zero means that the trigger
// does no damage.
float HPObject::GetExplosionDamage(SceneObject& blast) {
  for (Ref<SceneObject> object = blast; object; object = object->Parent()) {
    if (const auto* part = FindRole<IHitActionPart>(*object)) {
      return static_cast<float>(part->ExplosionPower() * DAMAGE_PER_POWER);
    }
  }
  const Ref<SceneObject> root = blast.Parent();
  if (!root || !root->HasTag(QUEST_ROOT_TAG)) return 0;
  for (const Ref<Component>& component : root->GetComponentsInChildren<Component>()) {
    if (const auto* bomb = dynamic_cast<const IBomb*>(component.Get())) {
      return bomb->BombPower() * DAMAGE_PER_POWER;
    }
  }
  return 0;
}

void HPObject::OnTrigger(Collider& other) {
  if (!IsTarget(other)) return;
  const float raw = GetExplosionDamage(other.Object());
  // The check matters because Damage lifts small values to `minDamage`: with the default
  // parameters a harmless trigger would otherwise cost 1 point.
  if (raw > 0) Damage(raw, Object().Position().XY());
}

float HPObject::Damage(float raw, Vec2 hit) {
  // `minDamage` is applied last, so it wins over both defence and `maxDamage`. A raw 50 against a
  // defence of 60 is -10 and becomes 1 by default.
  const float value = std::max(param->minDamage, std::min(raw - param->def, param->maxDamage));
  OnDamage(value, hit);
  return value;
}

void HPObject::OnDamage(float value, Vec2 hit) {
  if (Invincible()) return;
  // Restarted before the listeners run, so a listener that strikes this object again meets its
  // invincibility, given a positive `invisibleTime`.
  time = 0;
  onDamage(value, hit);
  // A negative `minDamage` can let a negative value through; it counts as zero here, so a hit
  // never heals. The listeners have received the value as it was.
  const float taken = std::max(value, 0.0f);
  // Capped so that HP() does not fall below zero: at 950 of 1000 lost, a hit of 100 brings the
  // total to 1000.
  damage = std::min(param->hp, damage + taken);
  if (ui) {
    ui->UpdateHPGauge(param->hp > 0 ? HP() / param->hp : 0);
    ui->ShowDamageDisplay(taken, hit);
  }
  if (damage >= param->hp) Dead();
}

void HPObject::Dead() {
  // The flag is set before `isSkipDeadAction` is looked at, so IsDead() turns true even without a
  // fade. Further hits on a dead object find it set and start no second fade.
  if (std::exchange(isDead, true) || param->isSkipDeadAction) return;
  deadCoroutine = StartRoutine(FadeOut());
}

Routine HPObject::FadeOut() {
  // Kinematic first: with its colliders gone, a dynamic body would fall away while it fades.
  SetOwnBodyKinematic(true);
  for (const Ref<Collider>& collider : colliderList) {
    if (collider) collider->SetEnabled(false);
  }
  for (float seconds = 0; seconds <= FADE_SECONDS; seconds += Time::DELTA) {
    SetAlpha(1 - Clamp01(seconds / FADE_SECONDS));
    co_await NextFrame();
  }
  // The loop ends on a frame boundary, so the last alpha it set may still be above zero.
  SetAlpha(0);
  SetOwnBodyKinematic(false);
}

void HPObject::SetAlpha(float alpha) {
  for (const Ref<Renderer>& renderer : Object().GetComponentsInChildren<Renderer>()) {
    if (renderer.As<SpriteRenderer>() || renderer.As<TextRenderer>()) {
      renderer->SetColor(renderer->GetColor().WithAlpha(alpha));
    }
  }
}

void HPObject::SetOwnBodyKinematic(bool kinematic) {
  if (const auto body = GetComponent<Body>()) Rigidbody2DUtil::SetIsKinematic(body, kinematic);
}

void HPObject::OnReset() {
  time = 0;
  isDead = false;
  velocity = {};
  InitParam();
  if (ui) ui->Reset();
  // The fade must stop before the state is restored, or its next step would disable nothing but
  // still lower the alpha again and change the body's kinematic flag.
  deadCoroutine.Stop();
  SetOwnBodyKinematic(isKinematick);
  for (const Ref<Collider>& collider : colliderList) {
    if (collider) collider->SetEnabled(true);
  }
  SetAlpha(1);
}

}  // namespace jp::co::vesko::physics
