// Questions that keep their own count of what touches an element: every ball in the basket at once,
// or no stroke inside an area.
#include <algorithm>
#include <memory>

#include "framework/extend_util.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"
#include "stages/judge/stroke_free_area.h"

namespace {

// The basket, the first "clear_target", holds while every ball, every "check_target", is in it.
// Balls that rest in it through a retry still count.
void EveryBallInTheBasket(JudgeQuestion& question) {
  const Ref<QuestionElement> basket = question.Elements().back();
  const auto balls = static_cast<std::size_t>(FindAllWithTag(CHECK_TARGET_TAG).size());
  const auto inside = std::make_shared<std::vector<int>>();  // instance ids
  basket->AddOnHitAction(
      EventTarget::TriggerAction({basket.Get(),
                                  [basket, balls, inside](Collider& other) {
                                    const int id = other.Object().InstanceId();
                                    if (!other.Object().HasTag(CHECK_TARGET_TAG) ||
                                        std::ranges::count(*inside, id) > 0) {
                                      return;
                                    }
                                    inside->push_back(id);
                                    if (inside->size() == balls) basket->SetClear(true);
                                  }}),
      EventTarget::TriggerAction({basket.Get(), [basket, inside](Collider& other) {
                                    if (!other.Object().HasTag(CHECK_TARGET_TAG)) return;
                                    if (std::erase(*inside, other.Object().InstanceId()) > 0)
                                      basket->SetClear(false);
                                  }}));
  question.RegisterResetDelegate(
      {basket.Get(), [basket, balls, inside] { basket->SetClear(inside->size() == balls); }});
}

// The bodies of the objects, where those carry an anchored joint.
Pick JointedBodiesOf(Pick objects) {
  return Pick([objects] {
    Objects bodies;
    for (const Ref<SceneObject> object : OnJointedBodies(objects)()) {
      bodies.push_back(&ExtendUtil::GetRigidbody(object)->Object());
    }
    return bodies;
  });
}

}  // namespace

void AddContactCountQuestions(Registry& registry) {
  AddJudgeRows(registry, {
                             // And the item must reach the right.
                             {.question = 439,
                              .elements = {{.objects = Pick::First(RIGHT_CLEAR_TARGET_TAG),
                                            .compare = {.mine = "", .target = QUEST_ITEM_TAG}},
                                           {.objects = Goal(), .no_contacts = true}},
                              .extras = {EveryBallInTheBasket}},
                         });
  registry.Add<StrokeFreeArea>(
      "Question463", 463,
      StrokeFreeArea::Setting{
          .area = Pick::First(CHECK_AREA_TAG),
          .early = {StandStill(CHECK_TARGET_TAG, ReleaseColour::AllInClearColour),
                    RopeOn(JointedBodiesOf(Targets()))}});
}
