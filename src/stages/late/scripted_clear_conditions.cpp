// Questions that judge one condition in code and hand it to the scene's judge through an element
// of their own. In 792 the target must touch the sensor for 180 frames in all; in 802 the hero
// must not meet its target, while a tree fades away and a house breaks; in 847 the target must
// pass four zones in their order round a ring.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "gimmicks/break_object.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

// The frames that the target has spent on the sensor, over every visit since the last retry.
struct Burning {
  Ref<Animator> ballFire;
  Ref<Animator> rootFire;
  int count = 0;
  bool isIn = false;
  int time = 180;  // frames needed
};

// The sensor fades out over the second half of the time; a retry gives it the clear colour.
void HoldsAfterLongEnoughOnTheSensor(JudgeQuestion& question, QuestionElement& element) {
  const auto burning = std::make_shared<Burning>();
  burning->ballFire = FindByName("FireEffect")->GetComponent<Animator>();
  burning->rootFire = FindByName("FireEffect2")->GetComponent<Animator>();
  const auto enter = [burning](Collider& other) {
    if (!other.HasTag(CLEAR_TARGET_TAG)) return;
    burning->isIn = true;
    burning->ballFire->SetTrigger("Start");
  };
  const auto leave = [burning](Collider& other) {
    if (!other.HasTag(CLEAR_TARGET_TAG)) return;
    burning->isIn = false;
    burning->ballFire->SetTrigger("Reset");
  };
  element.AddOnHitAction(EventTarget::TriggerAction({&element, enter}),
                         EventTarget::TriggerAction({&element, leave}));
  const Ref<SpriteRenderer> sensor = element.GetComponent<SpriteRenderer>();
  element.AddOnUpdateDelegate({&element, [e = &element, burning, sensor](int) {
                                 if (!burning->isIn) return;
                                 const int count = ++burning->count;
                                 const float alpha =
                                     static_cast<float>(burning->time - count) / count;
                                 sensor->SetColor(sensor->GetColor().WithAlpha(alpha));
                                 if (count == burning->time) {
                                   e->SetClear(true);
                                   burning->ballFire->SetTrigger("Reset");
                                 }
                               }});
  question.RegisterResetDelegate({&question, [&question, burning, sensor] {
                                    burning->rootFire->SetTrigger("Reset");
                                    sensor->SetColor(question.m_Color);
                                    burning->count = 0;
                                    burning->isIn = false;
                                  }});
}

// The item that strikes the area makes the tree fade and lets the hero go; the hero that meets
// its target breaks the house and spoils the attempt until a retry.
void TheHeroMustNotMeetItsTarget(JudgeQuestion& question) {
  const Ref<QuestionElement> element = question.Elements().front();
  const Ref<SceneObject> area = FindWithTag(CHECK_AREA_TAG);
  const Ref<SceneObject> tree = FindWithTag(QUEST_ITEM_TAG);
  const Ref<SceneObject> hero = FindWithTag(CHECK_TARGET_TAG);

  area->AddComponent<EventTarget>()->AddOnHitAction(EventTarget::CollisionAction(
      {&question, [tree, hero](const Collision& collision) {
         if (!collision.OtherBodyObject().HasTag(QUEST_ITEM_TAG)) return;
         tree->GetComponent<Collider>()->SetEnabled(false);
         tree->GetComponent<AnimationNode>()->AnimateColor({1, 1, 1, 0}, 0.3f);
         Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(hero), false);
       }}));
  hero->AddComponent<EventTarget>()->AddOnHitAction(
      EventTarget::TriggerAction({&question, [element](Collider& other) {
                                    if (!other.HasTag(CLEAR_TARGET_TAG)) return;
                                    element->SetClear(false);
                                    FindByName("House")->GetComponent<BreakObject>()->Break();
                                  }}));
  question.RegisterResetDelegate({&question, [tree, hero] {
                                    tree->GetComponent<Collider>()->SetEnabled(true);
                                    tree->GetComponent<AnimationNode>()->ClearAnimation();
                                    tree->GetComponent<SpriteRenderer>()->SetColor(Color::White());
                                    Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(hero),
                                                                    true);
                                  }});
}

void TheFloorShowsTheClear(JudgeQuestion& question) {
  ExtendUtil::SetColor(FindWithTag(FIELD_BOTTOM_TAG), question.m_Color);
}

constexpr int ZONES = 4;

// Neighbours on the ring 0-1-2-3-0.
bool AreNeighbours(int a, int b) {
  const int apart = std::abs(a - b);
  return apart == 1 || apart == ZONES - 1;
}

// The zones are listed as the target leaves them; leaving one twice starts the list over. Entering
// the last zone judges a full list: the element holds when each zone was next to the one before.
void ZonesInRingOrder(JudgeQuestion& question) {
  const Ref<QuestionElement> element = question.Elements().front();
  const auto hitted = std::make_shared<std::vector<int>>();
  for (int number = 0; number < ZONES; ++number) {
    const auto judge_on_entry = [element, hitted, number](Collider&) {
      if (number != ZONES - 1 || std::ssize(*hitted) != ZONES) return;
      int neighbours = 0;
      for (std::size_t i = 1; i < hitted->size(); ++i) {
        if (AreNeighbours((*hitted)[i - 1], (*hitted)[i])) ++neighbours;
      }
      element->SetClear(neighbours == ZONES - 1);
      hitted->clear();
    };
    const auto list_on_exit = [hitted, number](Collider& other) {
      if (!other.HasTag(CLEAR_TARGET_TAG)) return;
      if (std::ranges::find(*hitted, number) != hitted->end()) {
        hitted->clear();
      } else {
        hitted->push_back(number);
      }
    };
    FindByName(Numbered("collider", number))
        ->AddComponent<EventTarget>()
        ->AddOnHitAction(EventTarget::TriggerAction({&question, judge_on_entry}),
                         EventTarget::TriggerAction({&question, list_on_exit}));
  }
  question.RegisterResetDelegate({&question, [hitted] { hitted->clear(); }});
}

}  // namespace

void AddScriptedClearQuestions(Registry& registry) {
  AddJudgeRows(
      registry,
      {
          {.question = 792,
           .judge = JudgeSource::Scene,
           .elements = {{.objects = Target(), .rule = HoldsAfterLongEnoughOnTheSensor}}},
          {.question = 802,
           .judge = JudgeSource::Scene,
           .elements = {{.objects = StageRoot(), .default_clear = true, .no_contacts = true}},
           .extras = {TheHeroMustNotMeetItsTarget},
           .on_judge_clear = TheFloorShowsTheClear},
          {.question = 847,
           .judge = JudgeSource::Scene,
           .elements = {{.objects = StageRoot(), .no_contacts = true}},
           .extras = {ZonesInRingOrder}},
      });
}
