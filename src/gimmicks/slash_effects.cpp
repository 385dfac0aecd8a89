/*
 * Plays the battle's effects from pools of scene objects, where an inactive child of the pool's
 * root counts as free. Labels and slashes are taken by TakeFromPool, which adds a copy when none
 * is free, and they switch themselves off when they end. Coin bursts are all made in Init and are
 * switched off by the reset. Coins themselves pass through whatever they hit early on, and undo
 * that when reset.
 */
#include "gimmicks/slash_effects.h"

#include "engine/particles/particle_system.h"
#include "engine/scene/fields.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "puzzle/event_target.h"
#include "puzzle/gimmick_util.h"
#include "puzzle/rigidbody_2d_util.h"

using GimmickUtil::CreateInQuestion;
using GimmickUtil::FirstInactiveChild;

namespace {

constexpr int MIN_DAMAGE = 800;
constexpr int DAMAGE_END = 1500;
constexpr int CRITICAL_FACTOR = 3;
constexpr float CRITICAL_SCALE = 1.3f;
constexpr Color CRITICAL_RED = {1, 0, 0, 1};
constexpr float LABEL_SECONDS = 0.8f;
constexpr Vec3 LABEL_RISE = {0, 1};
constexpr float COIN_FORCE = 700;
constexpr int COIN_GHOST_FRAMES = 10;

// The pool grows to the largest number in use at once and does not shrink. The object comes back
// active but otherwise as its last use left it, so the caller must set all that varies.
Ref<SceneObject> TakeFromPool(Ref<SceneObject> pool, const Asset<Template>& original) {
  const Ref<SceneObject> spare = FirstInactiveChild(*pool);
  const Ref<SceneObject> taken = spare ? spare : Instantiate(original, {pool});
  taken->SetActive(true);
  return taken;
}

// Their tweens end with that.
void SwitchOffChildren(const SceneObject& pool) {
  for (const Ref<SceneObject>& child : pool.Children()) child->SetActive(false);
}

}  // namespace

void SGDamageLabelEffector::Describe(Fields<SGDamageLabelEffector>& fields) {
  fields("label", &SGDamageLabelEffector::label);
  fields("critical", &SGDamageLabelEffector::critical);
  fields("labelAmount", &SGDamageLabelEffector::labelAmount);
}

void SGDamageLabelEffector::OnCreate() {
  mPoolRoot = CreateInQuestion("LebelRoot");
  // Only the size of these bounds is used, as the area around a target over which labels scatter.
  mViewRect = GetComponent<Collider>()->GetShape().Bounds(Object().ToWorld());
}

void SGDamageLabelEffector::Play(const SceneObject& target) {
  for (int i = 0; i < labelAmount; ++i) ShowLabel(target.Position());
}

void SGDamageLabelEffector::ShowLabel(Vec3 center) {
  const Ref<SceneObject> shown = TakeFromPool(mPoolRoot, label);
  const Vec3 position = center + GimmickUtil::RandomPointIn(Rect::Around({}, mViewRect.Size()));
  const bool is_critical = IsCritical();
  const float scale = is_critical ? CRITICAL_SCALE : 1;
  // For show only; the battle's own damage is worked out in SGGameController. Plain values run
  // from 800 to 1499, critical ones from 2400 to 4497.
  const int damage = Random::Range(MIN_DAMAGE, DAMAGE_END) * (is_critical ? CRITICAL_FACTOR : 1);
  // Set for ordinary labels too, since a reused one may still have the critical scale; the same
  // goes for the colour below.
  shown->SetLocalScale({scale, scale, 1});

  const auto text = shown->GetComponent<TextRenderer>();
  text->SetColor(is_critical ? CRITICAL_RED : Color::White());
  text->SetText(std::to_string(damage));

  const auto tween = shown->GetComponent<AnimationNode>();
  tween->AnimatePosition(position, position + LABEL_RISE, LABEL_SECONDS);
  // Switching the label off is what returns it to the pool.
  tween->FadeOut(LABEL_SECONDS, [shown] { shown->SetActive(false); });
}

void SGDamageLabelEffector::ResetAction() { SwitchOffChildren(*mPoolRoot); }

void SGSlashEffect::Describe(Fields<SGSlashEffect>& fields) {
  fields.Message("ResetAction", &SGSlashEffect::ResetAction);
}

void SGSlashEffect::Play(const SceneObject& target) {
  Object().SetPosition(target.Position());
  for (const Ref<Animator>& animator : mAnimators) animator->SetTrigger("Start");
  StartRoutine(AwaitEnd());
}

// Waits in two steps because the animators may still be in "idle" just after the trigger, and a
// wait for "idle" alone would end at once. The first step needs them all in "Slash" in the same
// frame.
Routine SGSlashEffect::AwaitEnd() {
  while (!AreAllIn("Slash")) co_await NextFrame();
  while (!AreAllIn("idle")) co_await NextFrame();
  Object().SetActive(false);
}

// True for an empty list, in which case AwaitEnd switches the effect off without waiting.
bool SGSlashEffect::AreAllIn(std::string_view state) const {
  return std::ranges::all_of(
      mAnimators, [state](Ref<Animator> animator) { return animator->IsInState(state); });
}

void SGSlashEffect::ResetAction() {
  for (const Ref<Animator>& animator : mAnimators) animator->SetTrigger("Reset");
  // Ends AwaitEnd, so that it cannot switch the object off in a later use.
  StopAllRoutines();
}

void SGSlashEffector::Describe(Fields<SGSlashEffector>& fields) {
  fields("effectSource", &SGSlashEffector::effectSource);
  fields.Message("ResetAction", &SGSlashEffector::ResetAction);
}

void SGSlashEffector::OnCreate() { mPoolRoot = CreateInQuestion("EffectRoot"); }

void SGSlashEffector::Play(const SceneObject& target) {
  TakeFromPool(mPoolRoot, effectSource)->GetComponent<SGSlashEffect>()->Play(target);
}

void SGSlashEffector::ResetAction() { SwitchOffChildren(*mPoolRoot); }

void SGCoinEffector::Describe(Fields<SGCoinEffector>& fields) {
  fields("prefab", &SGCoinEffector::prefab);
}

void SGCoinEffector::Init(int amount) {
  mPoolRoot = CreateInQuestion("CoinEffectRoot");
  for (int i = 0; i < amount; ++i) {
    const Ref<SceneObject> burst = Instantiate(prefab, {mPoolRoot});
    burst->SetActive(false);
    for (const Ref<SceneObject>& coin : burst->Children()) {
      // Physics carries the coins away from their burst, so each one's starting pose is kept for
      // the reset. The captures are copies because the callback outlives this loop.
      const auto put_back = [coin, pose = GimmickUtil::LocalPose::Of(*coin)] {
        pose.ApplyTo(*coin);
      };
      GimmickUtil::RegisterReset({coin.Get(), put_back});
    }
  }
  GimmickUtil::RegisterReset({this, [this] { SwitchOffChildren(*mPoolRoot); }});
}

void SGCoinEffector::Play(const SceneObject& target) {
  const Ref<SceneObject> burst = FirstInactiveChild(*mPoolRoot);
  // Unlike the other pools this one does not grow: with no burst free, the enemy simply drops no
  // coins.
  if (!burst) return;
  burst->SetPosition(target.Position());
  burst->SetActive(true);
  for (const Ref<SceneObject>& coin : burst->Children()) {
    if (const auto body = coin->GetComponent<Body>()) {
      Rigidbody2DUtil::SetIsKinematic(body, false);
      // Drives each coin straight out from the burst's centre, equally hard at any distance: an
      // offset of (3, 4) gives a force of (420, 560).
      body->AddForce((coin->Position() - burst->Position()).XY().Normalized() * COIN_FORCE);
    }
    if (const auto sparkle = coin->GetComponent<ParticleSystem>()) sparkle->Play();
  }
}

void SGCoin::Start() {
  if (!GimmickUtil::RegisterReset({this, &SGCoin::ResetAction})) return;
  Object().GetOrAddComponent<EventTarget>()->AddOnHitAction({this, &SGCoin::OnHit});
}

void SGCoin::OnHit(const Collision& collision) {
  // Early hits turn off collisions with the other object and note it for the reset. From
  // COIN_GHOST_FRAMES on, new contacts stay solid.
  if (mCount >= COIN_GHOST_FRAMES) return;
  ExtendUtil::IgnoreChildlenCollisions(collision.OtherBodyObject(), Object());
  mHitted.push_back(collision.OtherBodyObject());
}

void SGCoin::ResetAction() {
  // The exchange empties the list for the next attempt. Objects destroyed in the meantime are
  // skipped; for the rest, `false` turns the collisions back on.
  for (const Ref<SceneObject>& other : std::exchange(mHitted, {})) {
    if (other) ExtendUtil::IgnoreChildlenCollisions(other, Object(), false);
  }
}
