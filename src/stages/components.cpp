#include "stages/components.h"

#include "puzzle/question_base.h"
#include "stages/first/families.h"
#include "stages/judge/families.h"

namespace {

// Questions whose scene says it all need only the base script.
void AddSceneConfigured(Registry& registry, int first, int last) {
  for (int number = first; number <= last; ++number) {
    registry.Add<QuestionBase>("Question" + std::to_string(number));
  }
}

}  // namespace

void RegisterStageComponents(Registry& registry) {
  AddFirstContactQuestions(registry);
  AddArrivalQuestions(registry);
  AddEveryTargetQuestions(registry);
  AddContactCountDownQuestions(registry);
  AddPoseQuestions(registry);
  AddCrowdQuestions(registry);
  AddStandStillQuestions(registry);
  AddTowerQuestions(registry);
  AddRopeQuestions(registry);
  AddPassageQuestions(registry);
  AddRaceQuestions(registry);
  AddBlockLineQuestion(registry);
  AddKnockOutQuestion(registry);
  AddPowerUpQuestion(registry);

  AddSensorTargetQuestions(registry);
  AddWallTouchQuestions(registry);
  AddHandBuiltQuestions(registry);
  AddBasketQuestions(registry);
  AddBlockRemovalQuestions(registry);
  AddSlotQuestion(registry);
  AddHeldPartsWallQuestion(registry);
  AddSceneConfigured(registry, 290, 290);
  AddSceneConfigured(registry, 1301, 1320);
  AddSceneConfigured(registry, 1341, 1380);

  registry.Add<QuestionBase>("Question1630");  // it hosts a user stage
}
