// Questions that clear when something holds for every member of a group at once, which no single
// contact can tell: every item with hit points is dead (1471), every fire burns (1504), every cup
// holds exactly one ball (1569). Each adds to its scene's judge an element that only the script
// turns, so the judge's other elements must hold as well.
#include "physics/fire_element.h"
#include "physics/hp_object.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

using jp::co::vesko::physics::FireElement;
using jp::co::vesko::physics::HPObject;

// An element on the question's root, which no contact meets, in the judge.
Ref<QuestionElement> GroupElement(JudgeQuestion& question) {
  const Ref<QuestionElement> element = QuestionElement::Create(question.Object());
  question.Judge().AddElement(element);
  return element;
}

// An item without hit points counts as beaten. Once it holds, only a retry takes it back.
void EveryItemBeaten(JudgeQuestion& question) {
  const Ref<QuestionElement> element = GroupElement(question);
  element->AddOnUpdateDelegate({element.Get(), [element](int) {
                                  for (const Ref<SceneObject> item :
                                       FindAllWithTag(QUEST_ITEM_TAG)) {
                                    const Ref<HPObject> hp = item->GetComponentInParent<HPObject>();
                                    if (hp && !hp->IsDead()) return;
                                  }
                                  element->SetClear(true);
                                }});
}

// The fires are those of the first frame.
void EveryFireLit(JudgeQuestion& question) {
  const Ref<QuestionElement> element = GroupElement(question);
  element->AllDeleteOnClearEvents();
  element->AddOnUpdateDelegate(
      {element.Get(), [element, fires = FindComponents<FireElement>()](int) {
         element->SetClear(std::ranges::all_of(
             fires, [](const Ref<FireElement>& fire) { return fire->IsIgnite(); }));
       }});
}

// What stands in each cup: one entry for each collider of a ball that entered it. A retry does not
// empty them; only the balls' leaving does.
void OneBallInEveryCup(JudgeQuestion& question) {
  const Ref<QuestionElement> element = GroupElement(question);
  element->AllDeleteColliderEvents();
  const auto cups = std::make_shared<std::vector<std::vector<Ref<Collider>>>>();
  const Objects goals = FindAllWithTag(CLEAR_TARGET_TAG);
  cups->resize(goals.size());
  for (std::size_t i = 0; i < goals.size(); ++i) {
    goals[i]->AddComponent<EventTarget>()->AddOnHitAction(
        EventTarget::TriggerAction({element.Get(),
                                    [cups, i](Collider& other) {
                                      auto& cup = (*cups)[i];
                                      if (other.HasTag(CHECK_TARGET_TAG) &&
                                          std::ranges::count(cup, Ref<Collider>(other)) == 0) {
                                        cup.push_back(other);
                                      }
                                    }}),
        EventTarget::TriggerAction({element.Get(), [cups, i](Collider& other) {
                                      auto& cup = (*cups)[i];
                                      if (!other.HasTag(CHECK_TARGET_TAG)) return;
                                      const auto found =
                                          std::ranges::find(cup, Ref<Collider>(other));
                                      if (found != cup.end()) cup.erase(found);
                                    }}));
  }
  element->AddOnUpdateDelegate({element.Get(), [element, cups](int) {
                                  element->SetClear(std::ranges::all_of(
                                      *cups, [](const auto& cup) { return cup.size() == 1; }));
                                }});
}

}  // namespace

void AddEveryOneOfAGroupQuestions(Registry& registry) {
  AddJudgeRows(registry,
               {
                   {.question = 1471, .judge = JudgeSource::Scene, .extras = {EveryItemBeaten}},
                   {.question = 1504, .judge = JudgeSource::Scene, .extras = {EveryFireLit}},
                   {.question = 1569, .judge = JudgeSource::Scene, .extras = {OneBallInEveryCup}},
               });
}
