/*
 * Moves a fish while it is in water and wears out the paper of a scoop. Soaking lowers a dryness
 * value, from which the paper's colour and the `mass` of its HPObject follow. Whether the whole or
 * the torn scoop shows is read from an HPObject on each update.
 */
#include "gimmicks/fish_scooping.h"

#include "engine/scene/fields.h"

using jp::co::vesko::physics::HPObject;

void Zindo2Fish::Describe(Fields<Zindo2Fish>& fields) {
  fields("targetTag", &Zindo2Fish::targetTag);
  fields("speed", &Zindo2Fish::speed);
}

void Zindo2Fish::Update() {
  // Set anew on each update, so it replaces what collisions did to the velocity. Outside, the
  // velocity is left alone.
  if (isIn) Body::Owning(Object())->SetVelocity(Object().Up() * speed * Time::DELTA);
}

void Zindo2Fish::OnTriggerEnter(Collider& other) {
  if (other.HasTag(targetTag)) isIn = true;
}

void Zindo2Fish::OnTriggerExit(Collider& other) {
  if (other.HasTag(targetTag)) isIn = false;
}

void Zindo2Poi::Describe(Fields<Zindo2Poi>& fields) {
  fields("defaultObject", &Zindo2Poi::defaultObject);
  fields("deadObject", &Zindo2Poi::deadObject);
}

void Zindo2Poi::Update() {
  const auto health = GetComponent<HPObject>();
  if (!health) return;
  defaultObject->SetActive(!health->IsDead());
  deadObject->SetActive(health->IsDead());
}

void Zindo2PoiBreaker::Describe(Fields<Zindo2PoiBreaker>& fields) {
  using Self = Zindo2PoiBreaker;
  fields("targetTag", &Self::targetTag);
  fields("spriteRenderer", &Self::spriteRenderer);
  fields("startColor", &Self::startColor);
  fields("endColor", &Self::endColor);
  fields("value", &Self::value);
  fields("hpObject", &Self::hpObject);
  fields("startDef", &Self::startDef);
  fields("endDef", &Self::endDef);
}

void Zindo2PoiBreaker::OnTriggerStay(Collider& other) {
  if (!IsInGame() || !other.HasTag(targetTag)) return;
  // A value of 0.25 soaks fresh paper through in 4 seconds.
  SetDryness(std::max(0.0f, current - value * Time::PhysicsStep()));
}

void Zindo2PoiBreaker::SetDryness(float dryness) {
  current = dryness;
  const float soaked = Clamp01(1 - current);
  spriteRenderer->SetColor(Lerp(startColor, endColor, soaked));
  // At a dryness of 0.25 the paper is 0.75 soaked, so a `mass` going from 1 to 3 stands at 2.5.
  hpObject->GetComponent<HPObject>()->param->mass = Lerp(startDef, endDef, soaked);
}
