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

// A piece must enter the left side, then the right one, and then leave the middle no higher than
// y = 2. Any other leaving of the middle by a piece starts the record over.
void LeftThenRightThenOutLow(JudgeQuestion& question) {
  constexpr float HIGHEST_EXIT = 2;
  struct Record {
    std::vector<int> sides;  // instance ids of the sides, in the order they were entered
  };
  const auto record = std::make_shared<Record>();
  const auto& elements = question.Elements();
  const Ref<QuestionElement> left = elements[0], right = elements[1], middle = elements[2];
  for (const Ref<QuestionElement>& side : {left, right}) {
    side->AddOnHitAction(EventTarget::TriggerAction({side.Get(), [record, side](Collider& other) {
                                                       if (IsPiece(other))
                                                         AddOnce(record->sides,
                                                                 side->Object().InstanceId());
                                                     }}));
  }
  const std::vector<int> in_order = {left->Object().InstanceId(), right->Object().InstanceId()};
  middle->AddOnHitAction(
      EventTarget::TriggerAction(),
      EventTarget::TriggerAction({middle.Get(), [record, middle, in_order](Collider& other) {
                                    if (!IsPiece(other)) return;
                                    if (record->sides == in_order &&
                                        other.Object().Position().y <= HIGHEST_EXIT) {
                                      middle->SetClear(true);
                                    } else {
                                      record->sides.clear();
                                    }
                                  }}));
  question.RegisterResetDelegate({middle.Get(), [record] { record->sides.clear(); }});
}

}  // namespace

void AddPassageOrderQuestions(Registry& registry) {
  AddJudgeRows(
      registry,
      {
          {.question = 388,
           .early = {StandStill(CHECK_TARGET_TAG, ReleaseColour::AllInClearColour)},
           .elements = {SetByCode(Pick::Named("LeftCollider"), false),
                        SetByCode(Pick::Named("RightCollider"), false),
                        SetByCode(Pick::Named("CenterCollider"))},
           .extras = {ThroughBothSidesThreeTimes}},
          {.question = 455,
           .elements = {SetByCode(Pick::First(LEFT_CLEAR_TARGET_TAG), false),
                        SetByCode(Pick::First(RIGHT_CLEAR_TARGET_TAG), false), SetByCode(Goal())},
           .extras = {LeftThenRightThenOutLow}},
      });
  registry.Add<RingPassage>("Question438", 438);
  registry.Add<RingPassage>("Question486", 486);
}
