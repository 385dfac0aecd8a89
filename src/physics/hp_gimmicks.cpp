/*
 * Ties HPObjects to the scene around them: a dealer of contact damage, a question element that
 * follows a target's death, and an animation that follows its hits. The dealer's collision and
 * trigger events pass the same filter and end in OnDamage, which leaves defence, bounds and
 * invincibility to the victim's own Damage. The other two poll the target's death every frame.
 */
#include "physics/hp_gimmicks.h"

#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "physics/behaviour_util.h"

namespace jp::co::vesko::physics {

void DamageCollision::Describe(Fields<DamageCollision>& fields) {
  fields("damage", &DamageCollision::damage);
  fields("ignoreTags", &DamageCollision::ignoreTags);
}

bool DamageCollision::IsTarget(const Collider& other) const {
  return !other.IsTrigger() && !other.GetComponent<DamageIgnoreCollision>() &&
         !Contains(ignoreTags, other.Tag());
}

void DamageCollision::OnCollisionEnter(const Collision& collision) {
  if (collision.points.empty() || !IsTarget(*collision.other)) return;
  OnDamage(collision.OtherObject(), collision.points.front().point);
}

void DamageCollision::OnTriggerEnter(Collider& other) {
  if (IsTarget(other)) OnDamage(other.Object(), GetContactPosition(other));
}

Vec2 DamageCollision::GetContactPosition(const Collider& other) const {
  if (const auto own = GetComponent<Collider>()) {
    const Rect box = own->GetShape().Bounds();
    const Vec2 center = Object().Position().XY() + box.Center();
    // A trigger event brings no contact points, so a cast of zero length over its own bounds looks
    // for the struck object and borrows that hit's point. If the cast misses it, the struck
    // object's position serves instead.
    for (const CastHit& hit : Physics::BoxCast(center, box.Size(), Object().Angle(), {}, 0)) {
      if (&hit.collider->Object() == &other.Object()) return hit.point;
    }
  }
  return other.Object().Position().XY();
}

void DamageCollision::OnDamage(const SceneObject& struck, Vec2 contact) {
  const auto victim = struck.GetComponentInParent<HPObject>();
  if (!victim) return;
  victim->Damage(damage, contact);
  onDamage();
}

}  // namespace jp::co::vesko::physics

using jp::co::vesko::physics::HPObject;

void HPObjectQuestionElement::Describe(Fields<HPObjectQuestionElement>& fields) {
  fields("deadOnClear", &HPObjectQuestionElement::deadOnClear);
  fields("target", &HPObjectQuestionElement::target);
}

void HPObjectQuestionElement::OnUpdate() {
  if (!element) {
    element = CreateQuestionElement();
    element->AllDeleteColliderEvents();
  }
  if (!target) target = GetComponent<HPObject>();
  // With `deadOnClear` false the comparison turns round: a living target gives false == false, so
  // the element starts clear and loses that on death.
  element->SetClear(target->IsDead() == deadOnClear);
}

void DamageTargetObject::Describe(Fields<DamageTargetObject>& fields) {
  fields("useReset", &DamageTargetObject::useReset);
}

void DamageTargetObject::Start() {
  m_Animator = Object().GetComponentInChildren<Animator>();
  hp = GetComponent<HPObject>();
  if (!hp) return;
  hp->onDamage.Add({this, &DamageTargetObject::OnDamage});
  if (useReset) GimmickUtil::RegisterReset({this, &DamageTargetObject::OnReset});
}

void DamageTargetObject::Update() {
  if (hp && hp->IsDead()) m_Animator->SetEnabled(false);
}

void DamageTargetObject::OnReset() {
  // Update switched the animator off at death, so it has to run again before "Idle" can play.
  m_Animator->SetEnabled(true);
  m_Animator->Play("Idle");
}
