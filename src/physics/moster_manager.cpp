/*
 * Runs a monster's attacks and pauses as a looping list of states. The manager activates an
 * attack's object, whose OnEnable clears the flags of the last run; animation messages and the
 * attack's own Update then carry it on until isDone is set. The manager then hides the object and
 * takes the next state on its following update. Once the monster is dead the manager deactivates
 * its own object, and a reset brings it back.
 */
#include "physics/moster_manager.h"

#include <limits>

#include "engine/animation/animator.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"

namespace jp::co::vesko::physics {

namespace {

constexpr float BEAM_END_ANGLE = 90;
constexpr float RING_END_X = -7;

// Play is called only when the effect is not emitting, so calling this every frame moves a running
// effect without restarting it.
void PlayAt(ParticleSystem& effect, Vec2 point) {
  if (!effect.IsEmitting()) effect.Play();
  effect.Object().SetPosition(point);
}

}  // namespace

void MonsterBeam::Describe(Fields<MonsterBeam>& fields) {
  using Self = MonsterBeam;
  fields("start", &Self::start);
  fields("speed", &Self::speed);
  fields("mainParticle", &Self::mainParticle);
  fields("hitEffectNormal", &Self::hitEffectNormal);
  fields("hitEffectFire", &Self::hitEffectFire);
  fields("targetTag", &Self::targetTag);
  fields("fireCollider", &Self::fireCollider);
  fields("hitBox", &Self::hitBox);
  fields.Message("OnEmit", &Self::OnEmit);
  fields.Message("OnFinish", &Self::OnFinish);
  fields.Message("OnFireFinished", &Self::OnFireFinished);
  fields.Message("Stop", &Self::Stop);
}

void MonsterBeam::OnEnable() {
  isEmitted = isDone = isFinish = isFireFinished = false;
  Object().SetAngle(start);
  GetComponent<Animator>()->Play("Anim");
  SetHitEffectsActive(true);
  if (!hitBox) hitBox = Object().GetComponentInChildren<Collider>(Include::Inactive);
}

void MonsterBeam::Update() {
  // The hit box goes off as soon as the sweep ends, while the "End" animation is still running;
  // the attack counts as done only when OnFinish arrives.
  hitBox->SetEnabled(!isFinish);
  if (isFinish) return;
  UpdateHitEffects();
  if (!isEmitted) return;
  // The sweep ends below 90 degrees, so a start above that needs a negative speed.z: from 120 at
  // -30 it takes about one second.
  Object().SetAngle(Object().Angle() + speed.z * Time::DELTA);
  if (Object().Angle() >= BEAM_END_ANGLE) return;
  isFinish = true;
  GetComponent<Animator>()->Play("End");
}

void MonsterBeam::UpdateHitEffects() {
  const std::vector<CastHit> hits = Physics::RayCast(Object().Position().XY(), Object().Up(),
                                                     std::numeric_limits<float>::infinity());
  const auto hit = std::ranges::find_if(
      hits, [this](const CastHit& each) { return each.collider->HasTag(targetTag); });
  // While sweeping, a hit shows the normal effect and turns the fire collider off. Before the
  // sweep it shows the fire effect, until OnFireFinished. In the remaining cases both effects
  // stop.
  if (hit != hits.end() && isEmitted) {
    PlayAt(*hitEffectNormal, hit->point);
    if (fireCollider) fireCollider->SetEnabled(false);
  } else if (hit != hits.end() && !isFireFinished) {
    PlayAt(*hitEffectFire, hit->point);
  } else {
    hitEffectNormal->Stop();
    hitEffectFire->Stop();
  }
}

void MonsterBeam::OnFireFinished() {
  isFireFinished = true;
  hitEffectFire->Stop();
}

void MonsterBeam::Stop() {
  if (mainParticle) mainParticle->Stop();
  SetHitEffectsActive(false);
}

void MonsterBeam::SetHitEffectsActive(bool active) {
  hitEffectNormal->Object().SetActive(active);
  hitEffectFire->Object().SetActive(active);
}

void MonsterRing::Describe(Fields<MonsterRing>& fields) {
  fields("speed", &MonsterRing::speed);
  fields.Message("OnEmit", &MonsterRing::OnEmit);
}

void MonsterRing::OnEnable() {
  isEmitted = isDone = false;
  Object().SetLocalPosition({});
}

void MonsterRing::Update() {
  if (!isEmitted) return;
  // The speed is turned from the ring's own axes into the world's: (2, 0) at an angle of 180 moves
  // it left by 2 units a second.
  const Vec2 step = speed.XY().Rotated(Object().Angle()) * Time::DELTA;
  Object().SetPosition(Object().Position() + step);
  if (Object().Position().x < RING_END_X) isDone = true;
}

void MosterManager::Describe(Fields<MosterManager>& fields) {
  fields("beam", &MosterManager::beam);
  fields("ring", &MosterManager::ring);
  fields("interval", &MosterManager::interval);
  fields("stateList", &MosterManager::stateList);
  fields("monster", &MosterManager::monster);
}

template <class Attack>
void MosterManager::RunAttack(Attack& attack) {
  // Called on each update of the state. The object is hidden when done, so the same attack listed
  // twice in a row is activated afresh and starts over.
  attack.Object().SetActive(true);
  if (!attack.isDone) return;
  attack.Object().SetActive(false);
  toNext = true;
}

void MosterManager::OnUpdate() {
  if (monster->GetComponent<HPObject>()->IsDead()) {
    isDead = true;
    Object().SetActive(false);
    return;
  }
  if (toNext) BeginNextState();
  if (currentState == State::Beam) RunAttack(*beam);
  if (currentState == State::Ring) RunAttack(*ring);
  if (currentState == State::Interval) {
    time += Time::DELTA;
    // BeginNextState has set the time to zero, so the pause is measured from the start of this
    // state.
    toNext = time > interval;
  }
}

void MosterManager::BeginNextState() {
  toNext = false;
  if (stateList.empty()) return;
  // Wraps after the last state: with three states an index of 3 becomes 0. The empty list is ruled
  // out above, as the remainder by zero is undefined.
  index %= stateList.size();
  currentState = stateList[index++];
  time = 0;
}

void MosterManager::OnReset() {
  index = 0;
  toNext = true;
  time = 0;
  currentState = State::Start;
  if (beam) {
    beam->Reset();
    beam->Object().SetActive(false);
  }
  if (ring) ring->Object().SetActive(false);
  // Reactivates the object only if the monster's death had hidden it here.
  if (std::exchange(isDead, false)) Object().SetActive(true);
}

}  // namespace jp::co::vesko::physics
