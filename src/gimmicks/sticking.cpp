/*
 * Two ways to stick on touch, both undone at the retry. UniteObject becomes a child of what it
 * touches and so is carried along, while AdsorptionObject leaves the hierarchy alone and makes a
 * body kinematic. Each restores from its own notes: the first parent and local pose, or the list
 * of bodies it froze.
 */
#include "gimmicks/sticking.h"

#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "physics/physics_object.h"
#include "puzzle/question_base.h"
#include "puzzle/rigidbody_2d_util.h"

void UniteObject::Describe(Fields<UniteObject>& fields) {
  fields("targetTag", &UniteObject::targetTag);
  fields("isTrigger", &UniteObject::isTrigger);
  fields("color", &UniteObject::color);
}

void UniteObject::OnStart() {
  parent = Object().Parent();
  m_StartPose = GimmickUtil::LocalPose::Of(Object());
  selfCollider = GetComponent<Collider>();
  // What it rides on may outlive the question, as a dot does.
  QuestionBase::Current()->RegisterReleaseDelegate({this, &UniteObject::OnReset});
}

void UniteObject::OnTriggerEnter(Collider& other) {
  // selfCollider is empty until OnStart, so an earlier touch is ignored.
  if (selfCollider && other.HasTag(targetTag)) Unite(other);
}

void UniteObject::Unite(Collider& other) {
  const Ref<Body> body = Body::Owning(other.Object());
  // Joining something below this object would make a loop of parents.
  if (!body || other.Object().IsWithin(Object())) return;
  const auto material = body->GetComponent<jp::co::vesko::physics::PhysicsObject>();
  if (!material || material->attribute > 0) return;
  Object().SetParent(other.Object());
  selfCollider->SetTrigger(isTrigger);
}

void UniteObject::OnReset() {
  // The pose is relative to the first parent, so that has to be back before it is applied.
  Object().SetParent(parent);
  m_StartPose.ApplyTo(Object());
  selfCollider->SetTrigger(false);
  isReset = true;
}

void UniteObject::OnUpdate() {
  if (std::exchange(isReset, false)) ExtendUtil::SetColor(Object(), color);
}

void AdsorptionObject::Describe(Fields<AdsorptionObject>& fields) {
  fields("targetTags", &AdsorptionObject::targetTags);
}

void AdsorptionObject::OnTriggerEnter(Collider& other) {
  Ref<Body> body = Body::Owning(other.Object());
  if (!body || !GimmickUtil::HasAnyTag(other.Object(), targetTags)) return;
  if (body->IsKinematic()) body = Body::Owning(Object());
  // A body that was fixed all along must stay so after the retry.
  if (!body || body->IsKinematic()) return;
  Rigidbody2DUtil::SetIsKinematic(body, true);
  lockedList.push_back(body);
}

void AdsorptionObject::OnReset() {
  // The list is emptied as the loop takes it over, and a body destroyed since is skipped.
  for (const Ref<Body>& body : std::exchange(lockedList, {})) {
    if (body) Rigidbody2DUtil::SetIsKinematic(body, false);
  }
}
