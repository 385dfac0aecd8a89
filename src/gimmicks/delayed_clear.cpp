/*
 * Holds a question's clear back until something has been shown. Both components register with the
 * judge at the start; when it reports the goal met, they call PreventGameClear, begin their show,
 * and call GameClear themselves once it is over.
 */
#include "gimmicks/delayed_clear.h"

#include "engine/scene/fields.h"
#include "framework/animation_node.h"
#include "framework/input_lock.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/scene_judge.h"

void ActivateOnQuestionClear::Describe(Fields<ActivateOnQuestionClear>& fields) {
  fields("target", &ActivateOnQuestionClear::target);
  fields("delay", &ActivateOnQuestionClear::delay);
  fields("state", &ActivateOnQuestionClear::state);
}

void ActivateOnQuestionClear::OnStart() {
  m_Judge = QuestionElementObject::InitQuestionJudgeManager();
  m_Judge->RegisterOnGameClearDelegate({this, &ActivateOnQuestionClear::OnGameClear});
}

void ActivateOnQuestionClear::OnGameClear() {
  m_Judge->PreventGameClear();
  StartRoutine(DelayClear());
  target->SetActive(state);
}

Routine ActivateOnQuestionClear::DelayClear() {
  // The lock lives in the routine, so it covers the whole delay and the call that clears.
  const InputLock lock;
  co_await Seconds(delay);
  m_Judge->GameClear();
}

void ClearAnimationController::Describe(Fields<ClearAnimationController>& fields) {
  fields("isRemoveDrawObjects", &ClearAnimationController::isRemoveDrawObjects);
}

void ClearAnimationController::OnStart() {
  m_Judge = QuestionElementObject::InitQuestionJudgeManager();
  m_Judge->RegisterOnGameClearDelegate({this, &ClearAnimationController::OnGameClear});
  GetComponent<AnimationEventListener>()->onAnimationEndAction.Add(
      {this, &ClearAnimationController::OnAnimationEnd});
}

void ClearAnimationController::OnGameClear() {
  if (isRemoveDrawObjects) PhysicsDrawManagerScript::Instance()->ClearDrewObjects();
  // OnAnimationEnd switches input on again and clears. The clip must therefore send its end event,
  // or the question would stay without input and uncleared.
  GetComponent<QuestionBase>()->SetIsReceiveInput(false);
  m_Judge->PreventGameClear();
  GetComponent<Animator>()->SetTrigger("Start");
}

void ClearAnimationController::OnAnimationEnd() {
  GetComponent<QuestionBase>()->SetIsReceiveInput(true);
  m_Judge->GameClear();
}
