// Questions whose yellow parts hang still until a stroke touches them.
#pragma once

#include "stages/first/first_era_question.h"

// What a stand-still sensor on a target does when it enters a goal.
enum class AtGoal { Clear, Report };

// A sensor that can also hold its parent's body, which the scene makes kinematic. The body is
// released in the third frame after a stroke's touch.
class Question161_Collision : public QuestionSensor {
 public:
  static void Describe(Fields<Question161_Collision>& fields);

  explicit Question161_Collision(AtGoal at_goal = AtGoal::Clear) : m_AtGoal(at_goal) {}

  // Every stand-still part in the scene.
  static void LockAll();
  void LockRigidBody();
  void ReleaseRigidBody();

  bool isStandStill = false;
  bool isKinematic = false;  // from a retry until the next touch
  Color m_MoveColor;         // once released

 protected:
  void OnEnable() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  static constexpr int NO_RELEASE = -1;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void CancelRelease() { releaseCounter = NO_RELEASE; }

  AtGoal m_AtGoal;
  int releaseCounter = NO_RELEASE;  // frames
};

// Any script, whose retry also holds the stand-still parts again.
template <class Script>
class HoldsPartsAgain : public Script {
 public:
  template <class... Args>
  explicit HoldsPartsAgain(Args... args) : Script(std::move(args)...) {}

  void ResetQuestion() override {
    Script::ResetQuestion();
    Question161_Collision::LockAll();
  }
};

class Question161 : public HoldsPartsAgain<FirstEraQuestion> {
 public:
  explicit Question161(int number, Opening opening = {})
      : HoldsPartsAgain(number, std::move(opening)) {}
};

template <class Script, class... Args>
void AddStandStill(Registry& registry, const std::vector<int>& numbers, AtGoal at_goal,
                   const Args&... args) {
  AddScripts<Script>(registry, numbers, args...);
  for (const int number : numbers) registry.Add<Question161_Collision>(SensorName(number), at_goal);
}
