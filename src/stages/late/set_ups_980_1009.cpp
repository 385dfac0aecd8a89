// Questions 980 to 1009 whose rule is one row: elements built by hand or the scene's judge, with a
// few extras and a clear listener of their own.
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "framework/debug.h"
#include "framework/extend_util.h"
#include "gimmicks/timed_props.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

using enum CollisionType;

constexpr int BUILDINGS = 5;
constexpr int TYRES = 4;
constexpr float SECONDS_TO_STAY = 1;  // in the area, without a break

// The sprite of each building's first child.
void PaintBuildings(Color color) {
  for (int i = 0; i < BUILDINGS; ++i) {
    const Ref<SceneObject> front = FindByName(Numbered("QUEST_ROOT_BUILD", i))->Child(0);
    front->GetComponent<SpriteRenderer>()->SetColor(color);
  }
}

// Holds in every frame in which its object stands within the window of upright.
void HoldsWhileUpright(JudgeQuestion&, QuestionElement& element) {
  element.AddOnUpdateDelegate(
      {&element, [&element](int) { element.SetClear(element.CheckRotation()); }});
}

// The statue passes through the tyres of its own cart.
void TyresLetTheStatueThrough(JudgeQuestion&) {
  Collider& statue = *FindByName("parts_moai")->GetComponent<Collider>();
  for (int i = 0; i < TYRES; ++i) {
    Physics::IgnoreCollision(statue, *FindByName(Numbered("tire", i))->GetComponent<Collider>());
  }
}

void LogWhatWasMet(const Touch& touch) {
  Debug::Log(touch.it.Name() + " met " + touch.other.Name(), touch.it);
}

// A "check_target" must stay in the area "Trigger" for more than a second, then through the
// count-down. Any exit of one starts the wait over, even with another still inside.
void StaysInTheArea(JudgeQuestion& question) {
  struct Stay {
    bool inside = false;
    float seconds = 0;
  };
  const auto stay = std::make_shared<Stay>();
  const Ref<QuestionElement> element = question.Object().AddComponent<QuestionElement>();
  question.Judge().AddElement(element);
  question.Judge().isShowClearCount = true;

  const auto is_target = [](Collider& other) { return other.Object().HasTag(CHECK_TARGET_TAG); };
  FindByName("Trigger")->AddComponent<EventTarget>()->AddOnHitAction(
      EventTarget::TriggerAction({&question,
                                  [stay, is_target](Collider& other) {
                                    if (is_target(other)) stay->inside = true;
                                  }}),
      EventTarget::TriggerAction({&question, [stay, is_target](Collider& other) {
                                    if (is_target(other)) stay->inside = false;
                                  }}));
  question.RegisterResetDelegate({&question, [stay, element] {
                                    for (const Ref<SceneObject> item :
                                         FindAllWithTag(QUEST_ITEM_TAG)) {
                                      item->GetComponent<AudienceWaveAnimation>()->ResetAction();
                                    }
                                    stay->seconds = 0;
                                    element->SetClear(false);
                                  }});
  element->AddOnUpdateDelegate({element.Get(), [stay, element](int) {
                                  stay->seconds = stay->inside ? stay->seconds + Time::DELTA : 0;
                                  element->SetClear(stay->seconds > SECONDS_TO_STAY);
                                }});
}

}  // namespace

void AddSetUps980To1009(Registry& registry) {
  const Extra left_wall_lit = PaintEach(Pick::First(FIELD_LEFT_TAG), CLEAR_MAGENTA);
  const Extra left_wall_white = PaintEach(Pick::First(FIELD_LEFT_TAG), Color::White());
  AddJudgeRows(registry,
               {
                   {.question = 980,
                    .elements = {{.objects = Pick::Named("Ball"),
                                  .undo_on_exit = true,
                                  .compare = {.mine = "", .target = CLEAR_TARGET_TAG}}},
                    .extras = {TextAt({-3.4f, 0, 0})},
                    .on_judge_clear = left_wall_lit},
                   // Kept upright through the scene's own judge.
                   {.question = 985,
                    .judge = JudgeSource::Scene,
                    .elements = {{.objects = Target(),
                                  .rotation = RotationLimit{0, 7},
                                  .rule = HoldsWhileUpright}}},
                   {.question = 1002,
                    .judge = JudgeSource::Scene,
                    .on_judge_clear = [](JudgeQuestion&) { PaintBuildings(CLEAR_MAGENTA); },
                    .on_question_reset = [](JudgeQuestion&) { PaintBuildings(Color::White()); }},
                   // The statue against the left wall, resting on the slope and the stand.
                   {.question = 1005,
                    .elements = {{.objects = Pick::Named("CheckTargetMoai"),
                                  .undo_on_exit = true,
                                  .compare = {.mine = "", .target = FIELD_LEFT_TAG},
                                  .on_clear = LogWhatWasMet},
                                 {.objects = Pick::Named("collision_checkStand"),
                                  .undo_on_exit = true,
                                  .compare = {.mine = "", .target = "item"},
                                  .on_clear = LogWhatWasMet}},
                    .extras = {TyresLetTheStatueThrough},
                    .on_judge_clear = left_wall_lit,
                    .on_question_reset = left_wall_white},
                   {.question = 1007, .extras = {StaysInTheArea}},
               });
}
