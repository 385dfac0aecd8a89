/*
 * Fires missiles at a fixed interval and reuses them through a pool, and lets a hit retire a
 * bullet or knock out a gun. The emitter shares its settings with its missiles, which steer
 * themselves and count their own flight time. A missile only reports that it is spent; the
 * emitter's next Update takes it out of flight and pools it.
 */
#include "physics/missile_emitter.h"

#include "engine/scene/fields.h"
#include "physics/behaviour_util.h"
#include "physics/hp_gimmicks.h"

namespace jp::co::vesko::physics {

void MissileEmitData::Describe(Fields<MissileEmitData>& fields) {
  using Self = MissileEmitData;
  fields("root", &Self::root);
  fields("interval", &Self::interval);
  fields("velocity", &Self::velocity);
  fields("isHoming", &Self::isHoming);
  fields("targetTag", &Self::targetTag);
  fields("prefab", &Self::prefab);
  fields("duration", &Self::duration);
  fields("mass", &Self::mass);
  fields("gravityScale", &Self::gravityScale);
}

// Runs for each shot, so a pooled missile loses its old flight time and mark. The settings are
// stored first because both calls below read them.
void Missile::Init(std::shared_ptr<const MissileEmitData> settings) {
  data = std::move(settings);
  time = 0;
  markDisable = false;
  InitRigidbody();
  InitTarget();
}

void Missile::InitRigidbody() {
  self = GetComponent<Body>();
  self->SetMass(data->mass);
  self->SetGravityScale(data->gravityScale);
}

void Missile::InitTarget() { target = data->isHoming ? FindWithTag(data->targetTag) : nullptr; }

void Missile::Update() {
  if (!data) return;
  // Flight is along the object's up, which is a quarter turn ahead of its angle: a target straight
  // to the right has direction 0, so the object turns to -90.
  if (target) Object().SetAngle((target->Position() - Object().Position()).XY().Angle() - 90);
  self->SetVelocity(Object().Up() * data->velocity);
  time += Time::DELTA;
}

void MissileEmitter::Update() {
  // The count starts at zero, so the first shot, also after a reset, comes only after a full
  // interval.
  if (time >= data->interval) {
    time = 0;
    Emit();
  }
  // The predicate does the pooling as well; erase_if calls it once for each element, so a missile
  // is pooled once. Destroyed missiles are just dropped.
  std::erase_if(missileList, [this](const Ref<Missile>& missile) {
    if (missile && missile->IsDisabled()) ToPool(missile->Object());
    return !missile || missile->IsDisabled();
  });
  time += Time::DELTA;
}

Ref<SceneObject> MissileEmitter::GetInstance() {
  // Pooled objects may have been destroyed meanwhile; those are discarded until a live one turns
  // up or the pool is empty.
  while (!pool.empty()) {
    const Ref<SceneObject> spent = pool.front();
    pool.erase(pool.begin());
    if (spent) return spent;
  }
  return Instantiate(data->prefab);
}

void MissileEmitter::Emit() {
  const Ref<SceneObject> object = GetInstance();
  object->SetParent(data->root ? data->root : FindWithTag(QUEST_MAIN_TAG));
  object->SetPosition(Object().Position());
  object->SetAngle(Object().Angle());
  // A pooled missile is placed and turned while still inactive, so it does not show up where it
  // was last spent.
  object->SetActive(true);
  const auto missile = object->GetComponent<Missile>();
  missile->Init(data);
  missileList.push_back(missile);
}

void MissileEmitter::ToPool(SceneObject& missile) {
  missile.SetActive(false);
  missile.SetParent(Object());
  pool.push_back(missile);
}

void MissileEmitter::OnReset() {
  for (const Ref<Missile>& missile : std::exchange(missileList, {})) {
    if (missile) ToPool(missile->Object());
  }
  time = 0;
}

}  // namespace jp::co::vesko::physics

using namespace jp::co::vesko::physics;

void Bullet::Start() {
  Object().GetComponentInChildren<DamageCollision>()->onDamage.Add({this, &Bullet::OnHit});
}

void DisableOnCollision::Describe(Fields<DisableOnCollision>& fields) {
  fields("particle", &DisableOnCollision::particle);
  fields("targetTag", &DisableOnCollision::targetTag);
}

// The emitter comes from a bridge, so it may not be there at first.
void DisableOnCollision::Update() {
  // Returning once the emitter is known also keeps the reset from being registered twice.
  if (emitter || !ExtendUtil::IsInGame()) return;
  emitter = GetComponent<MissileEmitter>();
  if (emitter) GimmickUtil::RegisterReset({this, &DisableOnCollision::OnReset});
}

void DisableOnCollision::OnCollisionEnter(const Collision& collision) {
  // A gun already knocked out has its emitter disabled, so further hits make no second effect.
  if (!emitter || !emitter->IsEnabled() || !collision.other->HasTag(targetTag)) return;
  SetWorking(false);
  if (!particle) return;
  effect = Instantiate(
      particle, {.parent = QuestionBase::Current()->Object(), .position = Object().Position()});
  effect->SetActive(true);
}

void DisableOnCollision::OnReset() {
  SetWorking(true);
  Discard(effect);
}

void DisableOnCollision::SetWorking(bool working) {
  emitter->SetEnabled(working);
  ExtendUtil::SetObjectActive(Object(), working);
}
