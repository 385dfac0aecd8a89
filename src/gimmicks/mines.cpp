/*
 * Throws bodies with forces scaled by their mass, and undoes the side effects on a reset. The mine
 * aims away from its own position and remembers the ids of what it has met, so that a repeated
 * contact does nothing. The bomb pushes bodies at random, frees the kinematic ones and hides the
 * field's borders; its reset needs the list of freed bodies to make them kinematic again.
 */
#include "gimmicks/mines.h"

#include "engine/animation/animator.h"
#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"

namespace {

constexpr char START_TRIGGER[] = "StartAnim";
constexpr char RESET_TRIGGER[] = "IsReset";

}  // namespace

void MineObject::Describe(Fields<MineObject>& fields) { fields("power", &MineObject::power); }

void MineObject::Play() {
  mIsAnimating = true;
  const auto animator = GetComponent<Animator>();
  // A reset trigger still pending could otherwise send the animation back at once.
  animator->ResetTrigger(RESET_TRIGGER);
  animator->SetTrigger(START_TRIGGER);
}

void MineObject::Reset() {
  mIsAnimating = false;
  mHitted.clear();
  if (const auto animator = GetComponent<Animator>()) animator->SetTrigger(RESET_TRIGGER);
}

void MineObject::OnCollisionEnter(const Collision& collision) {
  const SceneObject& other = collision.OtherObject();
  if (mIsAnimating || !other.HasTag(CHECK_TARGET_TAG)) return;
  const Ref<Body> body = Body::Owning(other);
  // The id is stored even when there is no body, so that object is not considered again until a
  // reset.
  if (!mHitted.insert(other.InstanceId()).second || !body) return;

  Play();
  const Ref<SceneObject> group = body->Object().Parent();
  // Everything is pushed along one line, from the mine to the group's position, rather than
  // scattered. The body's object must have a parent.
  for (const Ref<SceneObject>& member : group->Children()) Kick(*member, *group);
}

void MineObject::OnTriggerEnter(Collider& other) {
  if (mHitted.insert(other.Object().InstanceId()).second) Kick(other.Object(), other.Object());
}

void MineObject::Kick(const SceneObject& object, const SceneObject& toward) const {
  const Ref<Body> body = Body::Owning(object);
  if (!body) return;
  const Vec2 direction =
      ExtendUtil::GetVectorBetweenCoords(toward.Position().XY(), Object().Position().XY());
  body->AddForce(direction * body->Mass() * power);
}

void BombQuestionItem::Describe(Fields<BombQuestionItem>& fields) {
  fields("fourceMin", &BombQuestionItem::fourceMin);
  fields("fourceMax", &BombQuestionItem::fourceMax);
}

void BombQuestionItem::OnStart() {
  for (const char* tag : {FIELD_LEFT_TAG, FIELD_RIGHT_TAG, FIELD_BOTTOM_TAG}) {
    fieldList.push_back(FindWithTag(tag));
  }
}

void BombQuestionItem::OnCollisionEnter(const Collision& collision) {
  if (!IsInGame() || isExploded || !collision.other->HasTag(UNTAGGED_TAG)) return;
  isExploded = true;
  Explode();
}

void BombQuestionItem::Explode() {
  for (const Ref<Body>& body : FindComponents<Body>()) {
    // Noted before the next line changes it; that line in turn has to precede the forces, which a
    // kinematic body would not feel.
    if (body->IsKinematic()) m_Loosened.push_back(body);
    body->SetKinematic(false);
    const float lift = Random::Range(fourceMin, fourceMax) * body->Mass();
    // With bounds of 100 and 200, mass 2 gets a lift of 200 to 400, and at most half of that
    // sideways.
    body->AddForce({lift * Random::Range(-0.5f, 0.5f), lift});
    body->AddTorque(body->Mass() * Random::Range(fourceMin / 10, fourceMax / 10));
  }
  ShowField(false);
}

void BombQuestionItem::Reset() {
  isExploded = false;
  // Taking the list empties it, so a further Reset, as from OnDisable, finds no body to change.
  for (const Ref<Body>& body : std::exchange(m_Loosened, {})) {
    if (body) Rigidbody2DUtil::SetIsKinematic(body, true);
  }
  ShowField(true);
}

void BombQuestionItem::ShowField(bool shown) {
  for (const Ref<SceneObject>& wall : fieldList) {
    if (wall) wall->SetActive(shown);
  }
}
