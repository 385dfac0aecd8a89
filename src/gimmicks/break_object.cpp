/*
 * Breaks an object into its pieces when a hit on the detector is strong enough, and puts it
 * together again on a reset. OnStart records poses, mass and body type; the detector's events then
 * lead through CalcPower and HasTriggerAhead to Break, which gives the pieces bodies of their own,
 * tells the listeners and disables the common body. OnReset undoes this from the records. Strokes
 * are counted by their dots, so one stroke does not count as many hits.
 */
#include "gimmicks/break_object.h"

#include <algorithm>
#include <limits>

#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"

namespace {

// Negative wins if both flags are set: 3 becomes -3. With neither, the value keeps its sign.
float WithForcedSign(float value, bool positive, bool negative) {
  if (negative) return -std::abs(value);
  return positive ? std::abs(value) : value;
}

}  // namespace

void BreakObject::Describe(Fields<BreakObject>& fields) {
  using Self = BreakObject;
  fields("covers", &Self::covers);
  fields("detector", &Self::detector);
  fields("partsMass", &Self::partsMass);
  fields("breakPower", &Self::breakPower);
  fields("explosionAngler", &Self::explosionAngler);
  fields("explosionPower", &Self::explosionPower);
  fields("explosionScale", &Self::explosionScale);
  fields("fourcePositiveX", &Self::fourcePositiveX);
  fields("fourcePositiveY", &Self::fourcePositiveY);
  fields("fourceNegativeX", &Self::fourceNegativeX);
  fields("fourceNegativeY", &Self::fourceNegativeY);
  fields("ignoreTags", &Self::ignoreTags);
  fields.Message("Break", &Self::Break);
}

void BreakObject::OnStart() {
  mRootBody = Body::Owning(Object());
  mInitialKinematic = mRootBody->IsKinematic();
  mMass = mRootBody->Mass();
  m_StartPose = GimmickUtil::LocalPose::Of(Object());
  m_StartPosition = Object().Position();
  mPartsRoot = Object().FindChild("Parts");
  // Records the direct children of the object and of "Parts", "Parts" itself included, so that a
  // reset can restore them all.
  for (const SceneObject* parent : {&Object(), &*mPartsRoot}) {
    for (const Ref<SceneObject>& child : parent->Children()) {
      mChilds.push_back({child, GimmickUtil::LocalPose::Of(*child)});
    }
  }

  ExtendUtil::IgnoreChildlenCollisions(mPartsRoot, detector);
  detector->AddComponent<EventTarget>()->AddOnHitAction(
      EventTarget::TriggerAction(this, &BreakObject::OnDetectorEnter),
      EventTarget::TriggerAction(this, &BreakObject::OnDetectorExit));
}

void BreakObject::OnDetectorEnter(Collider& other) {
  const SceneObject& object = other.Object();
  // A stroke is one hit for as long as any of its dots is inside.
  if (GimmickUtil::IsStrokeDot(object) && ++mDrawHitted[object.Parent()->InstanceId()] > 1) return;
  // Triggers do not count as hits, nor do the object's own pieces.
  if (mIsBreak || other.IsTrigger() || object.Parent() == mPartsRoot) return;
  if (GimmickUtil::HasAnyTag(object, ignoreTags)) return;
  // Both conditions are needed, and the momentum must exceed the limit, not just equal it.
  if (CalcPower(Body::Owning(object)) > breakPower && HasTriggerAhead()) Break();
}

void BreakObject::OnDetectorExit(Collider& other) {
  if (!GimmickUtil::IsStrokeDot(other.Object())) return;
  const auto stroke = mDrawHitted.find(other.Object().Parent()->InstanceId());
  // Dropping the entry at zero lets the same stroke count as a new hit when it comes back.
  if (stroke != mDrawHitted.end() && --stroke->second == 0) mDrawHitted.erase(stroke);
}

float BreakObject::CalcPower(Ref<Body> target) const {
  const Vec2 own = mRootBody->Velocity() * mRootBody->Mass();
  // Against something fixed, a fall counts more than a slide.
  const Vec2 other = target ? target->Velocity() * target->Mass() : Vec2(own.y, own.y);
  // Against something fixed, a fall of (0, -40) adds (-40, -40) and gives about 89, while a slide
  // of (40, 0) adds nothing and gives 40. Moving bodies that meet head-on partly cancel out, as
  // the momenta are added.
  return (own + other).Length();
}

bool BreakObject::HasTriggerAhead() const {
  // A kinematic body is tested straight up, whatever its velocity; any other along its motion.
  const Vec2 direction = mRootBody->IsKinematic() ? Vec2(0, 1) : mRootBody->Velocity().Normalized();
  const auto hits = Physics::RayCast(detector->Position().XY(), direction,
                                     std::numeric_limits<float>::infinity());
  return std::ranges::any_of(hits, [](const CastHit& hit) { return hit.collider->IsTrigger(); });
}

void BreakObject::Break() {
  if (mIsBreak) return;
  // Marks it as broken and turns the detector off before anything else, so a listener that calls
  // Break again returns at once.
  SetWhole(false);
  for (const Ref<SceneObject>& piece : mPartsRoot->Children()) Scatter(*piece);
  pOnBreaked();
  // Comes last, so listeners still find the common body enabled.
  mRootBody->SetEnabled(false);
}

void BreakObject::Scatter(SceneObject& piece) const {
  const auto body = piece.AddComponent<Body>();
  body->SetMass(partsMass);
  const float strength = Random::Range(explosionPower.x, explosionPower.y);
  const float sign = Random::Range(0, 2) == 0 ? 1 : -1;
  const Vec2 push = explosionScale * (strength * sign * body->Mass());
  // The signs are forced after the random one is applied: a push of (-150, -150) with only
  // fourcePositiveY set becomes (-150, 150).
  body->AddForce({WithForcedSign(push.x, fourcePositiveX, fourceNegativeX),
                  WithForcedSign(push.y, fourcePositiveY, fourceNegativeY)});
  // Each piece spins at between half and all of explosionAngler.
  body->SetAngularVelocity(explosionAngler * Random::Range(0.5f, 1.0f));
}

void BreakObject::SetWhole(bool whole) {
  mIsBreak = !whole;
  for (const Ref<SpriteRenderer>& cover : covers) cover->SetEnabled(whole);
  detector->GetComponent<Collider>()->SetEnabled(whole);
}

void BreakObject::OnReset() {
  m_StartPose.ApplyTo(Object());
  // The world position is set over the local pose, so the object returns to its place even if its
  // parent has moved.
  Object().SetPosition(m_StartPosition);
  for (const auto& [object, pose] : mChilds) {
    // The piece loses the body that Scatter gave it before it is put back, and so belongs to the
    // common body again.
    GimmickUtil::RemoveBody(*object);
    pose.ApplyTo(*object);
  }
  mRootBody->SetEnabled(true);
  mRootBody->SetMass(mMass);
  // Restores the recorded kind of body, whatever it was changed to during the attempt.
  Rigidbody2DUtil::SetIsKinematic(mRootBody, mInitialKinematic);
  SetWhole(true);
}
