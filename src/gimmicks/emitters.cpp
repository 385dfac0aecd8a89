/*
 * Feeds objects into the scene over time or on demand. What is made here is remembered: the crowd
 * and the bubbles are switched off and used again, while the last egg and the paint stamps are
 * destroyed on a reset. The stones differ, as they are already in the scene and are only let go.
 */
#include "gimmicks/emitters.h"

#include "engine/graphics/renderer.h"
#include "engine/physics/physics.h"
#include "engine/physics/soft_body_sprite.h"
#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/gimmick_util.h"
#include "puzzle/rigidbody_2d_util.h"

namespace {

constexpr float SPAWN_HEIGHT = 7;
constexpr float SPAWN_REACH = 5.8f;
constexpr float RUN_INNER_EDGE = 3;
// With a crowd of 100, the person at index 40 is exactly at the limit, and index 41 is the first
// that may start a run.
constexpr float SHARE_BEFORE_RUNS = 0.4f;
constexpr int MIN_RUN = 10;
constexpr int RUN_END = 20;
constexpr float BRUSH_PROBE = 0.001f;
constexpr int FORT_GROUPS = 14;

float RandomWholeAngle() { return static_cast<float>(Random::Range(0, 360)); }

// The egg builds its points on its first frame.
Routine PassThroughShell(Ref<SoftBodySprite> egg) {
  while (egg && !egg->Holder()) co_await NextFrame();
  // The loop also ends when the egg is destroyed during the wait, so it is tested again.
  if (egg) ExtendUtil::IgnoreChildlenCollisions(egg->Holder(), FindByName("Egg"));
}

}  // namespace

void ManEmitter::EmissionTraget::Describe(Fields<EmissionTraget>& fields) {
  fields("infoObject", &EmissionTraget::infoObject);
  fields("interval", &EmissionTraget::interval);
}

void ManEmitter::Describe(Fields<ManEmitter>& fields) {
  fields("length", &ManEmitter::length);
  fields("deviationPer", &ManEmitter::deviationPer);
  fields("intervalMin", &ManEmitter::intervalMin);
  fields("intervalMax", &ManEmitter::intervalMax);
  fields("prefab", &ManEmitter::prefab);
}

void ManEmitter::OnStart() {
  const Ref<SceneObject> root = GimmickUtil::CreateInQuestion("ManRoot");
  // The whole crowd is made at once and switched off; Emit only places and wakes its members, also
  // on later tries.
  for (int i = 0; i < length; ++i) {
    mManObjects.emplace_back(Instantiate(prefab, {root}))->SetActive(false);
  }
  StartRoutine(Emit());
}

Routine ManEmitter::Emit() {
  for (mIndex = 0; mIndex < length; ++mIndex) {
    co_await Seconds(Random::Range(intervalMin, intervalMax));
    const Ref<SceneObject> man = mManObjects[mIndex];
    man->SetPosition({DrawSpawnX(), SPAWN_HEIGHT});
    man->SetAngle(RandomWholeAngle());
    man->SetActive(true);
    Rigidbody2DUtil::SetIsKinematic(Body::Owning(*man), false);
  }
}

float ManEmitter::DrawSpawnX() {
  const float anywhere = Random::Range(-SPAWN_REACH, SPAWN_REACH);
  if (static_cast<float>(mIndex) / length > SHARE_BEFORE_RUNS) MaybeStartRun();
  // Zero still counts, so a counter of 10 sends 11 people to this side unless a new draw resets
  // it.
  if (mLeftDeviation >= 0) {
    --mLeftDeviation;
    return Random::Range(RUN_INNER_EDGE, SPAWN_REACH);
  }
  if (mRightDeviation >= 0) {
    --mRightDeviation;
    return Random::Range(-SPAWN_REACH, -RUN_INNER_EDGE);
  }
  return anywhere;
}

void ManEmitter::MaybeStartRun() {
  const int draw = Random::Range(0, 100);
  if (draw >= deviationPer) return;
  // With a deviationPer of 30, draws 0 to 14 start a run on the left, 15 to 29 one on the right,
  // and the rest none.
  int& run = draw < deviationPer / 2 ? mLeftDeviation : mRightDeviation;
  run = Random::Range(MIN_RUN, RUN_END);
}

void ManEmitter::OnReset() {
  for (const Ref<SceneObject>& man : mManObjects) {
    if (!man->IsActiveSelf()) continue;
    Rigidbody2DUtil::SetIsKinematic(Body::Owning(*man), true);
    GimmickUtil::SetTreePresent(man, true);
    man->SetActive(false);
  }
  // The old routine has to end first, as two of them would advance the same mIndex.
  StopAllRoutines();
  StartRoutine(Emit());
}

void EggEmitter::Emit(Vec2 position) {
  mObject = Instantiate(prefab, {FindWithTag(QUEST_MAIN_TAG), position});
  StartRoutine(PassThroughShell(mObject->GetComponent<SoftBodySprite>()));
}

void EggEmitter::OnReset() {
  if (mObject) mObject->Destroy();
}

Ref<SceneObject> BeerBubbleRecyclePool::GetBubble() {
  const auto is_spare = [](Ref<SceneObject> bubble) { return bubble && !bubble->IsActiveSelf(); };
  auto bubble = std::ranges::find_if(m_Bubbles, is_spare);
  if (bubble == m_Bubbles.end()) {
    const auto copy = Instantiate(*m_InstanceRefObj, {.position = Vec3(), .angle = 0.0f});
    copy->SetName("Bubble" + std::to_string(m_Bubbles.size() + 1));
    // Inserting may move the vector's storage, so the iterator is taken from the result.
    bubble = m_Bubbles.insert(bubble, copy);
  }
  (*bubble)->SetActive(true);
  return *bubble;
}

void BeerBubbleRecyclePool::Reset() { GimmickUtil::DestroyAll(m_Bubbles); }

void BeerBubbleRecyclePool::OnTriggerEnter(Collider& other) {
  const Ref<SceneObject> parent = other.Object().Parent();
  // The list holds the parents of the colliders. Switching one off makes it spare for GetBubble.
  if (parent && std::ranges::count(m_Bubbles, parent) > 0) parent->SetActive(false);
}

void Brush::Describe(Fields<Brush>& fields) {
  fields("edge", &Brush::edge);
  fields("mask", &Brush::mask);
  fields("prefab", &Brush::prefab);
}

void Brush::OnUpdate() {
  const Vec3 tip = edge->Object().Position();
  const float radius = edge->GetShape().radius;
  // The cast is so short that it amounts to testing the spot under the tip. A stamp on a layer of
  // `mask` thus blocks the next until the tip has moved off it.
  if (!Physics::CircleCast(tip.XY(), radius, {0, -1}, BRUSH_PROBE, mask).empty()) return;
  const Ref<SceneObject> stamp = Instantiate(prefab, {Object(), tip, RandomWholeAngle()});
  stamp->SetActive(true);
  objectBuffer.push_back(stamp);
}

void Brush::OnReset() { GimmickUtil::DestroyAll(objectBuffer); }

void FortController::Describe(Fields<FortController>& fields) {
  fields("interval", &FortController::interval);
}

Routine FortController::ReleaseGroups() {
  for (int number = 1; number <= FORT_GROUPS; ++number) {
    for (const Ref<SceneObject>& stone : FindByName("B" + std::to_string(number))->Children()) {
      if (const auto body = Body::Owning(*stone)) Rigidbody2DUtil::SetIsKinematic(body, false);
    }
    // With an interval of 2, "B1" is let go at once and "B14" 26 seconds later.
    co_await Seconds(interval);
  }
}
