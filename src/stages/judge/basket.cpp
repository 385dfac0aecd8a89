// Every piece must fall into the basket, where it vanishes as it is counted.
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

// The object itself stays active; its body is made kinematic so that it does not go on falling
// while its collider is off.
void Vanish(SceneObject& piece, bool vanished) {
  ShowSpriteAndCollider(piece, !vanished);
  Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(piece), vanished);
}

// After the basket has counted a piece, the piece goes; a retry brings every piece back.
void PiecesVanishInBasket(JudgeQuestion& question) {
  const Ref<QuestionElement> basket = question.Elements().back();
  basket->AddOnHitAction(EventTarget::TriggerAction([](Collider& other) {
    // Whatever else enters the basket lacks the tag and stays as it is.
    if (other.HasTag(CHECK_TARGET_TAG)) Vanish(other.Object(), true);
  }));
  // The list is taken once and holds the targets whether or not they vanish later, so a retry
  // needs no record of what the basket took. A piece that never vanished is simply shown and made
  // dynamic again.
  const Objects pieces = Targets()();
  question.RegisterResetDelegate({&question, [pieces] {
                                    for (const Ref<SceneObject> piece : pieces) {
                                      Vanish(*piece, false);
                                    }
                                  }});
}

JudgeRow Basket(int question, std::vector<Extra> before) {
  // Goes behind the extras that the question brings itself.
  before.push_back(PiecesVanishInBasket);
  return {.question = question,
          .elements = {{.objects = Goal(), .required = EVERY_TARGET}},
          .extras = std::move(before)};
}

}  // namespace

void AddBasketQuestions(Registry& registry) {
  const Extra text_aside = TextAt({1.59f, 0, 1});
  const Extra held_items = StandStill(QUEST_ITEM_TAG);
  AddJudgeRows(registry, {
                             Basket(339, {text_aside, held_items}),
                             Basket(361, {text_aside, held_items}),
                             Basket(371, {held_items}),
                             Basket(375, {text_aside}),
                         });
}
