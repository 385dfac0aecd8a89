/*
 * Builds one element for each link between neighbouring pieces and then one for each piece's tilt,
 * and keeps them up to date through update delegates that Start attaches. LettersRow and Start
 * rely on the same order: for n letters, the first n - 1 elements are links and the rest are
 * tilts. When the judge clears, the row's callback holds that clear back and hands over to
 * ClearEffect, which sends off each piece on a chain of animations whose last step calls
 * GameClear.
 */
#include "stages/judge/letters_in_row.h"

#include <limits>

#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/rigidbody_2d_util.h"

namespace {

constexpr char PIECE_NAME[] = "collider";

JudgeRow LettersRow(int question, int letters) {
  JudgeRow row{.question = question,
               .early = {StandStill(QUEST_ITEM_TAG)},
               .count_down = COUNT_DOWN,
               .on_judge_clear = [](JudgeQuestion& question) {
                 PhysicsDrawManagerScript::Instance()->Reset();
                 question.Judge().PreventGameClear();
                 // The cast is unchecked; it holds because this row is only ever given to the
                 // constructor of LettersInARow.
                 static_cast<LettersInARow&>(question).ClearEffect();
               }};
  // The links between neighbours, and then each piece upright.
  for (int i = 0; i + 1 < letters; ++i) {
    // With 5 letters this makes links 0 to 3, and the upright rows below take indices 4 to 8.
    row.elements.push_back({.objects = Pick::Named(Numbered(PIECE_NAME, i)), .no_contacts = true});
  }
  for (int i = 0; i < letters; ++i) {
    row.elements.push_back({.objects = Pick::Named(Numbered(PIECE_NAME, i)),
                            .rotation = RotationLimit{0, 10},
                            .no_contacts = true});
  }
  return row;
}

// Whether the first thing to the right of the piece that carries another piece carries `next`.
// When the ray meets nothing, the link stays as it was.
void LookForTheNextPiece(QuestionElement& link, const SceneObject& next) {
  const SceneObject& piece = link.Object();
  constexpr float UNLIMITED = std::numeric_limits<float>::infinity();
  for (const CastHit& hit : Physics::RayCast(piece.Position().XY(), {1, 0}, UNLIMITED)) {
    for (const Ref<SceneObject> child : HitObject(hit).Children()) {
      // The piece itself is passed over, so meeting its own body does not end the search.
      if (child.Get() == &piece || child->Name().find(PIECE_NAME) == std::string::npos) continue;
      link.SetClear(child.Get() == &next);
      return;
    }
    // This answer is provisional: the first later hit that carries another piece overwrites it,
    // and without one it stands.
    link.SetClear(false);
  }
}

}  // namespace

LettersInARow::LettersInARow(int question, std::vector<std::string> letters)
    : JudgeQuestion(LettersRow(question, static_cast<int>(letters.size()))),
      m_Letters(std::move(letters)) {}

void LettersInARow::Start() {
  JudgeQuestion::Start();
  const int links = static_cast<int>(m_Letters.size()) - 1;
  for (int i = 0; i < links; ++i) {
    const Ref<QuestionElement> link = Elements()[i];
    const Ref<SceneObject> next = FindByName(Numbered(PIECE_NAME, i + 1));
    link->AddOnUpdateDelegate({link.Get(), [link, next](int) {
                                 if (next) LookForTheNextPiece(*link, *next);
                               }});
  }
  for (std::size_t i = links; i < Elements().size(); ++i) {
    const Ref<QuestionElement> upright = Elements()[i];
    upright->AddOnUpdateDelegate(
        {upright.Get(), [upright](int) { upright->SetClear(upright->CheckRotation()); }});
  }
}

void LettersInARow::ClearEffect() {
  SetIsReceiveInput(false);
  // Piece i goes to letter i: with "9Bo", "me" and "r", collider1 flies to the place of "me".
  for (std::size_t i = 0; i < m_Letters.size(); ++i) {
    const Ref<SceneObject> piece = FindByName(Numbered(PIECE_NAME, static_cast<int>(i)));
    const Ref<SceneObject> letter = FindByName(m_Letters[i]);
    if (!piece || !letter) return;
    FlyToItsPlace(*piece, *letter);
  }
}

// Each letter ends its own flight by giving the input back and clearing, so that happens once for
// every letter; the first one clears.
void LettersInARow::FlyToItsPlace(SceneObject& piece, const SceneObject& letter) {
  const Ref<Body> body = ExtendUtil::GetRigidbody(piece);
  SceneObject& carrier = body->Object();
  // Physics has to let go before the animation moves the body, or gravity and contacts would
  // disturb the flight.
  Rigidbody2DUtil::SetIsKinematic(body, true);
  for (const auto& collider : ExtendUtil::GetComponentList<Collider>(carrier)) {
    collider->SetEnabled(false);
  }
  const Ref<AnimationNode> node = carrier.AddComponent<AnimationNode>();
  node->AnimatePosition(letter.LocalPosition(), 1);
  node->AnimateRotation(720, 1);
  // The callbacks are built last to first, as each captures the one that follows it. Growing takes
  // 0.8, shrinking 0.2 and the hold 0.6, so the clear comes at 1.6, after the flight of length 1
  // is over.
  const Action<> done = {this, [this] {
                           SetIsReceiveInput(true);
                           GameClear();
                         }};
  const Action<> hold = {this, [node, done] { node->AnimateScale({1, 1, 0}, 0.6f, done); }};
  const Action<> shrink = {this, [node, hold] { node->AnimateScale({1, 1, 0}, 0.2f, hold); }};
  node->AnimateScale({5, 5, 0}, 0.8f, shrink);
}
