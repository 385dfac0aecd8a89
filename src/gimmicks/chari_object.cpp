/*
 * Holds a bicycle still or lets it go, keeping three things in step: the isKinematic flag, the
 * bodies of its parts and the animator's triggers. SetIsKinematic is the one place that changes
 * all three. A bicycle that stands still goes through Wait at the start and again on a reset, and
 * a stroke's collision releases it.
 */
#include "gimmicks/chari_object.h"

#include "engine/animation/animator.h"
#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/event_target.h"
#include "puzzle/gimmick_util.h"
#include "puzzle/rigidbody_2d_util.h"
#include "puzzle/vocabulary.h"

namespace {

constexpr char IDLE_TRIGGER[] = "IsIdle";
constexpr char START_TRIGGER[] = "IsStart";

}  // namespace

void ChariObject::Describe(Fields<ChariObject>& fields) {
  fields("tireLeft", &ChariObject::tireLeft);
  fields("tireRight", &ChariObject::tireRight);
  fields("man", &ChariObject::man);
  fields("isStandStill", &ChariObject::isStandStill);
  fields("isKinematic", &ChariObject::isKinematic);
}

void ChariObject::Start() {
  SetIsKinematic(isKinematic);
  // Comes after the line above because waiting overrides whatever isKinematic was set to.
  if (isStandStill) Wait();
  if (!ExtendUtil::IsInGame()) return;

  if (isStandStill) GimmickUtil::RegisterReset({this, &ChariObject::Wait});
  // The colliders sit throughout the tree, so each one's object gets a listener that forwards its
  // hits here.
  for (const Ref<Collider>& collider : ExtendUtil::GetComponentList<Collider>(Object())) {
    collider->Object().AddComponent<EventTarget>()->AddOnHitAction(
        EventTarget::CollisionAction(this, &ChariObject::OnCollisionEnter));
  }
}

void ChariObject::Wait() {
  SetColor(HELD_YELLOW);
  SetIsKinematic(true);
}

void ChariObject::OnCollisionEnter(const Collision& collision) {
  // isKinematic doubles as the "still waiting" mark: after the first stroke it is false, and
  // further hits do nothing until Wait sets it again.
  if (!isStandStill || !isKinematic || !collision.OtherBodyObject().HasTag(DRAW_ROOT_TAG)) return;
  SetColor(Color::White());
  SetIsKinematic(false);
}

void ChariObject::SetIsKinematic(bool is_kinematic) {
  isKinematic = is_kinematic;
  SetKinematic(is_kinematic);
  SetAnimationState(is_kinematic);
}

void ChariObject::SetKinematic(bool is_kinematic) {
  for (const Ref<SceneObject>& part : {tireLeft, tireRight, man}) {
    Rigidbody2DUtil::SetIsKinematic(part->GetComponent<Body>(), is_kinematic);
  }
}

void ChariObject::SetAnimationState(bool is_kinematic) {
  const auto animator = Object().GetComponentInChildren<Animator>(Include::Inactive);
  // The opposite trigger is dropped first so that only the latest request stays pending. Start can
  // make both in a row: with isKinematic false and isStandStill true it sets "IsStart", then Wait
  // replaces it with "IsIdle".
  animator->ResetTrigger(is_kinematic ? START_TRIGGER : IDLE_TRIGGER);
  animator->SetTrigger(is_kinematic ? IDLE_TRIGGER : START_TRIGGER);
}

void ChariObject::SetVisibility(bool is_visible) {
  GimmickUtil::SetTreePresent(Object(), is_visible);
}

void ChariObject::SetColor(Color color) { GimmickUtil::PaintTree(Object(), color); }
