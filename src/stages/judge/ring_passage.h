// A jumper must pass through a ring: in at one of its sides and out at the other. The ring is three
// triggers, a side tagged "left_clear_target", one tagged "right_clear_target", and between them
// its middle, the first "clear_target". The jumper, the first "check_target", logs every trigger it
// enters and every one it leaves, sides and anything else alike; its middle is never logged. When
// it leaves the middle, the first thing it entered is set against the last thing it left: the same
// thing means it went back the way it came, and both logs start over; another one clears.
#pragma once

#include <vector>

#include "stages/judge/judge_question.h"

class RingPassage : public JudgeQuestion {
 public:
  explicit RingPassage(int question);

 private:
  void Start() override;
  void PhysicsUpdate() override { ++m_StepsSinceRetry; }

  void Entered(Collider& other);
  void Left(Collider& other);
  void StartOver();

  Ref<SceneObject> m_Middle;
  std::vector<int> m_Entered;  // instance ids, in order, repeats kept
  std::vector<int> m_Left;
  // A retry puts the jumper back, and the step after it tears its contacts apart: no passage.
  int m_StepsSinceRetry = 2;
};
