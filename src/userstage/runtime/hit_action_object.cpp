/*
 * Lets a part wait for a contact, act on it once and then drop this component. Creation tints the
 * part and sets how its body is held; the collision and trigger callbacks both end in
 * CheckHitAction, which filters the contact and starts the routine. A frame later that runs one of
 * three actions, each of which disarms the part before its lasting effect. An explosion also puts
 * an ExplodeCollision on each collider, and those do the pushing while the part grows and fades.
 */
#include "userstage/runtime/hit_action_object.h"

#include "puzzle/vocabulary.h"
#include "userstage/runtime/craft_rigidbody_util.h"
#include "userstage/runtime/elastic_cord_object.h"
#include "userstage/runtime/goal_manager.h"
#include "userstage/runtime/physics_parts.h"
#include "userstage/runtime/physics_personal_manager.h"

namespace jp::co::vesko::physics::craft {
namespace {

using namespace define::Tag;
using define::HIT_ACTION_TYPE;
using define::HIT_OBJECT_TYPE;
using define::MOVE_TYPE;

constexpr float SCALE_SECONDS = 0.1f;
constexpr float BLAST_SECONDS_A_SIZE = 0.05f;
constexpr float FORCE_A_POWER = 100;

Color ColorOf(HIT_ACTION_TYPE action) {
  switch (action) {
    case HIT_ACTION_TYPE::KINEMATIC:
      return HELD_YELLOW;
    case HIT_ACTION_TYPE::SCALE:
      return {0, 1, 1, 1};
    case HIT_ACTION_TYPE::EXPLOSION:
      return {1, 0.5f, 0, 1};
  }
  return Color::White();
}

// Areas and texts keep their own colours in an armed group.
bool KeepsItsColor(const PhysicsParts& part) {
  return part.HasTag(TAG_CLEAR_RANGE) || part.HasTag(TAG_NOT_DRAW) ||
         part.HasTag(TAG_TEXT_OBJECT) || part.HasTag(TAG_AREA_EFFECTER) ||
         part.HasTag(TAG_POINT_EFFECTER);
}

// A group acts through its members.
std::vector<Ref<PhysicsParts>> PartsOf(const SceneObject& holder) {
  if (holder.HasTag(TAG_GROUP)) return holder.GetComponentsInChildren<PhysicsParts>();
  return holder.GetComponents<PhysicsParts>();
}

}  // namespace

int HitActionObject::ExplosionPower() const {
  // HitValue depends on the action: an explosion packs its power and scale into it, while a change
  // of size reads it as a percentage. So it is decoded for an explosion only.
  return IsExplode() ? ExplodeData::Decode(m_HitActionData.HitValue).Power : 0;
}

void HitActionObject::OnCreate() {
  for (const auto part : PartsOf(Object())) {
    if (IsUse() && !(HasTag(TAG_GROUP) && KeepsItsColor(*part))) {
      part->Tint(ColorOf(m_HitActionData.HitActionType));
    }
  }
  // Only a member stays like this: any other part is about to get its own settings.
  if (const Ref<Body> body = GetComponent<Body>()) {
    CraftRigidbodyUtil::SetIsKinematic(body, m_HitActionData.MoveType != MOVE_TYPE::MOVE);
    body->SetGravityScale(0);
  }
}

void HitActionObject::OnCollisionEnter(const Collision& collision) {
  // An area is met through triggers, so a part that waits for one ignores solid contacts.
  if (m_HitActionData.HitObjectType == HIT_OBJECT_TYPE::AREA) return;
  CheckHitAction(collision.OtherBodyObject());
}

// Works on stays as well as enters, because CheckHitAction refuses contacts before play begins; an
// overlap from the start is then still noticed.
void HitActionObject::OnTriggerStay(Collider& other) {
  const HIT_OBJECT_TYPE wanted = m_HitActionData.HitObjectType;
  if (wanted != HIT_OBJECT_TYPE::ALL && wanted != HIT_OBJECT_TYPE::AREA) return;
  // The tag and the PhysicsParts are on the holder, and the collider's object is below it.
  if (const Ref<SceneObject> holder = other.Object().Parent()) CheckHitAction(*holder);
}

// Strokes come first, since they have no PhysicsParts and would fail the next test. An area is
// settled before the other parts, so waiting for PARTS never accepts one. A part with none of the
// tags listed here, such as a text, does not qualify even for ALL.
bool HitActionObject::Qualifies(const SceneObject& object) const {
  const auto wants = [this](HIT_OBJECT_TYPE kind) {
    return m_HitActionData.HitObjectType == kind ||
           m_HitActionData.HitObjectType == HIT_OBJECT_TYPE::ALL;
  };
  if (object.HasTag(TAG_DRAW_SPHERE) || object.HasTag(TAG_DRAW_ROOT)) {
    return wants(HIT_OBJECT_TYPE::DRAW);
  }
  if (!object.GetComponent<PhysicsParts>()) return false;
  if (object.HasTag(TAG_CLEAR_RANGE)) return wants(HIT_OBJECT_TYPE::AREA);
  return wants(HIT_OBJECT_TYPE::PARTS) &&
         (object.HasTag(TAG_PARTS) || object.HasTag(TAG_CLEAR_TARGET) || object.HasTag(TAG_GROUP));
}

void HitActionObject::CheckHitAction(const SceneObject& object) {
  if (m_IsAction || !IsUse() || !CraftStateManager::IsPhysics() || !Qualifies(object)) return;
  // Set at once and not in the routine's action, as more contacts can come before the next frame
  // and each would start a routine.
  m_IsAction = true;
  StartRoutine(ActionWait());
}

Routine HitActionObject::ActionWait() {
  // The actions change bodies and colliders, so they wait until the contact callback is over.
  co_await NextFrame();
  switch (m_HitActionData.HitActionType) {
    case HIT_ACTION_TYPE::KINEMATIC:
      SetKinematic();
      break;
    case HIT_ACTION_TYPE::SCALE:
      co_await SetScale();
      break;
    case HIT_ACTION_TYPE::EXPLOSION:
      co_await SetExplosion();
      break;
    default:
      co_return;
  }
  // SetScale and SetExplosion run on this component over several frames, so it must not go before
  // they have ended.
  Destroy();
}

// From here on IsUse is false, though the component stays until its action is over.
void HitActionObject::Disarm() {
  m_HitActionData.IsUse = false;
  for (const auto part : PartsOf(Object())) part->ChangeColor();
}

void HitActionObject::MakeDynamic() {
  if (const Ref<Body> body = GetComponent<Body>()) CraftRigidbodyUtil::SetIsKinematic(body, false);
}

// In spite of its name, this ends the kinematic state: the part starts to move. The cords are told
// afterwards, as they expect a body that already moves.
void HitActionObject::SetKinematic() {
  MakeDynamic();
  Disarm();
  if (HasTag(TAG_CLEAR_TARGET)) GoalManager::StartClearCheck();
  for (const auto cord : Object().GetComponentsInChildren<ElasticCordObject>())
    cord->RenewalExtend();
}

Routine HitActionObject::SetScale() {
  if (m_HitActionData.MoveType == MOVE_TYPE::AFTER_MOVE) MakeDynamic();
  Disarm();
  // It may have been in the goal area all along, and only now counts.
  if (HasTag(TAG_CLEAR_TARGET)) GoalManager::StartClearCheck();

  const Vec2 from = Object().LocalScale().XY();
  // A percentage of the present size: 150 turns a scale of 2 into 3.
  const Vec2 to = from * (m_HitActionData.HitValue / 100.0f);
  for (float elapsed = 0; elapsed < SCALE_SECONDS; elapsed += Time::DELTA) {
    Object().SetLocalScale({Lerp(from, to, elapsed / SCALE_SECONDS), 1});
    co_await NextFrame();
  }
  // The loop ends before its progress gets to 1, so the exact size is set here.
  Object().SetLocalScale({to, 1});
}

Routine HitActionObject::SetExplosion() {
  MakeDynamic();
  Disarm();
  // What blows up is a target no more. A group is still one, and stays until it has blown.
  for (const auto part : PartsOf(Object())) part->Object().SetTag(TAG_PARTS);

  const ExplodeData blast = ExplodeData::Decode(m_HitActionData.HitValue);
  const auto colliders = Object().GetComponentsInChildren<Collider>();
  for (const auto collider : colliders) {
    collider->SetTrigger(true);
    collider->SetEnabled(false);  // so that what it already touches enters anew
    // A power of 3 becomes 300 for each unit of mass. Added while the collider is off, so that the
    // enters caused by switching it on reach this component.
    collider->Object().AddComponent<ExplodeCollision>(blast.Power * FORCE_A_POWER);
    collider->SetEnabled(true);
  }

  const auto sprites = Object().GetComponentsInChildren<SpriteRenderer>();
  // A bigger blast takes longer: a scale of 6 lasts 0.3 seconds.
  const float duration = blast.Scale * BLAST_SECONDS_A_SIZE;
  const Vec3 from = Object().LocalScale();
  for (float elapsed = 0; elapsed < duration; elapsed += Time::DELTA) {
    const float progress = elapsed / duration;
    for (const auto sprite : sprites) {
      // The list was made before the first frame of the blast, and a sprite may have gone since.
      if (sprite) sprite->SetColor(sprite->GetColor().WithAlpha(1 - progress));
    }
    Object().SetLocalScale(Lerp(from, from * blast.Scale, progress));
    co_await NextFrame();
  }

  // Ends the blast, as nothing can enter these colliders any more. Both lists are fetched anew,
  // and the sprites are switched off because the fade stops just short of zero.
  for (const auto collider : Object().GetComponentsInChildren<Collider>()) {
    collider->Object().SetActive(false);
  }
  for (const auto sprite : Object().GetComponentsInChildren<SpriteRenderer>()) {
    sprite->SetEnabled(false);
  }
}

void ExplodeCollision::OnTriggerEnter(Collider& other) {
  const Ref<Body> body = Body::Owning(other.Object());
  if (!body) return;
  const Vec2 away = (other.Object().Position() - Object().Position()).XY();
  // Only the direction counts, not the distance. Multiplying by the mass gives light and heavy
  // bodies the same acceleration: with a power of 300, a mass of 2 gets a force of 600.
  body->AddForce(Vec2::FromAngle(away.Angle()) * (m_Power * body->Mass()));
}

}  // namespace jp::co::vesko::physics::craft
