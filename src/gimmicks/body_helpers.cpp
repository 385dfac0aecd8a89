/*
 * Carries out small adjustments to objects and bodies: reshaping a polygon, switching off after a
 * delay and holding a body still at the start. The components do not depend on one another. The
 * release timer also registers for resets, so its hold is repeated for each attempt.
 */
#include "gimmicks/body_helpers.h"

#include "engine/scene/fields.h"
#include "framework/debug.h"
#include "puzzle/gimmick_util.h"
#include "puzzle/rigidbody_2d_util.h"

void CenterOfMassSetter::Describe(Fields<CenterOfMassSetter>& fields) {
  fields("centerOfMass", &CenterOfMassSetter::centerOfMass);
}

void PolygonCollider2DOffset::Describe(Fields<PolygonCollider2DOffset>& fields) {
  fields("offset", &PolygonCollider2DOffset::offset);
  fields("scale", &PolygonCollider2DOffset::scale);
  fields.Message("ApplyOffsetAndScale", &PolygonCollider2DOffset::ApplyOffsetAndScale);
}

void PolygonCollider2DOffset::OnEnable() {
  polygonCollider = GetComponent<Collider>();
  // The first points are kept when the component is enabled again; reading the collider anew could
  // take an already stretched shape for the original.
  if (!points.empty()) return;
  Debug::Log("INIT");
  points = polygonCollider->GetShape().points;
}

void PolygonCollider2DOffset::ApplyOffsetAndScale() {
  Shape polygon = polygonCollider->GetShape();
  polygon.points = points;
  // Offset first, then scale: (1, 2) with offset (1, 0) and scale (2, 3) becomes (4, 6).
  for (Vec2& point : polygon.points) point = (point + offset) * scale;
  polygonCollider->SetShape(polygon);
}

void AutoRotate::Describe(Fields<AutoRotate>& fields) { fields("speed", &AutoRotate::speed); }

void AutoDisable::Describe(Fields<AutoDisable>& fields) {
  fields("duration", &AutoDisable::duration);
  fields("time", &AutoDisable::time);
}

void AutoDisable::Update() {
  // Tested before adding, so the object goes off on the update after the one that reaches
  // `duration`.
  if (time >= duration) {
    Object().SetActive(false);
  } else {
    time += Time::DELTA;
  }
}

void FourceAngle::Describe(Fields<FourceAngle>& fields) { fields("angle", &FourceAngle::angle); }

void RigidbodyReleaseTimer::Describe(Fields<RigidbodyReleaseTimer>& fields) {
  fields("time", &RigidbodyReleaseTimer::time);
}

void RigidbodyReleaseTimer::Start() {
  Restart();
  GimmickUtil::RegisterReset({this, &RigidbodyReleaseTimer::Restart});
}

void RigidbodyReleaseTimer::Restart() {
  // A hold still waiting from the last attempt would otherwise release the body early in this one.
  StopAllRoutines();
  StartRoutine(HoldAndRelease());
}

Routine RigidbodyReleaseTimer::HoldAndRelease() {
  const Ref<Body> body = Body::Owning(Object());
  Rigidbody2DUtil::SetIsKinematic(body, true);
  co_await Seconds(time);
  Rigidbody2DUtil::SetIsKinematic(body, false);
}
