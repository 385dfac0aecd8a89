// Questions 1 to 257 decide their clear in their own script, without a judge.
//
// A script is registered as "Question<N>" and its sensor as "Question<N>_Collision". The script
// puts sensors on the objects that its Opening names; a scene may place more. Every sensor passes
// its contacts to the script's OnContact, and the script keeps all the state. Questions that share
// a rule share a class, and each variant is a row beside that class.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/registry.h"
#include "puzzle/gravity_manager_script.h"
#include "puzzle/question_base.h"
#include "stages/first/contact_rules.h"

using Gravity = GravityManagerScript::Gravity;

// What a script does to its scene in its first frame.
struct Opening {
  std::optional<Gravity> gravity;
  Pick paint;    // shown in the clear colour
  Pick sensors;  // get the question's sensor
  Pick release;  // their bodies become dynamic
  bool bouncing_strokes = false;
};

class QuestionSensor : public Component {
 protected:
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;

  virtual void Report(const Contact& contact);

 private:
  void OnCollisionStay(const Collision& collision) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void Report(Moment moment, const Collision& collision);
  void Report(Moment moment, Collider& other);
};

class FirstEraQuestion : public QuestionBase {
 public:
  // What a script can write to the count-down. It runs after Start or Release.
  enum class Step { None, Start, Quit, Hold, Release };

  virtual void OnContact(const Contact&) {}

  using QuestionBase::GameClear;
  // Paints what was hit, brings it to the front and clears. Without a sprite, nothing happens.
  void GameClear(SceneObject& hit);

 protected:
  FirstEraQuestion(int number, Opening opening) : m_Number(number), m_Opening(std::move(opening)) {}

  void Start() override;

  // The objects that got a sensor at the start.
  const Objects& Sensed() const { return m_Sensed; }
  // For a retry that forgets contacts: those that go on would otherwise never begin again.
  void ReportContactsAgain();

  void Write(Step step);
  // Writes a step only when `counting` is a change.
  void SetCounting(bool counting, Step start = Step::Start, Step stop = Step::Quit);
  // Clears if the count-down has run out.
  void CheckCountEnd();
  // For every frame: counts down while the condition holds, and clears at the end.
  void CountWhile(bool condition, Step start = Step::Start, Step stop = Step::Quit);
  // For rows that clear whenever the count-down has run out, whatever the condition does then.
  void CountWhileEndingAnyway(bool condition);

  bool m_IsCount = false;

 private:
  int m_Number;
  Opening m_Opening;
  Objects m_Sensed;
};

// Tints the object's own sprite, which it must have.
void Paint(Ref<SceneObject> object, Color color);
// The same in the clear colour, and in front of its neighbours.
void Highlight(Ref<SceneObject> object);
// Of the object's own body, which it must have.
void SetHeld(Ref<SceneObject> object, bool held);
void HideAll(const std::string& tag);

std::string SensorName(int number);

// Registers the script, made from its number and `args`, for each of the questions.
template <class Script, class... Args>
void AddScripts(Registry& registry, const std::vector<int>& numbers, const Args&... args) {
  for (const int number : numbers) {
    registry.Add<Script>("Question" + std::to_string(number), number, args...);
  }
}

// The same, with the plain sensor.
template <class Script, class... Args>
void AddQuestions(Registry& registry, const std::vector<int>& numbers, const Args&... args) {
  AddScripts<Script>(registry, numbers, args...);
  for (const int number : numbers) registry.Add<QuestionSensor>(SensorName(number));
}

// The picks that most rules need.
inline Pick Target() { return Pick::First(CHECK_TARGET_TAG); }
inline Pick Targets() { return Pick::Each(CHECK_TARGET_TAG); }
inline Pick Goal() { return Pick::First(CLEAR_TARGET_TAG); }
inline Pick Area() { return Pick::First(CHECK_AREA_TAG); }
inline Pick Bodies() { return Pick::Each(QUEST_ROOT_TAG); }
