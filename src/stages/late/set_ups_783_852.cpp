// Late-era questions 783 to 852 whose rule is one row, most of them on the scene's own judge: an
// element of their own that code decides, a few extras, or a clear that leaves a mark.
#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "framework/extend_util.h"
#include "gimmicks/break_object.h"
#include "gimmicks/forces.h"
#include "gimmicks/magnet_object.h"
#include "gimmicks/through_judge_element.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/scene_judge.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

using enum CollisionType;

constexpr char STICK_NAME[] = "parts_stick_long";
constexpr char TOP_BLOCK_NAME[] = "BlockTop";
constexpr char BOTTOM_BLOCK_NAME[] = "BlockBottom";
constexpr int MAGNETS_TO_CONNECT = 30;

// Holds while enough of the scene's magnets are in one another's range.
void WhileThirtyMagnetsAreConnected(JudgeQuestion&, QuestionElement& element) {
  const auto magnets = FindComponents<MagnetObject>();
  element.AddOnUpdateDelegate({&element, [e = &element, magnets](int) {
                                 const auto connected =
                                     std::ranges::count_if(magnets, [](const auto& magnet) {
                                       return magnet && magnet->IsConnect();
                                     });
                                 e->SetClear(connected >= MAGNETS_TO_CONNECT);
                               }});
}

// Holds for good once four in five of the scene's breakable things have broken, rounded down; at
// once when there are none.
void OnceMostThingsHaveBroken(JudgeQuestion&, QuestionElement& element) {
  const auto things = FindComponents<BreakObject>();
  const auto needed = static_cast<std::ptrdiff_t>(things.size() * 4 / 5);
  element.AddOnUpdateDelegate({&element, [e = &element, things, needed](int) {
                                 const auto broken = std::ranges::count_if(
                                     things, [](const auto& thing) { return thing->IsBreak(); });
                                 if (broken >= needed) e->SetClear(true);
                               }});
}

// Holds once the target has gone through the scene's gate.
void OnceThroughTheGate(JudgeQuestion&, QuestionElement& element) {
  FindComponent<ThroughJudgeElement>()->onThroghEvents.Add(
      {&element, [e = &element] { e->SetClear(true); }});
}

// The question's animator puts its scene back at a retry.
void RewoundAtARetry(JudgeQuestion& question) {
  const Ref<Animator> animator = question.Object().GetComponentInChildren<Animator>();
  question.RegisterResetDelegate({&question, [animator] {
                                    if (animator) animator->SetTrigger("Reset");
                                  }});
}

// The header flies off when a goal reaches the item, which then lets everything through. A retry
// puts the header where the scene's judge has it.
void TheHeaderLeavesOnContact(JudgeQuestion& question) {
  const Ref<SceneObject> item = FindWithTag(QUEST_ITEM_TAG);
  const Ref<SceneObject> header = FindByName(TEXT_AREA_NAME);
  item->AddComponent<EventTarget>()->AddOnHitAction(
      EventTarget::TriggerAction({&question, [item, header](Collider& other) {
                                    if (!other.HasTag(CLEAR_TARGET_TAG)) return;
                                    header->SetPosition({999, 999, 0});
                                    item->GetComponent<Collider>()->SetEnabled(false);
                                  }}));
  question.RegisterResetDelegate(
      {&question, [&question, item, header] {
         const Vec2 at = question.Object().GetComponent<QuestionJudgeManagerObject>()->textPosition;
         header->SetPosition({at.x, at.y, 0});
         item->GetComponent<Collider>()->SetEnabled(true);
       }});
}

void StandStillByTheSticksTag(JudgeQuestion& question) {
  StandStill(FindByName(STICK_NAME)->Tag())(question);
}

// The stick lights the wall on the side of each goal it enters, every time it enters.
void GoalsLightTheirWalls(JudgeQuestion& question) {
  for (const Ref<QuestionElement>& goal : question.Elements()) {
    const char* wall = goal->Name() == "Goal_0" ? FIELD_LEFT_TAG : FIELD_RIGHT_TAG;
    goal->AddOnHitAction(EventTarget::TriggerAction({goal.Get(), [wall](Collider& other) {
                                                       if (other.Object().Name() == STICK_NAME) {
                                                         ExtendUtil::SetColor(FindWithTag(wall),
                                                                              CLEAR_MAGENTA);
                                                       }
                                                     }}));
  }
}

// The ball in a goal lights what that goal names. Every goal whitens the top block at a retry.
ElementRow BallGoal(int goal, std::function<Ref<SceneObject>()> lit) {
  return {.objects = Pick::Named(Numbered("Goal_", goal)),
          .compare = {CompareType::NAME, "", "Ball"},
          .on_clear = [lit](const Touch&) { ExtendUtil::SetColor(lit(), CLEAR_MAGENTA); },
          .on_question_reset =
              [](JudgeQuestion&, SceneObject&) {
                ExtendUtil::SetColor(FindByName(TOP_BLOCK_NAME), Color::White());
              }};
}

std::function<Ref<SceneObject>()> Tagged(const char* tag) {
  return [tag] { return FindWithTag(tag); };
}

// The bottom block turns pink as the question clears, whichever judge of the scene clears it.
void TheBottomBlockShowsTheClear(JudgeQuestion& question) {
  const Ref<SpriteRenderer> block = FindByName(BOTTOM_BLOCK_NAME)->GetComponent<SpriteRenderer>();
  FindComponent<QuestionJudgeManager>()->RegisterOnGameClearDelegate(
      {&question, [block] { block->SetColor(CLEAR_MAGENTA); }});
}

// The target vanishes and the item starts its show.
void TheItemPlaysAsTheTargetVanishes(JudgeQuestion&) {
  ShowSpriteAndCollider(*FindWithTag(CHECK_TARGET_TAG), false);
  FindWithTag(QUEST_ITEM_TAG)->GetComponent<Animator>()->SetTrigger("Start");
}

// One stroke only: once it is finished no other can begin, until a retry or the clear.
class OneStrokeOnly : public QuestionBase {
 public:
  void ResetQuestion() override {
    QuestionBase::ResetQuestion();
    PhysicsDrawManagerScript::Instance()->SetValidDrawMode(true);
  }

 protected:
  void Update() override {
    QuestionBase::Update();
    const auto drawing = PhysicsDrawManagerScript::Instance();
    if (CheckClear()) {
      drawing->SetValidDrawMode(true);
    } else if (drawing->DrawCnt() >= 1) {
      drawing->SetValidDrawMode(false);
    }
  }
};

}  // namespace

void AddSetUpQuestions783To852(Registry& registry) {
  const Extra held_items = StandStill(QUEST_ITEM_TAG);
  AddJudgeRows(
      registry,
      {
          {.question = 785,
           .judge = JudgeSource::Scene,
           .elements = {{.objects = StageRoot(), .rule = WhileThirtyMagnetsAreConnected}}},
          {.question = 788, .judge = JudgeSource::Scene, .extras = {RewoundAtARetry}},
          {.question = 789, .judge = JudgeSource::Scene, .extras = {StandStill(CHECK_TARGET_TAG)}},
          // Each balloon that meets a goal lets go of its rope and bursts.
          {.question = 793,
           .judge = JudgeSource::Scene,
           .elements = {{.objects = Targets(),
                         .event = COLLISION_ENTER,
                         .compare = {.mine = CHECK_TARGET_TAG, .target = CLEAR_TARGET_TAG},
                         .reactions = {CutRope(It()), Switch<BalloonObject>(It(), false),
                                       Hide(It())}}}},
          {.question = 794,
           .judge = JudgeSource::Scene,
           .elements = {{.objects = StageRoot(), .rule = OnceMostThingsHaveBroken}}},
          {.question = 808, .judge = JudgeSource::Scene, .extras = {held_items}},
          {.question = 810, .judge = JudgeSource::Scene, .extras = {held_items}},
          {.question = 815, .judge = JudgeSource::Scene, .extras = {TheHeaderLeavesOnContact}},
          {.question = 817,
           .early = {StandStillByTheSticksTag},
           .elements = {{.objects = Pick::Named("Goal_0") + Pick::Named("Goal_1"),
                         .compare = {CompareType::NAME, "", STICK_NAME}}},
           .extras = {GoalsLightTheirWalls}},
          {.question = 828,
           .elements = {BallGoal(0, Tagged(FIELD_LEFT_TAG)), BallGoal(1, Tagged(FIELD_BOTTOM_TAG)),
                        BallGoal(2, Tagged(FIELD_RIGHT_TAG)),
                        BallGoal(3, [] { return FindByName(TOP_BLOCK_NAME); })}},
          {.question = 831, .judge = JudgeSource::Scene, .extras = {TheBottomBlockShowsTheClear}},
          {.question = 833, .judge = JudgeSource::Scene, .extras = {TheBottomBlockShowsTheClear}},
          {.question = 840,
           .elements = {{.objects = Pick::Named("Goal0"), .compare = {.mine = ""}}},
           .count_down = COUNT_DOWN},
          {.question = 841,
           .judge = JudgeSource::Scene,
           .on_judge_clear = TheItemPlaysAsTheTargetVanishes},
          {.question = 842, .judge = JudgeSource::Scene, .extras = {held_items}},
          {.question = 848,
           .judge = JudgeSource::Scene,
           .elements = {{.objects = StageRoot(), .rule = OnceThroughTheGate}}},
      });
  registry.Add<QuestionBase>("Question796");  // its code has no effect
  registry.Add<OneStrokeOnly>("Question827");
}
