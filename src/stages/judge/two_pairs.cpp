/*
 * Starts the base question first, then asks the judge for one trigger-enter check per pair, from
 * the pair's first collider to its second.
 */
#include "stages/judge/two_pairs.h"

#include "puzzle/question_judge_manager.h"

void TwoPairs::Start() {
  QuestionBase::Start();
  const Ref<QuestionJudgeManager> judge = QuestionJudgeManager::Create();
  for (const auto& [own, other] :
       {std::pair{"collider0", "collider1"}, {"collider2", "collider3"}}) {
    judge->SetCollision(FindByName(own), EventTarget::CollisionType::TRIGGER_ENTER, true, own,
                        other);
  }
}
