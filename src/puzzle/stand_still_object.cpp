/*
 * Holds objects in place until something releases them, and puts them back on a retry.
 * `IsKinematic` guards both switches, so a repeated lock or release changes nothing. A touch that
 * IsReleasedBy accepts starts a short countdown in TouchReleasedObject, which ends in
 * ReleaseRigidbody; StandStillObject adds a colour for each of the two states.
 */
#include "puzzle/stand_still_object.h"

#include "engine/graphics/renderer.h"
#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/question_base.h"
#include "puzzle/rigidbody_2d_util.h"

namespace {

// Counted 2, 1, 0, so the release comes at the third Update after the touch.
constexpr int RELEASE_DELAY = 2;  // frames

}  // namespace

void LockedObject::Start() {
  const Ref<QuestionBase> question = QuestionBase::Current();
  if (!question) return;
  rigidBody = ExtendUtil::GetRigidbody(Object());
  m_StartPosition = Object().Position();
  m_StartAngle = Object().LocalAngle();
  question->RegisterResetDelegate({this, &LockedObject::OnRetry});
}

void LockedObject::OnRetry() {
  // Comes first, as it also stops a moving body, so that no old speed carries it away from the
  // restored place.
  LockRigidbody();
  Object().SetPosition(m_StartPosition);
  Object().SetLocalAngle(m_StartAngle);
  OnResetAction();
}

void LockedObject::ReleaseRigidbody() {
  // A second release must not reach SetIsKinematic, which would stop a body already in motion.
  if (!std::exchange(IsKinematic, false)) return;
  if (!rigidBody) rigidBody = ExtendUtil::GetRigidbody(Object());  // before the first frame
  Rigidbody2DUtil::SetIsKinematic(rigidBody, false);
}

void LockedObject::LockRigidbody() {
  if (!std::exchange(IsKinematic, true)) Rigidbody2DUtil::SetIsKinematic(rigidBody, true);
}

void LockedObject::SetColor(Color color) {
  for (const auto& sprite : ExtendUtil::GetComponentList<SpriteRenderer>(Object())) {
    sprite->SetColor(color);
  }
}

void TouchReleasedObject::OnCollisionEnter(const Collision& collision) {
  if (released || !IsReleasedBy(collision)) return;
  released = true;
  counter = RELEASE_DELAY;
}

void TouchReleasedObject::Update() {
  if (counter != NO_RELEASE && counter-- == 0) ReleaseRigidbody();
}

void TouchReleasedObject::OnResetAction() {
  released = false;
  // Also calls off a countdown in progress, or a touch just before the retry would free the object
  // after it.
  counter = NO_RELEASE;
}

void StandStillObject::Describe(Fields<StandStillObject>& fields) {
  fields("moveColor", &StandStillObject::moveColor);
}

std::vector<Ref<StandStillObject>> StandStillObject::InitAll(std::string_view tag) {
  std::vector<Ref<StandStillObject>> holders;
  for (const Ref<SceneObject>& object : FindAllWithTag(tag)) {
    const auto sprite = object->GetComponentInChildren<SpriteRenderer>();
    // Read before the component is added, because OnCreate paints the sprites yellow and the
    // object's own colour would be lost.
    const Color own_color = sprite ? sprite->GetColor() : Color::White();
    holders.push_back(object->AddComponent<StandStillObject>());
    holders.back()->moveColor = own_color;
  }
  return holders;
}

void StandStillObject::OnCreate() { SetColor(HELD_YELLOW); }

void StandStillObject::Start() {
  LockedObject::Start();
  if (IsKinematic) SetColor(HELD_YELLOW);
}

bool StandStillObject::IsReleasedBy(const Collision& collision) const {
  return collision.OtherBodyObject().HasTag(DRAW_ROOT_TAG);
}

void StandStillObject::ReleaseRigidbody() {
  // Tested before the base call, which clears the flag.
  if (IsKinematic) SetColor(moveColor);
  LockedObject::ReleaseRigidbody();
}

void StandStillObject::LockRigidbody() {
  if (!IsKinematic) SetColor(HELD_YELLOW);
  LockedObject::LockRigidbody();
}

std::vector<Ref<MovableStandStillObject>> MovableStandStillObject::InitAll(std::string_view tag) {
  std::vector<Ref<MovableStandStillObject>> holders;
  // Each call adds a component, so calling this twice for a tag would give its objects two.
  for (const Ref<SceneObject>& object : FindAllWithTag(tag)) {
    holders.push_back(object->AddComponent<MovableStandStillObject>());
  }
  return holders;
}
