/*
 * Lets a scene component follow a question's start, frames and retries through three hooks, which
 * Start and Update call or register only while a question is being played.
 */
#include "puzzle/question_gimmick_behaviour.h"

#include "framework/extend_util.h"
#include "puzzle/scene_judge.h"

bool QuestionGimmickBehaviour::IsInGame() { return ExtendUtil::IsInGame(); }

Ref<QuestionElement> QuestionGimmickBehaviour::CreateQuestionElement() {
  const auto element = QuestionElement::Create(Object());
  QuestionElementObject::InitQuestionJudgeManager()->AddElement(element);
  return element;
}

void QuestionGimmickBehaviour::Start() {
  if (!IsInGame()) return;
  // Registered before OnStart, so this component's OnReset runs ahead of any reset action that its
  // OnStart adds.
  QuestionBase::Current()->RegisterResetDelegate({this, &QuestionGimmickBehaviour::OnReset});
  OnStart();
}

void QuestionGimmickBehaviour::Update() {
  if (IsInGame()) OnUpdate();
}
