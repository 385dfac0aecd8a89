/*
 * Merges colliding ghosts and judges when one remains. A collision picks the absorber, which
 * starts growing and tells the other to move under its body and shrink the offset to nothing. Both
 * animations run in OnUpdate from the same kind of clock, and the flag that selects them also
 * blocks new merges. The judge sees a merge only through the disabled collider.
 */
#include "gimmicks/zindo_obake.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/gimmick_util.h"
#include "puzzle/rigidbody_2d_util.h"

namespace jp::co::vesko::physics::userzindo5 {

namespace {

constexpr float MERGE_SPEED = 2;  // one of the two must be faster
constexpr float GROWTH_PER_GHOST = 0.2f;

}  // namespace

void ZindoObake::Describe(Fields<ZindoObake>& fields) {
  fields("animationTime", &ZindoObake::animationTime);
}

void ZindoObake::OnStart() {
  body = Body::Owning(Object());
  spriteRenderer = GetComponent<SpriteRenderer>();
  shape = GetComponent<Collider>();
  OnReset();
}

void ZindoObake::OnReset() {
  currentBody = body;
  time = 0;
  evolvedCount = 0;
  animationFlag = AnimationFlag::None;
  // The parent comes first, because the pose applied next is local to it.
  Object().SetParent(body->Object());
  GimmickUtil::LocalPose().ApplyTo(Object());
  shape->SetEnabled(true);
  spriteRenderer->SetEnabled(true);
  Rigidbody2DUtil::SetIsKinematic(body, false);
}

void ZindoObake::PhysicsUpdate() {
  if (currentBody) m_Speed = currentBody->Velocity().Length();
}

void ZindoObake::OnCollisionEnter(const Collision& collision) {
  // Merging sets the flag on both ghosts, so if the partner is told of the same hit as well, it
  // stops here.
  if (!body || animationFlag != AnimationFlag::None || !collision.other->HasTag(Tag())) return;
  const Ref<ZindoObake> other = collision.other->GetComponent<ZindoObake>();
  if (!other) return;
  if (m_Speed <= MERGE_SPEED && other->m_Speed <= MERGE_SPEED) return;

  // Size decides before speed. Of two fresh ghosts at speeds 3 and 1, the one at 1 absorbs; on an
  // exact tie it is the ghost running this code.
  const bool other_wins = other->evolvedCount == evolvedCount ? other->m_Speed < m_Speed
                                                              : other->evolvedCount > evolvedCount;
  if (other_wins) {
    other->Absorb(*this);
  } else {
    Absorb(*other);
  }
}

void ZindoObake::Absorb(ZindoObake& other) {
  // The other ghost counts along with those inside it: 1 held, plus a fresh one, makes 2 and a
  // target scale of 1.4.
  evolvedCount += other.evolvedCount + 1;
  animationFlag = AnimationFlag::Evolve;
  time = 0;
  startScale = Object().LocalScale();
  targetScale = Vec3(1, 1, 1) * (1 + GROWTH_PER_GHOST * static_cast<float>(evolvedCount));
  other.VanishInto(*currentBody);
}

// The ghost's present body is put to rest before the reference moves to the absorber. The start
// pose is read after the change of parent, so that it is in the absorber's space and can run to
// zero there.
void ZindoObake::VanishInto(Body& absorber) {
  currentBody->Sleep();
  Rigidbody2DUtil::SetIsKinematic(currentBody, true);
  currentBody = absorber;
  Object().SetParent(absorber.Object());
  startPosition = Object().LocalPosition();
  startAngle = Object().LocalAngle();
  time = 0;
  for (const auto& collider : ExtendUtil::GetComponentList<Collider>(Object())) {
    collider->SetEnabled(false);
  }
  animationFlag = AnimationFlag::Absorption;
}

void ZindoObake::OnUpdate() {
  const bool is_over = time > animationTime;
  // A time of 0 would divide by zero; it jumps to the end state instead.
  const float progress = animationTime > 0 ? Clamp01(time / animationTime) : 1;
  if (animationFlag == AnimationFlag::Evolve) {
    Object().SetLocalScale(is_over ? targetScale : Lerp(startScale, targetScale, progress));
    if (is_over) animationFlag = AnimationFlag::None;
  } else if (animationFlag == AnimationFlag::Absorption && is_over) {
    // The flag stays at Absorption, which keeps a swallowed ghost from merging until the reset.
    spriteRenderer->SetEnabled(false);
  } else if (animationFlag == AnimationFlag::Absorption) {
    Object().SetLocalAngle(Lerp(startAngle, 0, progress));
    Object().SetLocalPosition(Lerp(startPosition, Vec3(), progress));
  }
  time += Time::DELTA;
}

void ZindoObakeJudge::OnStart() {
  for (const Ref<SceneObject>& ghost : FindAllWithTag(QUEST_ITEM_TAG)) {
    colliderList.push_back(ghost->GetComponentInChildren<Collider>());
  }
  element = CreateQuestionElement();
}

void ZindoObakeJudge::OnUpdate() {
  // Absorption disables a ghost's colliders, so of three ghosts two are left after one merge and
  // one after the next.
  const auto is_left = [](const Ref<Collider>& ghost) { return ghost && ghost->IsEnabled(); };
  element->SetClear(std::ranges::count_if(colliderList, is_left) == 1);
}

}  // namespace jp::co::vesko::physics::userzindo5
