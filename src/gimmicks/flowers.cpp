/*
 * Blooms a flower after a short random delay when its trigger is entered, and by chance wakes a
 * monster as well. The factory creates the monsters, keeps them for removal, and gives each a
 * collision component, which throws strokes while the animator is not idle. A reset hides the
 * flower and destroys the monsters.
 */
#include "gimmicks/flowers.h"

#include "engine/animation/animator.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/gimmick_util.h"

namespace {

constexpr float MIN_BLOOM_DELAY = 0.1f;
constexpr float MAX_BLOOM_DELAY = 0.5f;
constexpr float MONSTER_OFFSET_X = -1;
constexpr float MONSTER_HEIGHT = -5;
constexpr float THROW_FORCE = 500;  // for each kilogram
constexpr char START_KEY[] = "IsStart";

template <class T>
Ref<T> FirstIn(const SceneObject& object) {
  return object.GetComponentInChildren<T>(Include::Inactive);
}

}  // namespace

void FlowerController::Describe(Fields<FlowerController>& fields) {
  fields("monsterPer", &FlowerController::monsterPer);
  fields("monsterIndex", &FlowerController::monsterIndex);
  fields("scale", &FlowerController::scale);
}

void FlowerController::OnTriggerEnter(Collider& other) {
  // mIsAnimate stays set until OnReset, so a flower blooms once a try.
  if (!IsInGame() || mIsAnimate || !other.HasTag(CHECK_TARGET_TAG)) return;
  mIsAnimate = true;
  StartRoutine(Bloom());
  if (Random::Range(0, 100) < monsterPer) WakeMonster();
}

Routine FlowerController::Bloom() {
  co_await Seconds(Random::Range(MIN_BLOOM_DELAY, MAX_BLOOM_DELAY));
  SetFlowerShown(true);
  FirstIn<Animator>(Object())->SetBool(START_KEY, true);
}

void FlowerController::SetFlowerShown(bool shown) {
  FirstIn<SpriteRenderer>(Object())->SetEnabled(shown);
  for (const Ref<Collider>& collider : ExtendUtil::GetComponentList<Collider>(Object())) {
    // Other shapes are passed over, so a round or box trigger beside this component stays on. Only
    // the first polygon is switched.
    if (collider->GetShape().kind != Shape::Kind::Polygon) continue;
    collider->SetEnabled(shown);
    break;
  }
}

void FlowerController::WakeMonster() {
  const Ref<SceneObject> monster = MonsterFlowerFactory::Instance()->Create(monsterIndex);
  // A flower at x = 3 gets its monster at x = 2, whatever its own height.
  monster->SetPosition({Object().Position().x + MONSTER_OFFSET_X, MONSTER_HEIGHT});
  monster->SetLocalScale(scale);
  FirstIn<SpriteRenderer>(*monster)->SetEnabled(true);
  FirstIn<Collider>(*monster)->SetEnabled(true);
  FirstIn<Animator>(*monster)->SetBool(START_KEY, true);
}

void FlowerController::OnReset() {
  mIsAnimate = false;
  // A bloom still waiting out its delay would show the flower again after the reset.
  StopAllRoutines();
  SetFlowerShown(false);
  GimmickUtil::Rewind(*FirstIn<Animator>(Object()));
  GimmickUtil::RenewContacts(*GetComponent<Collider>());
  // The factory is shared, so one flower's reset takes away the monsters of the others too.
  if (const auto factory = MonsterFlowerFactory::Instance()) factory->Reset();
}

void MonsterFlowerFactory::Describe(Fields<MonsterFlowerFactory>& fields) {
  fields("prefabs", &MonsterFlowerFactory::prefabs);
}

Ref<SceneObject> MonsterFlowerFactory::Create(int index) {
  const Ref<SceneObject> monster = Instantiate(prefabs.at(index), {FindWithTag(QUEST_MAIN_TAG)});
  // Placed where the collider is, to receive its collisions; `flower` points back to the root,
  // from which the animator is found.
  FirstIn<Collider>(*monster)->Object().AddComponent<FlowerCollisionController>()->flower = monster;
  return mObjectList.emplace_back(monster);
}

void MonsterFlowerFactory::Reset() { GimmickUtil::DestroyAll(mObjectList); }

void FlowerCollisionController::OnCollisionEnter(const Collision& collision) {
  SceneObject& other = collision.OtherBodyObject();
  if (std::ranges::count(mList, other.InstanceId()) > 0) return;
  // Noted before the tests below, so a stroke that first touches an idle monster is not thrown by
  // later touches either, until a reset.
  mList.push_back(other.InstanceId());

  SceneObject& thrower = flower ? *flower : Object();
  if (!other.HasTag(DRAW_ROOT_TAG) || FirstIn<Animator>(thrower)->State().tag == "state_idle")
    return;
  // A stroke of 2 kilograms gets a force of 1000.
  collision.other_body->AddForce({0, THROW_FORCE * collision.other_body->Mass()});
  ExtendUtil::IgnoreChildlenCollisions(thrower, other);
}
