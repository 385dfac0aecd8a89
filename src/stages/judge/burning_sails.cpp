// Every sail must burn away. A sail that a fire-bringer touches stops counting and its ship burns
// for five seconds; then the sail is gone and counts again. A retry puts the fires out.
#include "stages/judge/burning.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

constexpr char FIRE_NAME[] = "FireEffect";  // of the sail's ship, the sail's parent

Ref<SceneObject> FireOf(SceneObject& sail) { return sail.Parent()->FindChild(FIRE_NAME); }

void Burn(const Touch& touch) {
  touch.element.PreventClearJudge();
  const Ref<QuestionElement> element = touch.element;
  const Ref<SceneObject> sail = touch.it;
  const Ref<SceneObject> fire = FireOf(*sail);
  Ignite(fire, {element.Get(), [element, sail, fire] {
                  PutOut(fire);
                  ShowSpriteAndCollider(*sail, false);
                  element->SetClear(true);
                }});
}

void PutOutAndRaise(JudgeQuestion&, SceneObject& sail) {
  PutOut(FireOf(sail));
  ShowSpriteAndCollider(sail, true);
}

}  // namespace

void AddBurningSailsQuestion(Registry& registry) {
  AddJudgeRows(
      registry,
      {{.question = 524,
        .gravity = ZERO_GRAVITY,
        .elements = {
            {.objects = Goals(), .on_clear = Burn, .on_question_reset = PutOutAndRaise}}}});
}
