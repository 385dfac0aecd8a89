// Judges and elements that scene data configures. Each builds its part in a start action of the
// question's script, in the order of the scene.
#pragma once

#include <string>
#include <vector>

#include "puzzle/question_judge_manager.h"

// Sets up the judge beside it on the question's root, and adds one if there is none.
class QuestionJudgeManagerObject : public Component {
 public:
  enum class JudgeTemplate { None, ClearAndCheck, Field };
  friend EnumNames NamesOf(JudgeTemplate) {
    return {{"None", 0}, {"ClearAndCheck", 1}, {"Field", 2}};
  }

  struct TemplateSetting {
    static void Describe(Fields<TemplateSetting>& fields);

    JudgeTemplate judgeTemplate = JudgeTemplate::None;  // "template" in data
    std::string fieldTag;
    int requireCount = 1;
    EventTarget::CollisionType collisionType = EventTarget::CollisionType::COLLISION_ENTER;
  };

  static void Describe(Fields<QuestionJudgeManagerObject>& fields);

  TemplateSetting templateSetting;
  bool isCount = false;
  bool useTextColor = false;
  Color textColor;
  Vec2 textPosition;
  bool useDrawColor = false;
  Color drawColor;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void SetUp();
};

// Builds an element on its own object and binds the OnClearBehavior components there to it.
class QuestionElementObject : public Component {
 public:
  static void Describe(Fields<QuestionElementObject>& fields);

  // The question's judge, which is added if there is none.
  static Ref<QuestionJudgeManager> InitQuestionJudgeManager();

  Ref<SceneObject> target;  // when set, gives `targetAttribute`
  std::string targetAttribute;
  QuestionElement::CompareType compareAttribute = QuestionElement::CompareType::TAG;
  EventTarget::CollisionType collisionType = EventTarget::CollisionType::COLLISION_ENTER;
  bool autoCountRequireCount = false;  // every object with the target's tag
  int requireCount = 1;
  float requireCountRatio = 1;
  bool useRotationLimit = false;
  float rotationLimitBase = 0;
  float rotationLimitRange = 0;
  bool isUnavailableOnExit = false;
  bool defaultClearState = false;
  bool isAboveCount = false;
  bool delayCollisionEnter = false;

  Ref<QuestionElement> mElement;  // from the question's first frame on

 private:
  void OnEnable() override;
  void SetUp();
};

// An element that holds by the number of tagged objects touching its collider. Until the first of
// them arrives it does not hold, whatever `defaultState` says.
class ObjectCountQuestionElement : public Component {
 public:
  static void Describe(Fields<ObjectCountQuestionElement>& fields);

 private:
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override { Enter(other.Object()); }
  void OnTriggerExit(Collider& other) override { Exit(other.Object()); }
  void OnCollisionEnter(const Collision& collision) override { Enter(collision.OtherObject()); }
  void OnCollisionExit(const Collision& collision) override { Exit(collision.OtherObject()); }
  void SetUp();
  void OnReset();
  void Enter(SceneObject& object);
  void Exit(SceneObject& object);

  std::string targetTag;
  int count = 0;
  bool isAll = false;  // in place of `count`, all that carry the tag
  float ratio = 1;
  bool isAbove = false;
  bool defaultState = false;

  std::vector<Ref<SceneObject>> target;
  Ref<QuestionElement> element;
  Ref<Collider> collider;
  bool isStart = false;
};
