/*
 * Moves the pieces of touched bodies into scoops and back. Relays on a scoop's colliders report
 * contacts, and the scoop adds up time for each touching object; past the limit, the owning body's
 * children move to a holder below the scoop. Each DredgedTarget remembers where its pieces belong,
 * and a reset restores them. GiveDredgeArea adds scoops to bodies at run time and resets each one
 * before destroying it, so that held pieces go home first.
 */
#include "physics/dredge.h"

#include "engine/scene/fields.h"
#include "physics/physics_object.h"
#include "puzzle/question_base.h"
#include "puzzle/rigidbody_2d_util.h"

namespace jp::co::vesko {

Ref<SceneObject> DredgedTarget::Create(Body& body) {
  rigidbody = body;
  // Noted now, because the body may be gone by the time Restore needs to know.
  m_IsStroke = body.HasTag(DRAW_ROOT_TAG);
  contents = SceneObject::Create(NAME);
  contents->SetPosition(body.Object().Position());
  for (const Ref<SceneObject>& piece : body.Object().Children()) {
    // Recorded before the move, since it captures the piece's present parent and local pose.
    positions.emplace_back(*piece);
    piece->SetParent(contents);
  }
  // Keeps the empty body where it is. The pieces come back by local pose, so they would reappear
  // wherever it had drifted to.
  Rigidbody2DUtil::SetIsKinematic(body, true);
  return contents;
}

void DredgedTarget::Restore() {
  for (const physics::PiecePlace& place : positions) {
    // Stroke dots that cannot go back are saved for the pool; other pieces stay in the holder and
    // are destroyed with it below.
    if (!place.Restore() && m_IsStroke) physics::ReturnDotToPool(place.Piece());
  }
  if (rigidbody) Rigidbody2DUtil::SetIsKinematic(rigidbody, false);
  physics::Discard(contents);
}

void DredgedTarget::SetCollisionStatus(bool enable) {
  for (const Ref<Collider>& collider : contents->GetComponentsInChildren<Collider>()) {
    collider->SetTrigger(!enable);
  }
}

namespace physics {

namespace {

// A scooped body is drawn up to this share of the way into the scoop.
constexpr float MAX_PULL = 0.2f;

class DredgeCollision : public Component {
 private:
  void OnCollisionStay(const Collision& collision) override {
    // A scoop can be removed while its object lives on, so the lookup may find none.
    if (const auto scoop = Object().GetComponentInParent<Dredge>()) scoop->OnStay(*collision.other);
  }
  void OnCollisionExit(const Collision& collision) override {
    if (const auto scoop = Object().GetComponentInParent<Dredge>()) scoop->OnExit(*collision.other);
  }
};

}  // namespace

void DredgeData::Describe(Fields<DredgeData>& fields) {
  fields("requireTime", &DredgeData::requireTime);
  fields("targetTag", &DredgeData::targetTag);
}

void Dredge::Start() {
  for (const auto& relay : AddRelays<DredgeCollision>(Object())) m_Relays.push_back(relay);
  // Dots that it holds must be back in their strokes before those are cleared away.
  if (const auto question = QuestionBase::Current()) {
    question->RegisterReleaseDelegate({this, &Dredge::OnReset});
  }
}

void Dredge::OnDestroy() {
  // The object may outlive the scoop and be given another one later. Relays left behind would then
  // report every contact twice and double the time counted.
  for (const Ref<Component>& relay : m_Relays) {
    if (relay) relay->Destroy();
  }
}

void Dredge::OnStay(Collider& other) {
  // A first contact starts at 0, and leaving erases the entry. With steps of 0.25 s and a
  // `requireTime` of 0.5, a single contact is taken on the third step, as the limit must be
  // exceeded.
  float& seconds = collisionTime[other.Object().InstanceId()];
  seconds += Time::PhysicsStep();
  if (other.HasTag(data->targetTag) && seconds > data->requireTime) Take(other);
}

void Dredge::Take(Collider& piece) {
  const Ref<Body> body = Body::Owning(piece.Object());
  // Only a direct child of the body counts. This also stops a piece already taken from being taken
  // again, since its parent is now the holder.
  if (!body || piece.Object().Parent() != Ref(body->Object())) return;
  const Vec2 from = body->Object().Position().XY();
  const Ref<SceneObject> holder = targetList.emplace_back().Create(*body);
  holder->SetParent(Object());
  // Moving the holder carries the pieces along. From x = 0 towards a scoop at x = 10, it ends up
  // somewhere between 0 and 2.
  holder->SetPosition(Lerp(from, Object().Position().XY(), Random::Range(0.0f, MAX_PULL)));
}

void Dredge::OnReset() {
  // The list is emptied as it is restored, so a second call, such as on release after a retry,
  // finds nothing to undo.
  for (DredgedTarget& target : std::exchange(targetList, {})) target.Restore();
  collisionTime.clear();
}

void GiveDredgeAreaData::Describe(Fields<GiveDredgeAreaData>& fields) {
  fields("color", &GiveDredgeAreaData::color);
  fields("targetTag", &GiveDredgeAreaData::targetTag);
  fields("dredgeData", &GiveDredgeAreaData::dredgeData);
}

void GiveDredgeArea::Target::Init(std::shared_ptr<DredgeData> settings) {
  dredge = Object().AddComponent<Dredge>();
  dredge->data = std::move(settings);
}

// A stroke has no tint of its own, and needs none back: a retry clears it away.
void GiveDredgeArea::Target::SetColor(Color color) {
  const auto tint = GetComponent<PhysicsObjectRenderer>();
  if (tint) {
    tint->SetColor(color);
  } else if (HasTag(DRAW_ROOT_TAG)) {
    Object().AddComponent<PhysicsObjectRenderer>()->SetColor(color);
  }
}

void GiveDredgeArea::Target::Dispose() {
  // Must come before the destruction: the scoop's OnDestroy removes only the relays and would
  // leave the held pieces inside.
  dredge->OnReset();
  dredge->Destroy();
}

void GiveDredgeArea::OnTriggerEnter(Collider& other) {
  const Ref<Body> body = Body::Owning(other.Object());
  // The marker keeps a body with several colliders from getting a scoop for each one that enters.
  if (!body || body->GetComponent<Target>()) return;
  if (!body->HasTag(data->targetTag) && !other.HasTag(data->targetTag)) return;
  const auto target = body->Object().AddComponent<Target>();
  target->Init(data->dredgeData);
  target->SetColor(data->color);
  targetList.push_back(target);
}

void GiveDredgeArea::OnReset() {
  for (const Ref<Target>& target : std::exchange(targetList, {})) {
    // A marker that went away together with its body is skipped.
    if (!target) continue;
    target->Dispose();
    target->Destroy();
  }
}

}  // namespace physics
}  // namespace jp::co::vesko
