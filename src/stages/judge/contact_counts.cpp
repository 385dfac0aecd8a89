// Questions that keep their own count of what touches an element: every ball in the basket at once,
// no stroke inside an area, or pieces that were touched and are now parted from all of them.
#include <algorithm>
#include <memory>

#include "engine/physics/collider.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"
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

// The area, the first "clear_target", holds while no dot of a stroke is inside it. Each dot counts
// once, by its object.
void NoDotInTheArea(JudgeQuestion& question) {
  const Ref<QuestionElement> area = question.Elements().back();
  const auto dots = std::make_shared<std::vector<int>>();  // instance ids
  area->AddOnHitAction(
      EventTarget::TriggerAction({area.Get(),
                                  [area, dots](Collider& other) {
                                    const int id = other.Object().InstanceId();
                                    if (!IsStrokeDot(other) || std::ranges::count(*dots, id) > 0)
                                      return;
                                    dots->push_back(id);
                                    area->SetClear(false);
                                  }}),
      EventTarget::TriggerAction({area.Get(), [area, dots](Collider& other) {
                                    if (!IsStrokeDot(other)) return;
                                    if (std::erase(*dots, other.Object().InstanceId()) == 0) return;
                                    if (dots->empty()) area->SetClear(true);
                                  }}));
  question.RegisterResetDelegate({area.Get(), [dots] { dots->clear(); }});
}

void StopWhereItLeft(const Touch& touch) {
  if (const auto collider = touch.it.GetComponent<Collider>()) collider->SetEnabled(false);
  Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(touch.it), true);
}

void LetGoAgain(JudgeQuestion&, SceneObject& it) {
  if (const auto collider = it.GetComponent<Collider>()) collider->SetEnabled(true);
  Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(it), false);
}

// Off and on again: the physics reports anew what it touches at the next step.
void ReportContactsAgain(JudgeQuestion&, SceneObject& it) {
  if (const auto collider = it.GetComponent<Collider>()) {
    collider->SetEnabled(false);
    collider->SetEnabled(true);
  }
}

// An element that holds once "check_target" objects have touched its object and none touches it
// any more. One that nothing ever touched does not hold. `restart` runs at a retry, after the
// element's count is forgotten.
ElementRow PartedFromAll(Pick objects, ObjectAction restart) {
  return {.objects = std::move(objects),
          .rule = [restart](JudgeQuestion& question, QuestionElement& element) {
            struct Touching {
              std::vector<int> ids;  // instance ids
            };
            const auto touching = std::make_shared<Touching>();
            const Ref<QuestionElement> e = &element;
            const auto counts = [](Collider& other) {
              return other.Object().HasTag(CHECK_TARGET_TAG);
            };
            element.AddOnHitAction(
                EventTarget::TriggerAction({e.Get(),
                                            [e, touching, counts](Collider& other) {
                                              const int id = other.Object().InstanceId();
                                              if (!counts(other) ||
                                                  std::ranges::count(touching->ids, id) > 0)
                                                return;
                                              touching->ids.push_back(id);
                                              if (e->IsClear()) e->SetClear(false);
                                            }}),
                EventTarget::TriggerAction({e.Get(), [e, touching, counts](Collider& other) {
                                              if (!counts(other)) return;
                                              if (std::erase(touching->ids,
                                                             other.Object().InstanceId()) == 0)
                                                return;
                                              if (touching->ids.empty()) e->SetClear(true);
                                            }}));
            question.RegisterResetDelegate({e.Get(), [&question, e, touching, restart] {
                                              touching->ids.clear();
                                              e->SetClear(false);
                                              restart(question, e->Object());
                                            }});
          }};
}

// At a retry the object named "area" loses its collider until the element's next update, and its
// contacts are reported anew when it comes back.
constexpr char AREA_NAME[] = "area";

void AreaOffTillTheNextUpdate(JudgeQuestion&, SceneObject&) {
  if (const Ref<SceneObject> area = FindByName(AREA_NAME)) {
    area->GetComponent<Collider>()->SetEnabled(false);
  }
}

void AreaComesBack(JudgeQuestion& question) {
  const Ref<QuestionElement> element = question.Elements().back();
  element->AddOnUpdateDelegate({element.Get(), [](int) {
                                  const Ref<SceneObject> area = FindByName(AREA_NAME);
                                  if (!area) return;
                                  const auto collider = area->GetComponent<Collider>();
                                  if (!collider->IsEnabled()) collider->SetEnabled(true);
                                }});
}

}  // namespace

void AddContactCountQuestions(Registry& registry) {
  AddJudgeRows(registry,
               {
                   // And the item must reach the right.
                   {.question = 439,
                    .elements = {{.objects = Pick::First(RIGHT_CLEAR_TARGET_TAG),
                                  .compare = {.mine = "", .target = QUEST_ITEM_TAG}},
                                 {.objects = Goal(), .no_contacts = true}},
                    .extras = {EveryBallInTheBasket}},
                   // Every target must leave the goal, where it stops, with no stroke in it.
                   {.question = 499,
                    .gravity = ZERO_GRAVITY,
                    .elements = {{.objects = Targets(),
                                  .event = CollisionType::TRIGGER_EXIT,
                                  .compare = {.mine = CHECK_TARGET_TAG, .target = CLEAR_TARGET_TAG},
                                  .on_clear = StopWhereItLeft,
                                  .on_question_reset = LetGoAgain},
                                 {.objects = Goal(), .default_clear = true, .no_contacts = true}},
                    .extras = {NoDotInTheArea}},
                   {.question = 531,
                    .elements = {PartedFromAll(Targets(), ReportContactsAgain)},
                    .count_down = COUNT_DOWN},
                   {.question = 534,
                    .elements = {PartedFromAll(Goals(), ReportContactsAgain)},
                    .count_down = COUNT_DOWN},
                   {.question = 539,
                    .elements = {PartedFromAll(Goal(), AreaOffTillTheNextUpdate)},
                    .count_down = COUNT_DOWN,
                    .extras = {AreaComesBack}},
               });
  registry.Add<StrokeFreeArea>(
      "Question463", 463,
      StrokeFreeArea::Setting{
          .area = Pick::First(CHECK_AREA_TAG),
          .early = {StandStill(CHECK_TARGET_TAG, ReleaseColour::AllInClearColour),
                    RopeOn(JointedBodiesOf(Targets()))}});
  registry.Add<StrokeFreeArea>(
      "Question502", 502,
      StrokeFreeArea::Setting{.area = Goal(), .extras = {TextAt({0, 0.39f, 0})}});
}
