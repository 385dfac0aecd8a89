// Questions whose goal, the first "clear_target", waits for "check_target" objects to enter, leave
// or strike it, with or without the count-down.
#include "engine/physics/joints.h"
#include "framework/extend_util.h"
#include "gimmicks/forces.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/clear_effects.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

constexpr Color BLACK = {0, 0, 0, 1};

// The goal is a basket on a rope, lifted by a balloon once the target is in it.
void LiftGoal(JudgeQuestion& question, bool lifted) {
  const Ref<Body> body = ExtendUtil::GetRigidbody(question.SetUpElement()->Object());
  Rigidbody2DUtil::SetIsKinematic(body, !lifted);
  if (const auto joint = body->Object().GetComponent<AnchoredJoint>()) joint->SetEnabled(lifted);
  FindByName("parts_baloon")->GetComponent<BalloonObject>()->power = 20;
}

}  // namespace

void AddSensorTargetQuestions(Registry& registry) {
  const Extra rope_on_target = RopeOn(Target());
  const Extra thin_rope_on_target = RopeOn(Target(), {.width = 0.03f});
  const Extra text_low = TextAt({0, -4.56f, 0});

  AddJudgeRows(
      registry,
      {
          {.question = 261, .sensor = Enters(COUNT_DOWN)},
          {.question = 264, .sensor = Enters(), .extras = {rope_on_target}},
          {.question = 267, .sensor = Leaves()},
          {.question = 271, .sensor = Enters(COUNT_DOWN)},
          {.question = 274, .sensor = Enters(), .extras = {rope_on_target}},
          {.question = 275, .sensor = Leaves()},
          {.question = 276,
           .sensor = Enters(),
           .extras = {StandStill(CHECK_TARGET_TAG), TextAt({-3.2f, 0, 0})}},
          {.question = 278, .sensor = Enters(), .extras = {rope_on_target}},
          {.question = 279, .sensor = Enters(), .extras = {text_low}},
          {.question = 280,
           .sensor = Sensor{.on_clear = FreezeOther},
           .extras = {TextColour(BLACK), TextAt({-3.28f, 0, 0})}},
          {.question = 284, .sensor = Enters()},
          {.question = 287, .sensor = Enters(COUNT_DOWN)},
          {.question = 288, .sensor = Enters()},
          {.question = 292, .sensor = Enters()},
          {.question = 294, .sensor = Enters(COUNT_DOWN)},
          {.question = 298, .sensor = Enters()},
          {.question = 299, .sensor = Enters()},
          {.question = 300, .sensor = Enters(), .extras = {rope_on_target}},
          {.question = 307, .sensor = Enters()},
          {.question = 318,
           .sensor = Enters(),
           .extras = {StandStill(QUEST_ITEM_TAG),
                      StandStill(CHECK_TARGET_TAG, ReleaseColour::FirstInClearColour)}},
          {.question = 323,
           .sensor = Sensor{.on_clear = SlideIntoGoal({.seconds = 0.3f})},
           .extras = {rope_on_target}},
          {.question = 325,
           .sensor = Leaves(COUNT_DOWN, EVERY_TARGET),
           .extras = {RopeOn(Targets(), {.width = 0.03f})}},
          {.question = 326, .sensor = Leaves(), .extras = {thin_rope_on_target}},
          {.question = 328,
           .sensor = Leaves(),
           .extras = {StandStill(QUEST_ITEM_TAG), StandStill(CHECK_TARGET_TAG)}},
          {.question = 330, .sensor = Leaves(), .extras = {RopeOn(Items())}},
          {.question = 333, .sensor = Enters(COUNT_DOWN)},
          {.question = 335, .sensor = Leaves(), .extras = {RopeOn(Items())}},
          {.question = 336, .sensor = Leaves()},
          {.question = 338, .sensor = Leaves()},
          {.question = 341, .sensor = Enters(), .extras = {thin_rope_on_target}},
          {.question = 343, .sensor = Enters(COUNT_DOWN)},
          {.question = 344,
           .sensor = Sensor{.count_down = COUNT_DOWN,
                            .on_clear = [](const Touch& touch) { LiftGoal(touch.question, true); }},
           .extras = {rope_on_target},
           .on_question_reset = [](JudgeQuestion& question) { LiftGoal(question, false); }},
          {.question = 348, .sensor = Enters()},
          {.question = 349, .sensor = Leaves()},
          {.question = 351, .sensor = Enters(), .extras = {thin_rope_on_target}},
          {.question = 353, .sensor = Enters(COUNT_DOWN)},
          {.question = 354, .sensor = Enters()},
          {.question = 356, .sensor = Enters()},
          {.question = 359,
           .sensor = Enters(),
           .extras = {StandStill(CHECK_TARGET_TAG, ReleaseColour::FirstInClearColour)}},
          {.question = 360, .sensor = Enters()},
          {.question = 363, .sensor = Leaves(COUNT_DOWN, EVERY_TARGET)},
          {.question = 365, .sensor = Leaves()},
          {.question = 367, .sensor = Enters()},
          {.question = 369, .sensor = Enters(COUNT_DOWN)},
          {.question = 370, .sensor = Enters(), .extras = {StandStill(CHECK_TARGET_TAG)}},
          {.question = 373, .sensor = Enters(), .extras = {TextAt({0, -4.29f, 0})}},
          {.question = 376,
           .sensor = Enters(),
           .extras = {TextAt({0, 0.33f, 1}),
                      StandStill(CHECK_TARGET_TAG, ReleaseColour::FirstInClearColour)}},
          {.question = 378, .sensor = Enters(COUNT_DOWN)},
          {.question = 379, .sensor = Enters()},
          {.question = 380, .sensor = Enters(), .extras = {StandStill(QUEST_ITEM_TAG)}},
      });
}
