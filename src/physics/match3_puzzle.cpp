/*
 * Releases coloured balls one by one and breaks groups of at least three that touch and share an
 * attribute. The pool holds the kinds still to come and `elementList` the balls in play; the
 * question element is clear when both are empty. OnUpdate judges that state before it emits and
 * matches, so the last break counts from the next frame. OnReset discards the balls in play and
 * refills the pool.
 */
#include "physics/match3_puzzle.h"

#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "physics/behaviour_util.h"
#include "puzzle/rigidbody_2d_util.h"

namespace jp::co::vesko::physics {

namespace {

constexpr std::size_t SHUFFLE_ROUNDS = 10;
constexpr std::size_t MATCH_SIZE = 3;
constexpr float TOUCH_REACH = 1.05f;  // of a ball's radius

}  // namespace

void Match3ColorInfo::Describe(Fields<Match3ColorInfo>& fields) {
  fields("attribute", &Match3ColorInfo::attribute);
  fields("color", &Match3ColorInfo::color);
}

void Match3PuzzleElement::Describe(Fields<Match3PuzzleElement>& fields) {
  fields("contents", &Match3PuzzleElement::contents);
  fields("effect", &Match3PuzzleElement::effect);
}

void Match3PuzzleElement::Init(Match3Attribute kind, Color color) {
  attribute = kind;
  ExtendUtil::SetColor(contents, color);
  SetParticleColor(color);
}

void Match3PuzzleElement::SetParticleColor(Color color) {
  for (const auto& particles : ExtendUtil::GetComponentList<ParticleSystem>(effect)) {
    particles->SetStartColor(color);
  }
}

float Match3PuzzleElement::Radius() const {
  return Object().GetComponentInChildren<Collider>()->GetShape().radius;
}

void Match3PuzzleElement::OnBreak() {
  // Holds the ball in place while its effect plays, as its contents are switched off below.
  Rigidbody2DUtil::SetIsKinematic(Body::Owning(Object()), true);
  effect->SetActive(true);
  contents->SetActive(false);
}

void Match3PuzzleManager::Describe(Fields<Match3PuzzleManager>& fields) {
  using Self = Match3PuzzleManager;
  fields("prefab", &Self::prefab);
  fields("emissionRoot", &Self::emissionRoot);
  fields("emissionPool", &Self::emissionPool);
  fields("colorTable", &Self::colorTable);
  fields("interval", &Self::interval);
  fields("emitPower", &Self::emitPower);
}

void Match3PuzzleManager::InitPool() {
  pool = emissionPool;
  for (std::size_t round = 0; round < SHUFFLE_ROUNDS; ++round) {
    for (std::size_t i = 0; i < pool.size(); ++i) {
      // No random numbers are involved, so the same `emissionPool` gives the same order at every
      // retry. Swapping keeps the number of each kind. In a pool of 4, round 1 swaps index 2 with
      // (1 + 4) % 4 = 1.
      std::swap(pool[i], pool[(round + 2 * i) % pool.size()]);
    }
  }
}

void Match3PuzzleManager::OnUpdate() {
  UpdateQuestionElement();
  Emit();
  CheckThreeMatch();
  time += Time::DELTA;
}

void Match3PuzzleManager::UpdateQuestionElement() {
  if (!element) {
    element = CreateQuestionElement();
    element->AllDeleteColliderEvents();
  }
  element->SetClear(pool.empty() && elementList.empty());
}

void Match3PuzzleManager::Emit() {
  if (pool.empty() || time < interval) return;
  time = 0;
  // Kinds are taken from the end, so the last entry of the mixed pool comes out first.
  CreateElement(pool.back());
  pool.pop_back();
}

void Match3PuzzleManager::CreateElement(Match3Attribute kind) {
  const auto object =
      Instantiate(prefab, {.parent = emissionRoot, .position = emissionRoot->Position()});
  const auto ball = object->GetComponentInChildren<Match3PuzzleElement>(Include::Inactive);
  const auto entry = std::ranges::find(colorTable, kind, &Match3ColorInfo::attribute);
  // A kind missing from the table gets a transparent colour but still matches by its attribute.
  // Colour is set before the object is activated, so the ball does not appear uncoloured.
  ball->Init(kind, entry == colorTable.end() ? Color::Clear() : entry->color);
  object->SetActive(true);
  const auto body = object->GetComponent<Body>();
  // Multiplying by the mass gives balls of different weight the same push in speed.
  body->AddForce(emitPower * body->Mass());
  elementList.push_back(ball);
}

// Collects first and breaks afterwards. Removing balls in the first loop would upset its
// iteration, and GetConnectElements needs the full list to recognise neighbours. Balls already
// matched are skipped, so a group is gathered once; a pair stays in play and is tried again next
// frame.
void Match3PuzzleManager::CheckThreeMatch() {
  Balls matched;
  for (const Ref<Match3PuzzleElement>& ball : elementList) {
    if (!ball || Contains(matched, ball)) continue;
    Balls group;
    GetConnectElements(*ball, group);
    if (group.size() >= MATCH_SIZE) matched.insert(matched.end(), group.begin(), group.end());
  }
  for (const Ref<Match3PuzzleElement>& ball : matched) {
    ball->OnBreak();
    RemoveFirst(elementList, ball);
  }
}

void Match3PuzzleManager::GetConnectElements(Match3PuzzleElement& ball, Balls& group) const {
  // The ball joins the group before its neighbours are searched. The group doubles as the record
  // of visited balls, without which two touching balls would call each other forever.
  group.push_back(ball);
  const SceneObject& object = ball.Object();
  // The small surplus lets balls count as touching across a narrow gap: a radius of 0.5 at scale 2
  // reaches 1.05 from the centre.
  const float reach = ball.Radius() * object.LocalScale().x * TOUCH_REACH;
  for (const Ref<Collider>& near : Physics::OverlapCircleAll(object.Position().XY(), reach)) {
    const auto other = near->Object().GetComponentInParent<Match3PuzzleElement>();
    // Broken balls have left `elementList` but may still be in the scene with their effect, so
    // membership is what rules them out.
    if (!Contains(elementList, other) || !other || Contains(group, other)) continue;
    if (other->Attribute() == ball.Attribute()) GetConnectElements(*other, group);
  }
}

void Match3PuzzleManager::OnReset() {
  for (const Ref<Match3PuzzleElement>& ball : std::exchange(elementList, {})) {
    // The ball component may sit on a child of the instance, so the object that carries the body
    // is discarded.
    if (ball) Discard(Body::Owning(ball->Object())->Object());
  }
  InitPool();
  time = 0;
}

}  // namespace jp::co::vesko::physics
