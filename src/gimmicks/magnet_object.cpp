/*
 * Keeps a list of the magnets inside a trigger range and, on each update of that range, applies a
 * force between each of them and this one. Entry logs a magnet's properties before this one
 * imposes its own, and exit puts that log back. A retry instead restores what each magnet had
 * before it was first taken, empties the list and renews the contacts, so that entry runs again.
 * Entry and exit also keep the other magnet's count of holders, so they must stay paired.
 */
#include "gimmicks/magnet_object.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "framework/debug.h"
#include "framework/extend_util.h"
#include "puzzle/event_target.h"
#include "puzzle/gimmick_util.h"

namespace {

constexpr float WEAK_ZONE = 0.4f;  // the share of the reach within which the force is halved
constexpr float RECOIL = 0.8f;

}  // namespace

void MagnetObject::ManagedProperty::Describe(Fields<ManagedProperty>& fields) {
  fields("gravityScale", &ManagedProperty::gravityScale);
  fields("fixedAngle", &ManagedProperty::fixedAngle);
  fields("hasMagneticFource", &ManagedProperty::hasMagneticFource);
}

MagnetObject::ManagedProperty MagnetObject::ManagedProperty::Of(const MagnetObject& magnet) {
  // Needs an owning body; AddToQueue checks for one before it holds a magnet.
  const Ref<Body> body = Body::Owning(magnet.Object());
  return {body->GravityScale(), body->IsRotationFrozen(), magnet.hasMagneticFource};
}

void MagnetObject::ManagedProperty::Reflect(MagnetObject& magnet) const {
  const Ref<Body> body = Body::Owning(magnet.Object());
  body->SetGravityScale(gravityScale);
  body->FreezeRotation(fixedAngle);
  magnet.hasMagneticFource = hasMagneticFource;
}

void MagnetObject::Describe(Fields<MagnetObject>& fields) {
  using Self = MagnetObject;
  fields("pole", &Self::pole);
  fields("hasMagneticFource", &Self::hasMagneticFource);
  fields("strength", &Self::strength);
  fields("targetProperty", &Self::targetProperty);
  fields("shapeCollider", &Self::shapeCollider);
  fields("rangeCollider", &Self::rangeCollider);
  fields("ignoreTags", &Self::ignoreTags);
  fields("connectMax", &Self::connectMax);
  fields.Message("Connect", &Self::Connect);
  fields.Message("Disconnect", &Self::Disconnect);
}

void MagnetObject::Start() {
  hasMagneticFourceLog = hasMagneticFource;
  // Even a magnet that cannot act is changed by the others.
  GimmickUtil::RegisterReset({this, &MagnetObject::ResetAction});
  if (!shapeCollider || !rangeCollider) {
    Debug::LogWarning("Failed to start up magnet.", Object());
    return;
  }

  const auto range = rangeCollider->Object().GetOrAddComponent<EventTarget>();
  range->AddOnHitAction(EventTarget::TriggerAction(this, &MagnetObject::AddToQueue),
                        EventTarget::TriggerAction(this, &MagnetObject::RemoveFromQueue));
  range->AddOnUpdateDelegate({this, [this](int) {
                                for (const Held& held : withinMagnet) {
                                  if (held.magnet) ActMagnet(*held.magnet);
                                }
                              }});
}

Ref<MagnetObject> MagnetObject::CandidateOf(const Collider& collider) const {
  // With the force off, neither entry nor exit changes the list.
  if (!hasMagneticFource || GimmickUtil::HasAnyTag(collider.Object(), ignoreTags)) return {};
  return collider.GetComponent<MagnetObject>();
}

void MagnetObject::AddToQueue(Collider& entering) {
  const Ref<MagnetObject> magnet = CandidateOf(entering);
  if (!magnet || std::ssize(withinMagnet) >= connectMax || !Body::Owning(magnet->Object())) return;
  if (std::ranges::count(withinMagnet, magnet, &Held::magnet) > 0) return;

  withinMagnet.push_back({magnet, ManagedProperty::Of(*magnet)});
  // Filled by the first holder only. A magnet of gravity scale 1 enters a range that imposes 0,
  // then a second one: the second log says 0, but this still says 1.
  if (!magnet->m_OwnProperty) magnet->m_OwnProperty = withinMagnet.back().log;
  magnet->Connect();
}

void MagnetObject::RemoveFromQueue(Collider& leaving) {
  const Ref<MagnetObject> magnet = CandidateOf(leaving);
  const auto held = std::ranges::find(withinMagnet, magnet, &Held::magnet);
  if (!magnet || held == withinMagnet.end()) return;
  // Must precede the erase, after which `held` is invalid.
  held->log.Reflect(*magnet);
  withinMagnet.erase(held);
  magnet->Disconnect();
}

void MagnetObject::ActMagnet(MagnetObject& other) {
  // Imposed on each call, even when the other's centre lies inside this circle and no force
  // follows.
  targetProperty.Reflect(other);
  const Vec2 here = Object().Position().XY();
  const Vec2 there = other.Object().Position().XY();
  const float distance = Distance(here, there);
  const float radius = shapeCollider->GetShape().radius;
  if (distance < radius) return;

  // The range needs the larger radius. With radii 1 and 6, distance 1.5 gives reach 0.3 and a
  // power of 0.15 times the strength; distance 3 gives 0.6 for both; from 5 on the full strength
  // acts.
  const float reach = std::min(distance / (rangeCollider->GetShape().radius - radius), 1.0f);
  const float power = reach > WEAK_ZONE ? strength * reach : strength * 0.5f * reach;
  // Equal poles repel, but iron and iron attract.
  const bool repels = other.pole == pole && pole != Pole::Iron;
  const Vec2 direction = repels ? ExtendUtil::GetVectorBetweenCoords(there, here)
                                : ExtendUtil::GetVectorBetweenCoords(here, there);
  Body::Owning(other.Object())->AddForce(direction * power);
  if (const Ref<Body> body = Body::Owning(Object())) {
    body->AddForce(-direction * power * RECOIL);
    // Damps the spin once per held magnet, so two of them leave a quarter of it.
    body->SetAngularVelocity(body->AngularVelocity() / 2);
  }
}

void MagnetObject::RestoreOwnProperty() {
  // Emptied on use: a holder's reset and the magnet's own may both call this, and only the first
  // has an effect.
  if (const auto property = std::exchange(m_OwnProperty, std::nullopt)) property->Reflect(*this);
}

void MagnetObject::ResetAction() {
  // Emptied before the contacts are renewed, or AddToQueue would reject the returning magnets as
  // duplicates.
  for (const Held& held : std::exchange(withinMagnet, {})) {
    if (held.magnet) held.magnet->RestoreOwnProperty();
  }
  RestoreOwnProperty();
  connectCount = 0;
  // Comes after RestoreOwnProperty, which writes the same flag, so the value from Start wins.
  hasMagneticFource = hasMagneticFourceLog;
  // What starts in range would otherwise never enter it again.
  if (rangeCollider && rangeCollider->IsEnabled()) GimmickUtil::RenewContacts(*rangeCollider);
}
