/*
 * Entered and Left only fill two logs of instance ids, and the verdict falls in Left, when the
 * jumper leaves the middle. PhysicsUpdate counts steps for Left, and StartOver empties both logs
 * and restarts that count.
 */
#include "stages/judge/ring_passage.h"

RingPassage::RingPassage(int question)
    : JudgeQuestion(
          {.question = question, .elements = {{.objects = Target(), .no_contacts = true}}}) {}

void RingPassage::Start() {
  JudgeQuestion::Start();
  m_Middle = FindWithTag(CLEAR_TARGET_TAG);
  const Ref<QuestionElement> jumper = Elements().back();
  jumper->AddOnHitAction(EventTarget::TriggerAction(this, &RingPassage::Entered),
                         EventTarget::TriggerAction(this, &RingPassage::Left));
  RegisterResetDelegate({this, &RingPassage::StartOver});
}

void RingPassage::Entered(Collider& other) {
  if (&other.Object() != m_Middle.Get()) m_Entered.push_back(other.Object().InstanceId());
}

void RingPassage::Left(Collider& other) {
  // Exits are ignored until PhysicsUpdate has run twice since StartOver. The count begins at 2, so
  // a first attempt is judged from its first exit.
  if (m_StepsSinceRetry < 2) return;
  if (&other.Object() != m_Middle.Get()) {
    m_Left.push_back(other.Object().InstanceId());
    return;
  }
  if (m_Entered.empty() || m_Left.empty()) return;
  if (m_Entered.front() != m_Left.back()) {
    Elements().back()->SetClear(true);
  } else {
    m_Entered.clear();
    m_Left.clear();
  }
}

void RingPassage::StartOver() {
  m_Entered.clear();
  m_Left.clear();
  m_StepsSinceRetry = 0;
}
