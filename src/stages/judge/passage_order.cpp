// Questions in which pieces must pass trigger areas in a certain order: through both sides before
// they leave the middle, through a ring, or past the left side, then the right, and out low.
#include <algorithm>
#include <memory>

#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"
#include "stages/judge/ring_passage.h"

namespace {

bool Contains(const std::vector<int>& ids, int id) { return std::ranges::count(ids, id) > 0; }

void AddOnce(std::vector<int>& ids, int id) {
  if (!Contains(ids, id)) ids.push_back(id);
}

bool IsPiece(const Collider& other) { return other.Object().HasTag(CHECK_TARGET_TAG); }

// Elements of their own, which only the code below sets.
ElementRow SetByCode(Pick objects, bool in_judge = true) {
  return {.objects = std::move(objects), .no_contacts = true, .in_judge = in_judge};
}

// Each piece must go through both side areas, in either order, before it leaves the middle one;
// leaving it too soon, or once more after it counted, wipes its side marks. Three pieces clear.
void ThroughBothSidesThreeTimes(JudgeQuestion& question) {
  struct Marks {
    std::vector<int> left, right, counted;  // instance ids
  };
  const auto marks = std::make_shared<Marks>();
  const auto& elements = question.Elements();
  const Ref<QuestionElement> left = elements[0], right = elements[1], middle = elements[2];
  const auto mark_on = [marks](Ref<QuestionElement> side, std::vector<int> Marks::*list) {
    side->AddOnHitAction(EventTarget::TriggerAction({side.Get(), [marks, list](Collider& other) {
                                                       if (IsPiece(other))
                                                         AddOnce((*marks).*list,
                                                                 other.Object().InstanceId());
                                                     }}));
  };
  mark_on(left, &Marks::left);
  mark_on(right, &Marks::right);
  middle->AddOnHitAction(
      EventTarget::TriggerAction(),
      EventTarget::TriggerAction({middle.Get(), [marks, middle](Collider& other) {
                                    if (!IsPiece(other)) return;
                                    const int id = other.Object().InstanceId();
                                    if (Contains(marks->counted, id) ||
                                        !Contains(marks->left, id) || !Contains(marks->right, id)) {
                                      std::erase(marks->left, id);
                                      std::erase(marks->right, id);
                                      return;
                                    }
                                    marks->counted.push_back(id);
                                    if (marks->counted.size() == 3) middle->SetClear(true);
                                  }}));
  question.RegisterResetDelegate({middle.Get(), [marks] { *marks = {}; }});
}

}  // namespace

void AddPassageOrderQuestions(Registry& registry) {
  AddJudgeRows(registry,
               {
                   {.question = 388,
                    .early = {StandStill(CHECK_TARGET_TAG, ReleaseColour::AllInClearColour)},
                    .elements = {SetByCode(Pick::Named("LeftCollider"), false),
                                 SetByCode(Pick::Named("RightCollider"), false),
                                 SetByCode(Pick::Named("CenterCollider"))},
                    .extras = {ThroughBothSidesThreeTimes}},
               });
  registry.Add<RingPassage>("Question438", 438);
}
