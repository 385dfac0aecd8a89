// Questions whose scene holds the rule: a judge placed on the question's root with its elements, or
// gimmicks that clear by themselves. The script adds at most ropes, or moves the header.
#include "framework/system_language_manager.h"
#include "puzzle/question_base.h"
#include "puzzle/vocabulary.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

// Out of the way of the longer English header, and smaller.
void HeaderAsideInEnglish(JudgeQuestion&) {
  if (SystemLanguageManager::GetDeviceLanguage() != SystemLanguageManager::EN) return;
  const Ref<SceneObject> header = FindByName(TEXT_AREA_NAME);
  header->SetPosition({-1.16f, 1.16f, 0});
  header->SetLocalScale({0.8f, 0.8f, 0});
}

// The first "check_target" must stay in the floor's trigger contact through the count-down. The
// judge's own set-up compares names when the target is itself named "check_target".
class RestOnTheFloor : public JudgeQuestion {
 public:
  RestOnTheFloor() : JudgeQuestion({.question = 469}) {}

 private:
  void Start() override {
    JudgeQuestion::Start();
    Count(Judge().SetCollision(FindWithTag(CHECK_TARGET_TAG), CollisionType::TRIGGER_ENTER,
                               COUNT_DOWN, CHECK_TARGET_TAG, FIELD_BOTTOM_TAG));
  }
};

}  // namespace

void AddSceneRuleQuestions(Registry& registry) {
  for (const int question : {381, 382, 413}) {
    registry.Add<QuestionBase>("Question" + std::to_string(question));
  }
  AddJudgeRows(registry,
               {
                   {.question = 398,
                    .judge = JudgeSource::Scene,
                    .extras = {RopeOn(Items(), {.max_distance = 4, .order = -2})}},
                   {.question = 399, .judge = JudgeSource::Scene, .extras = {HeaderAsideInEnglish}},
                   {.question = 400,
                    .judge = JudgeSource::Scene,
                    .extras = {RopeOn(Items(), {.max_distance = 5})}},
               });
  registry.Add<RestOnTheFloor>("Question469");
}
