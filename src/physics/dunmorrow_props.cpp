/*
 * Drives four props by contacts and timers: a cannon that a stroke fires, a bomb that turns its
 * own collider into the blast, a gunner that asks for its animation at random times, and a flame
 * that chars what enters it. A contact sets a flag or an entry in a list that bars a second
 * reaction, and a routine, tween or animator plays out the result. OnReset has to undo both, what
 * still runs as well as what was changed, since the same objects serve the next attempt.
 */
#include "physics/dunmorrow_props.h"

#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "physics/behaviour_util.h"
#include "physics/dunmorrow_gacha.h"
#include "physics/explosives.h"
#include "puzzle/rigidbody_2d_util.h"

using namespace jp::co::vesko::physics;

namespace {

// Forces are for each unit of mass.
constexpr float BARREL_LENGTH = 2;
constexpr float SHOT_FORCE = 1200;
constexpr float RECOIL_FORCE = -100;  // and for each unit of the bomb's speed
constexpr float BLAST_FORCE = 200;
constexpr float BLAST_SCALE = 3;
constexpr float BLAST_SECONDS = 0.3f;
constexpr Color BLAST_END_COLOR = {1, 0, 0, 0};
constexpr int MAX_PART_DEPTH = 4;
constexpr Color CHARRED = {0.6f, 0.6f, 0.6f, 1};
constexpr float BURN_SECONDS = 1;

}  // namespace

void DunmorrowCanon::Describe(Fields<DunmorrowCanon>& fields) {
  fields("canonBody", &DunmorrowCanon::canonBody);
  fields("trigger", &DunmorrowCanon::trigger);
  fields("bulletPrefab", &DunmorrowCanon::bulletPrefab);
  fields("coolTime", &DunmorrowCanon::coolTime);
}

void DunmorrowCanon::OnStart() {
  trigger->AddComponent<EventTarget>()->AddOnHitAction(
      EventTarget::CollisionAction(this, &DunmorrowCanon::OnTriggerHit));
}

void DunmorrowCanon::OnTriggerHit(const Collision& collision) {
  const Ref<Body> stroke = Body::Owning(collision.OtherObject());
  if (!stroke || !stroke->HasTag(DRAW_ROOT_TAG) || Contains(mHitted, stroke->InstanceId())) return;
  // Noted before Shoot, so a stroke that lands during the cooldown is spent as well.
  mHitted.push_back(stroke->InstanceId());
  Shoot();
}

void DunmorrowCanon::Shoot() {
  if (mIsCoolTime) return;
  const Ref<SceneObject> bullet = GetBullet();
  // With the body at (3, 1) and an angle of 0, the bullet starts at (5, 1).
  bullet->SetPosition(canonBody->Position().XY() + CalcDirection() * BARREL_LENGTH);
  const auto body = bullet->GetComponent<Body>();
  body->AddForce(CalcDirection() * (SHOT_FORCE * body->Mass()));
  StartRoutine(CoolDown());
}

Routine DunmorrowCanon::CoolDown() {
  mIsCoolTime = true;
  co_await Seconds(coolTime);
  mIsCoolTime = false;
}

// Reuses a bullet that is switched off before it makes a new one. In this class only OnReset
// switches them off, and entries whose bullet is gone are passed over.
Ref<SceneObject> DunmorrowCanon::GetBullet() {
  const auto is_spare = [](const Ref<SceneObject>& each) { return each && !each->IsActive(); };
  const auto spare = std::ranges::find_if(mBullets, is_spare);
  Ref<SceneObject> bullet = spare == mBullets.end() ? nullptr : *spare;
  if (!bullet) {
    bullet = Instantiate(bulletPrefab, {.parent = FindWithTag(QUEST_MAIN_TAG)});
    ExtendUtil::IgnoreChildlenCollisions(bullet, Object());
    mBullets.push_back(bullet);
  }
  bullet->SetActive(true);
  return bullet;
}

void DunmorrowCanon::OnReset() {
  // The routine that would lower mIsCoolTime is stopped here, so the flag has to be cleared by
  // hand or the cannon could not fire again.
  StopAllRoutines();
  mIsCoolTime = false;
  mHitted.clear();
  for (const Ref<SceneObject>& bullet : mBullets) {
    if (bullet) bullet->SetActive(false);
  }
}

void DunmorrowBom::Describe(Fields<DunmorrowBom>& fields) {
  fields("isAll", &DunmorrowBom::isAll);
  fields("triggerTags", &DunmorrowBom::triggerTags);
}

void DunmorrowBom::OnStart() {
  mAnim = Object().GetOrAddComponent<AnimationNode>();
  mColor = mAnim->sprite->GetColor();
  mScale = Object().LocalScale();
}

// Looks at up to four ancestors, the parent first, and stops at the nearest breakable one. A piece
// with a Body of its own counts as loose, so it can still set off a bomb.
bool DunmorrowBom::IsPartsObject(const SceneObject& object) {
  Ref<SceneObject> above = object.Parent();
  for (int depth = 0; above && depth < MAX_PART_DEPTH; ++depth, above = above->Parent()) {
    if (FindRole<IBreakable>(*above)) return !object.GetComponent<Body>();
  }
  return false;
}

bool DunmorrowBom::CanBomb(const Collision& collision) const {
  const SceneObject& other = collision.OtherObject();
  return Body::Owning(other) && (isAll || Contains(triggerTags, other.Tag())) &&
         !IsPartsObject(other) && !other.GetComponent<DunmorrowBom>();
}

void DunmorrowBom::OnCollisionEnter(const Collision& collision) {
  if (!mAnim || mHitted || !CanBomb(collision)) return;
  const Ref<Body> other = Body::Owning(collision.OtherObject());
  // A bomb moving at (3, 0) gives a body of mass 2 a force of (-600, 0), against the bomb's
  // motion.
  other->AddForce(Body::Owning(Object())->Velocity() * (RECOIL_FORCE * other->Mass()));
  Bomb();
}

void DunmorrowBom::OnTriggerEnter(Collider& other) {
  if (!mAnim) return;
  // Comes before the mHitted test, because the blast's contacts arrive after Bomb has set that
  // flag.
  PropagationBreak(other);
  if (mHitted || !other.HasTag(CHECK_TARGET_TAG)) return;
  const Ref<SceneObject> parent = other.Object().Parent();
  if (auto* breakable = parent ? FindRole<IBreakable>(*parent) : nullptr) breakable->Break();
  Bomb();
}

// The y of the push is mirrored, which throws what lies below the bomb into the air.
void DunmorrowBom::PropagationBreak(const Collider& other) {
  const Ref<Body> body = Body::Owning(other.Object());
  if (!body || Contains(mPropgaretedList, body->InstanceId())) return;
  mPropgaretedList.push_back(body->InstanceId());
  // Only the direction counts, not the distance. A body of mass 0.5 straight below lies at -90
  // degrees, which is mirrored to 90, so the force is (0, 100).
  const float angle = (body->Object().Position() - Object().Position()).XY().Angle();
  body->AddForce(Vec2::FromAngle(-angle) * (BLAST_FORCE * body->Mass()));
}

void DunmorrowBom::Bomb() {
  mHitted = true;
  Rigidbody2DUtil::SetIsKinematic(Body::Owning(Object()), true);
  const auto collider = GetComponent<Collider>();
  // The scale is an end value, not a factor: a bomb at 0.5 and one at 1 both swell to 3.
  mAnim->AnimateScale({BLAST_SCALE, BLAST_SCALE, mScale.z}, BLAST_SECONDS);
  mAnim->AnimateColor(BLAST_END_COLOR, BLAST_SECONDS, [collider] { collider->SetEnabled(false); });
  RenewContacts(collider);
  collider->SetTrigger(true);
}

void DunmorrowBom::OnReset() {
  mHitted = false;
  // Comes first, as a tween still running would go on changing the scale and colour restored
  // below.
  mAnim->ClearAnimation();
  Object().SetLocalScale(mScale);
  mAnim->sprite->SetColor(mColor);
  Rigidbody2DUtil::SetIsKinematic(Body::Owning(Object()), false);
  const auto collider = GetComponent<Collider>();
  collider->SetEnabled(true);
  collider->SetTrigger(false);
  mPropgaretedList.clear();
}

void DunmorrowGunner::Describe(Fields<DunmorrowGunner>& fields) {
  fields("targetTag", &DunmorrowGunner::targetTag);
  fields("colliderObject", &DunmorrowGunner::colliderObject);
}

void DunmorrowGunner::OnStart() {
  mAnimator = GetComponent<Animator>();
  colliderObject->AddComponent<EventTarget>()->AddOnHitAction(
      EventTarget::CollisionAction(this, &DunmorrowGunner::OnHit));
  StartRoutine(Shoot());
}

void DunmorrowGunner::OnHit(const Collision& collision) {
  if (collision.other->HasTag(targetTag)) Dead();
}

Routine DunmorrowGunner::Shoot() {
  // The first pause is short, 0.1 to 0.5 seconds, and later ones last 1 to 5. The loop has no end
  // of its own, so OnReset must stop it before starting another.
  for (float pause = Random::Range(0.1f, 0.5f);; pause = Random::Range(1.0f, 5.0f)) {
    co_await Seconds(pause);
    while (mAnimator->State().tag == "state_animate") co_await NextFrame();
    mAnimator->SetTrigger("Start");
  }
}

void DunmorrowGunner::Dead() {
  if (!std::exchange(mIsDead, true)) mAnimator->SetTrigger("Dead");
}

void DunmorrowGunner::OnReset() {
  mIsDead = false;
  mAnimator->ResetTrigger("Start");  // it went on asking while it lay dead
  ResetUnlessIdle(*mAnimator);
  StopAllRoutines();
  StartRoutine(Shoot());
}

void DunmorrowFireEffect::Describe(Fields<DunmorrowFireEffect>& fields) {
  fields("targetTags", &DunmorrowFireEffect::targetTags);
  fields("clearTarget", &DunmorrowFireEffect::clearTarget);
}

void DunmorrowFireEffect::OnStart() {
  mAnimator = Object().Parent()->GetComponentInChildren<Animator>();
  SetBurning(false);
}

void DunmorrowFireEffect::SetBurning(bool burning) {
  mIsFire = burning;
  Rigidbody2DUtil::SetIsKinematic(Object().Parent()->GetComponent<Body>(), burning);
  GetComponent<SpriteRenderer>()->SetEnabled(!burning);
}

void DunmorrowFireEffect::OnTriggerEnter(Collider& other) {
  if (!mAnimator || mIsFire || !Contains(targetTags, other.Tag())) return;
  SetBurning(true);
  mAnimator->SetTrigger("Start");
  Ref<SceneObject> charred = other.Object();
  // Matched by name, so another object of that name is treated as the clear target too. Anything
  // else loses its collider at once, and the sprite to char is looked up from its parent.
  if (!clearTarget || other.Name() != clearTarget->Name()) {
    other.SetEnabled(false);
    charred = charred->Parent()->GetComponentInChildren<SpriteRenderer>()->Object();
  }
  const auto tween = charred->GetOrAddComponent<AnimationNode>();
  m_Burnt.push_back({other, tween, tween->sprite->GetColor()});
  tween->AnimateColor(CHARRED, BURN_SECONDS, {this, &DunmorrowFireEffect::OnBurnt});
}

void DunmorrowFireEffect::OnBurnt() {
  SetBurning(false);
  mAnimator->SetTrigger("Reset");
  // The last entry is the one just charred, because mIsFire kept others out while it burned.
  const Ref<Collider> collider = m_Burnt.back().collider;
  if (!collider) return;
  if (const auto body = Body::Owning(collider->Object())) {
    Rigidbody2DUtil::SetIsKinematic(body, false);
  }
  collider->SetEnabled(false);
}

void DunmorrowFireEffect::OnReset() {
  SetBurning(false);
  ResetUnlessIdle(*mAnimator);
  // The latest first, in case one sprite was charred twice.
  for (; !m_Burnt.empty(); m_Burnt.pop_back()) {
    // If a white sprite was charred twice, the later entry holds the charred grey and the earlier
    // one white, so going backwards ends on white.
    const Burnt& burnt = m_Burnt.back();
    if (burnt.collider) burnt.collider->SetEnabled(true);
    if (!burnt.tween) continue;
    burnt.tween->ClearAnimation();
    burnt.tween->sprite->SetColor(burnt.color);
  }
}
