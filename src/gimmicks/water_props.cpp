/*
 * Answers bodies and particles that reach water with splashes, swapped physical properties and a
 * rising level. The two trigger components each keep a list keyed by body, because one body can
 * enter with several colliders; entering adds to it and leaving removes from it. The level
 * component gathers particle messages between updates and turns them into a position in its own
 * update.
 */
#include "gimmicks/water_props.h"

#include "engine/scene/fields.h"
#include "engine/scene/template.h"

namespace {

constexpr float MIN_SPLASH_SPEED = 3.5f;

}  // namespace

void WaterEffect::Describe(Fields<WaterEffect>& fields) {
  fields("effectRoot", &WaterEffect::effectRoot);
  fields("particleBase", &WaterEffect::particleBase);
}

void WaterEffect::OnTriggerEnter(Collider& other) {
  const Ref<Body> body = Body::Owning(other.Object());
  if (!body || std::ranges::count(hittedList, body) > 0) return;
  // Listed before the speed test, so a body that slips in slowly makes no late splash when another
  // of its colliders enters; it has to leave first.
  hittedList.push_back(body);
  if (body->Velocity().Length() < MIN_SPLASH_SPEED) return;

  ParticleSystem& splash = IdleSplash();
  splash.Object().SetPosition({other.Object().Position().x, particleBase->Position().y});
  splash.Object().SetAngle(particleBase->Angle());
  splash.Play();
}

void WaterEffect::OnTriggerExit(Collider& other) {
  std::erase(hittedList, Body::Owning(other.Object()));
}

// Grows the pool only when every instance is still playing, so its size settles at the largest
// number of overlapping splashes.
ParticleSystem& WaterEffect::IdleSplash() {
  for (const Ref<ParticleSystem>& splash : particleList) {
    if (!splash->IsPlaying()) return *splash;
  }
  const Ref<SceneObject> copy = Instantiate(*particleBase, {effectRoot});
  copy->SetActive(true);
  return *particleList.emplace_back(copy->GetComponent<ParticleSystem>());
}

// The instances stay in the pool for the next attempt; only their particles go.
void WaterEffect::OnReset() {
  hittedList.clear();
  for (const Ref<ParticleSystem>& splash : particleList) {
    splash->Stop();
    splash->Clear();
  }
}

void WaterArea::ControlledProperties::Describe(Fields<ControlledProperties>& fields) {
  fields("drag", &ControlledProperties::drag);
  fields("anglerDrag", &ControlledProperties::anglerDrag);
  fields("gravityScale", &ControlledProperties::gravityScale);
}

WaterArea::ControlledProperties WaterArea::ControlledProperties::Of(const Body& body) {
  return {body.Drag(), body.AngularDrag(), body.GravityScale()};
}

void WaterArea::ControlledProperties::ApplyTo(Body& body) const {
  body.SetDrag(drag);
  body.SetAngularDrag(anglerDrag);
  body.SetGravityScale(gravityScale);
}

void WaterArea::OnTriggerEnter(Collider& other) {
  // Bodies destroyed inside the water may never report an exit, so their entries are dropped here.
  std::erase_if(queue, [](const Guest& guest) { return !guest.body; });
  const Ref<Body> body = Body::Owning(other.Object());
  // A second entry would save the water's own values as the body's, and leaving would then restore
  // those.
  if (!body || std::ranges::count(queue, body, &Guest::body) > 0) return;
  queue.push_back({body, ControlledProperties::Of(*body)});
  properties.ApplyTo(*body);
}

void WaterArea::OnTriggerExit(Collider& other) {
  const Ref<Body> body = Body::Owning(other.Object());
  const auto guest = std::ranges::find(queue, body, &Guest::body);
  // The null check matters: an empty reference could match the entry of a destroyed body.
  if (!body || guest == queue.end()) return;
  guest->own.ApplyTo(*body);
  queue.erase(guest);
}

void WaterAreaOnParticleCollision::Describe(Fields<WaterAreaOnParticleCollision>& fields) {
  using Self = WaterAreaOnParticleCollision;
  fields("target", &Self::target);
  fields("surface", &Self::surface);
  fields("contents", &Self::contents);
  fields("value", &Self::value);
  fields("atten", &Self::atten);
  fields.Message(ParticleSystem::COLLISION_MESSAGE, &Self::OnParticleCollision);
}

void WaterAreaOnParticleCollision::OnParticleCollision() {
  // Added per message: with a value of 0.5 and a step of 0.02, each adds 0.01.
  contents = std::min(1.0f, contents + value * Time::DELTA);
  isCollisioned = true;
}

void WaterAreaOnParticleCollision::OnUpdate() {
  target->SetPosition(Lerp(position, surface, Clamp01(contents)));
  // Drains only if no hit came since the last update; the flag is then cleared for the next round.
  if (!isCollisioned) contents = std::max(0.0f, contents - atten * Time::DELTA);
  isCollisioned = false;
}

void WaterAreaOnParticleCollision::OnReset() {
  target->SetPosition(position);
  contents = 0;
  isCollisioned = false;
}
