/*
 * Applies a start push or a steady lift to the nearest owning body, and tints object trees once at
 * the start to show effector zones.
 */
#include "gimmicks/forces.h"

#include "engine/physics/effectors.h"
#include "engine/scene/fields.h"
#include "puzzle/gimmick_util.h"
#include "puzzle/rigidbody_2d_util.h"

void AreaEffectorArea::Start() { GimmickUtil::PaintTree(Object(), areaColor); }

void PointEffectorArea::Start() {
  const bool pushes = GetComponent<PointEffector>()->ForceMagnitude() > 0;
  GimmickUtil::PaintTree(Object(), pushes ? positiveColor : negativeColor);
}

void AddFourcer::Describe(Fields<AddFourcer>& fields) { fields("fource", &AddFourcer::fource); }

void AddFourcer::OnStart() { Body::Owning(Object())->AddForce(fource.XY()); }

void AddFourcer::OnReset() {
  // A kinematic body does not respond to forces, so it must be dynamic before OnStart pushes
  // again.
  Rigidbody2DUtil::SetIsKinematic(Body::Owning(Object()), false);
  OnStart();
}

void BalloonObject::Describe(Fields<BalloonObject>& fields) {
  fields("power", &BalloonObject::power);
  fields("isKinematic", &BalloonObject::isKinematic);
}

void BalloonObject::OnEnable() {
  mBody = Body::Owning(Object());
  mBody->SetGravityScale(0.5f);
}

void BalloonObject::Update() {
  // Mass 2 and power 15 give a force of 30, so bodies of any mass gain the same acceleration.
  if (!isKinematic) mBody->AddForce({0, mBody->Mass() * static_cast<float>(power)});
}
