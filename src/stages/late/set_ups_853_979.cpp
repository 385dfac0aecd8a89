// Late-era questions from 853 to 979 whose rule is one row: areas to keep things in or out of,
// goals to reach, and conditions that a gimmick or a detector decides. The scene does the rest.
#include <algorithm>

#include "framework/extend_util.h"
#include "framework/system_language_manager.h"
#include "gimmicks/bomb_object.h"
#include "gimmicks/shrivel_object.h"
#include "gimmicks/through_judge_element.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

using enum CollisionType;

// Holds from the detector's first pass until a retry.
void HoldsAfterAPass(JudgeQuestion&, QuestionElement& element) {
  FindComponent<ThroughJudgeElement>()->onThroghEvents.Add(
      {&element, [&element] { element.SetClear(true); }});
}

// Holds while every target there was at the start reports its state; a target made later does not
// count, and one that is gone keeps it from holding.
template <class Gimmick>
ElementRow WhileEveryTarget(bool (Gimmick::*reports)() const) {
  return {.objects = StageRoot(), .rule = [reports](JudgeQuestion&, QuestionElement& element) {
            const Objects targets = Targets()();
            element.AddOnUpdateDelegate({&element, [&element, targets, reports](int) {
                                           element.SetClear(std::ranges::all_of(
                                               targets, [reports](const Ref<SceneObject>& t) {
                                                 const Ref<Gimmick> gimmick =
                                                     t ? t->GetComponent<Gimmick>() : nullptr;
                                                 return gimmick && ((*gimmick).*reports)();
                                               }));
                                         }});
          }};
}

// The parts of the question vanish as it clears, and stay gone.
void EverythingVanishes(JudgeQuestion&) {
  for (const Ref<SceneObject> part : FindAllWithTag(QUEST_ROOT_TAG)) part->SetActive(false);
}

// The block, as it is at the start, lights up as the question clears.
void BottomBlockLightsUp(JudgeQuestion& question) {
  const Ref<SceneObject> block = FindByName("BlockBottom");
  question.Judge().RegisterOnGameClearDelegate(
      {&question, [block] { ExtendUtil::SetColor(block, CLEAR_MAGENTA); }});
}

void HeaderByTheLanguage(JudgeQuestion& question) {
  const bool japanese = SystemLanguageManager::GetDeviceLanguage() == SystemLanguageManager::JP;
  question.Judge().SetTextPosition({japanese ? -4.54f : -4.15f, -2.96f, 0});
}

void NothingMore(JudgeQuestion&) {}

// Something of its own tag against things of another.
ElementRow OwnTagAgainst(std::string name, CollisionType event, std::string target) {
  return {.objects = Pick::Named(std::move(name)),
          .event = event,
          .undo_on_exit = true,
          .compare = {.mine = "", .target = std::move(target)}};
}

// The area that the targets must stay in, or out of, through the count-down.
JudgeRow KeptArea(int question, CollisionType event) {
  return {.question = question,
          .elements = {OwnTagAgainst("KeepArea", event, CHECK_TARGET_TAG)},
          .count_down = COUNT_DOWN};
}

// The ball must reach the goal.
JudgeRow BallInGoal(int question, Extra on_clear = {}) {
  return {.question = question,
          .elements = {OwnTagAgainst("Ball", TRIGGER_ENTER, CLEAR_TARGET_TAG)},
          .on_judge_clear = std::move(on_clear)};
}

// Goal i takes the tag of ball i.
std::vector<ElementRow> EachGoalItsBall() {
  std::vector<ElementRow> rows;
  for (int i = 0; i < 3; ++i) {
    rows.push_back({.objects = Pick::Named(Numbered("Goal_", i)),
                    .undo_on_exit = true,
                    .compare = {.mine = "", .target_tag_of = Numbered("Ball", i)}});
  }
  return rows;
}

}  // namespace

void AddLateSetUps853To979(Registry& registry) {
  const Extra left_wall_lit = PaintEach(Pick::First(FIELD_LEFT_TAG), CLEAR_MAGENTA);
  AddJudgeRows(
      registry,
      {
          {.question = 854,
           .judge = JudgeSource::Scene,
           .elements = {{.objects = StageRoot(), .rule = HoldsAfterAPass}}},
          {.question = 866, .elements = EachGoalItsBall()},
          {.question = 879, .judge = JudgeSource::Scene, .extras = {StandStill(CHECK_TARGET_TAG)}},
          {.question = 882, .gravity = ZERO_GRAVITY, .judge = JudgeSource::Scene},
          {.question = 900,
           .elements = {{.objects = Pick::Named("Goal0"),
                         .undo_on_exit = true,
                         .required = EVERY_TARGET,
                         .compare = {.mine = ""}}}},
          {.question = 901,
           .judge = JudgeSource::Scene,
           .elements = {WhileEveryTarget(&BombObject::IsExploded)}},
          {.question = 916, .judge = JudgeSource::Scene, .on_judge_clear = EverythingVanishes},
          {.question = 921,
           .judge = JudgeSource::Scene,
           .elements = {WhileEveryTarget(&ShrivelObject::IsShriveled)}},

          // Every target out of the area at once.
          {.question = 961,
           .elements = {{.objects = Pick::Named("KeepArea"),
                         .event = TRIGGER_EXIT,
                         .undo_on_exit = true,
                         .required = EVERY_TARGET}},
           .count_down = COUNT_DOWN},
          KeptArea(964, TRIGGER_EXIT),
          BallInGoal(966),
          {.question = 967,
           .elements =
               {{.objects = Pick::Named("KeepArea"), .event = TRIGGER_EXIT, .undo_on_exit = true}},
           .count_down = COUNT_DOWN,
           .extras = {TextAt({0, -4.29f, 0})}},
          // A target out of the first area, and none in the second.
          {.question = 968,
           .elements =
               {{.objects = Pick::Named("KeepArea_0"), .event = TRIGGER_EXIT, .undo_on_exit = true},
                {.objects = Pick::Named("KeepArea_1"),
                 .undo_on_exit = true,
                 .default_clear = true}},
           .count_down = COUNT_DOWN},
          BallInGoal(969, left_wall_lit),
          BallInGoal(970, left_wall_lit),
          KeptArea(971, TRIGGER_EXIT),
          KeptArea(972, TRIGGER_ENTER),
          BallInGoal(973, left_wall_lit),
          {.question = 974, .elements = {OwnTagAgainst("Goal", TRIGGER_ENTER, CHECK_TARGET_TAG)}},
          KeptArea(975, TRIGGER_ENTER),
          {.question = 976,
           .elements = {{.objects = Pick::Named("BottomCollider"),
                         .undo_on_exit = true,
                         .required = 4,
                         .compare = {.mine = ""}}},
           .extras = {BottomBlockLightsUp}},
          KeptArea(977, TRIGGER_ENTER),
          {.question = 978,
           .elements = {OwnTagAgainst("StandArea", TRIGGER_ENTER, CHECK_TARGET_TAG)},
           .count_down = COUNT_DOWN,
           .extras = {HeaderByTheLanguage}},
          // Every block stays in the keep area, and the bottom block in its box.
          {.question = 979,
           .elements = {{.objects = Targets(),
                         .event = TRIGGER_EXIT,
                         .undo_on_exit = true,
                         .compare = {.mine = "", .target_tag_of = "KeepArea"},
                         .default_clear = true},
                        {.objects = Pick::Named("BoxBottomCollider"),
                         .undo_on_exit = true,
                         .compare = {CompareType::NAME, "", "BlockBottom"}}},
           .count_down = COUNT_DOWN,
           .on_judge_clear = NothingMore},
      });
}
