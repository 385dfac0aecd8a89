// Components for a question's root that show something between the goal being met and the clear.
// Each takes over the judge's one clear listener.
#pragma once

#include "puzzle/question_gimmick_behaviour.h"
#include "puzzle/question_judge_manager.h"

// Switches `target` to `state`, and clears `delay` seconds later.
class ActivateOnQuestionClear : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<ActivateOnQuestionClear>& fields);

  Routine DelayClear();

 private:
  void OnStart() override;
  void OnGameClear();

  Ref<SceneObject> target;
  float delay = 0;
  bool state = true;
  Ref<QuestionJudgeManager> m_Judge;
};

// Sets the trigger "Start" of the animator beside it, and clears when the clip sends
// "OnAnimationEnd" to the AnimationEventListener there.
class ClearAnimationController : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<ClearAnimationController>& fields);

 private:
  void OnStart() override;
  void OnGameClear();
  void OnAnimationEnd();

  bool isRemoveDrawObjects = false;
  Ref<QuestionJudgeManager> m_Judge;
};
