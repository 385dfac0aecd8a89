// Conditions of a clear that follow the state of a gimmick. Each adds one element to the question's
// judge and sets it by its own rule.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "physics/dredge.h"
#include "physics/object_connector.h"
#include "physics/physics_object.h"
#include "puzzle/question_gimmick_behaviour.h"

// Holds while the scoop carries more than `requreCount` things.
class DredgeQuestionElement : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<DredgeQuestionElement>& fields);

  int currentCount = 0;

 private:
  void OnStart() override { _element = CreateQuestionElement(); }
  void OnUpdate() override;

  int requreCount = 0;
  Ref<jp::co::vesko::physics::Dredge> target;  // the one on this object unless set
  Ref<QuestionElement> _element;
};

// Holds once the connector has snapped.
class ObjectConnectionQuestionElement : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<ObjectConnectionQuestionElement>& fields);

 private:
  void OnStart() override { _element = CreateQuestionElement(); }
  void OnUpdate() override;

  Ref<jp::co::vesko::physics::ObjectConnector> target;  // the one on this object unless set
  Ref<QuestionElement> _element;
};

// Holds once this object has been glued to one with `targetTag`.
class AdhesiveQuestionElement : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<AdhesiveQuestionElement>& fields);

  void OnAdhereObject(const std::string& tag);

 private:
  void OnStart() override { _element = CreateQuestionElement(); }

  std::string targetTag;
  Ref<QuestionElement> _element;
};

// Holds once `ratio` of the scene's PhysicsObjects have been in the state `targetAttribute`.
// It never holds together with its `pair`: the one that is met later takes over.
class StateChangeQuestionElement : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<StateChangeQuestionElement>& fields);

  bool IsClear() const { return element && element->IsClear(); }
  void SetClear(bool clear) { element->SetClear(clear); }
  // Starts over, with the bodies that are in the scene now.
  void Init();

 private:
  using PhysicsObject = jp::co::vesko::physics::PhysicsObject;

  void OnStart() override { element = CreateQuestionElement(); }
  void OnUpdate() override;
  void OnReset() override { cleared.clear(); }

  int targetAttribute = 0;
  float ratio = 1;
  std::vector<Ref<PhysicsObject>> ignoreTarget;
  Ref<StateChangeQuestionElement> pair;

  std::vector<Ref<PhysicsObject>> list;
  std::vector<Ref<PhysicsObject>> cleared;
  Ref<QuestionElement> element;
};

// Holds once an object tagged `target` has entered the triggers of `order`, one after the other.
// Each vanishes as its turn is met; one out of turn brings them all back.
class KendamaClearElement : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<KendamaClearElement>& fields);

  void ResetClear();

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnReset() override { ResetClear(); }
  void OnCupEntered(Ref<SceneObject> cup, Collider& other);

  std::vector<Ref<SceneObject>> order;
  std::string target;

  std::vector<Ref<SceneObject>> correction;  // the cups hit so far
  Ref<QuestionElement> element;
};

// Holds by the number of strokes in the trigger on this object.
class DrawObjectCountElement : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<DrawObjectCountElement>& fields);

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  bool strict = false;  // a stroke counts until its last dot leaves, not its first
  int requireCount = 1;
  bool isAboveCount = false;  // at least that many, not exactly

  std::map<int, int> hittedList;  // by stroke: its dots inside
  Ref<QuestionElement> element;
};

// Holds while `target` is nearer to this object than `distance`, and within `range` degrees of
// `angle`.
class FitQuestionElement : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<FitQuestionElement>& fields);

  bool CheckRotation() const;

 private:
  void OnStart() override;
  void OnUpdate() override;

  Ref<SceneObject> target;
  float distance = 0;
  float angle = 0;
  float range = 0;
  Ref<QuestionElement> element;
};
