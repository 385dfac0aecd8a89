// Yellow parts hang still until a stroke touches them; the target may reach the goal as in the
// stand-still questions, or the left wall.
#include "puzzle/question_judge_manager.h"
#include "puzzle/stand_still_object.h"
#include "puzzle/vocabulary.h"
#include "stages/first/stand_still.h"
#include "stages/judge/families.h"

namespace {

class HeldPartsToTheWall : public Question161 {
 public:
  using Question161::Question161;

 private:
  void Start() override {
    Question161::Start();
    StandStillObject::InitAll(QUEST_ITEM_TAG);
    QuestionJudgeManager::Create()->SetCollisionToField(FIELD_LEFT_TAG);
  }
};

}  // namespace

void AddHeldPartsWallQuestion(Registry& registry) {
  AddStandStill<HeldPartsToTheWall>(registry, {296}, AtGoal::Clear);
}
