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

// One element of the judge's own named set-up on the first object of a tag; the set-up compares
// names when that object is itself named as its tag.
struct NamedSetUp {
  std::string object_tag;
  CollisionType kind = CollisionType::TRIGGER_ENTER;
  bool count_down = false;
  std::string mine;
  std::string target;
};

class OneNamedSetUp : public JudgeQuestion {
 public:
  OneNamedSetUp(int question, NamedSetUp set_up)
      : JudgeQuestion({.question = question}), m_SetUp(std::move(set_up)) {}

 private:
  void Start() override {
    JudgeQuestion::Start();
    Count(Judge().SetCollision(FindWithTag(m_SetUp.object_tag), m_SetUp.kind, m_SetUp.count_down,
                               m_SetUp.mine, m_SetUp.target));
  }

  NamedSetUp m_SetUp;
};

}  // namespace

void AddSceneRuleQuestions(Registry& registry) {
  for (const int question : {381, 382, 413, 521, 561, 562, 563, 564, 581}) {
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
  // The target must stay in the floor's trigger contact through the count-down.
  registry.Add<OneNamedSetUp>("Question469", 469,
                              NamedSetUp{CHECK_TARGET_TAG, CollisionType::TRIGGER_ENTER, COUNT_DOWN,
                                         CHECK_TARGET_TAG, FIELD_BOTTOM_TAG});
  // Anything untagged, a stroke's dots among them, into the goal.
  registry.Add<OneNamedSetUp>("Question487", 487,
                              NamedSetUp{CLEAR_TARGET_TAG, CollisionType::TRIGGER_ENTER, false,
                                         CLEAR_TARGET_TAG, UNTAGGED_TAG});
}
