#pragma once

#include <vector>

#include "puzzle/question_gimmick_behaviour.h"

namespace jp::co::vesko::physics::userzindo5 {

// A trigger that dyes the dots of finished strokes magenta as they enter it.
class DrawObjectPainter : public QuestionGimmickBehaviour {
 public:
  const std::vector<Ref<SceneObject>>& TargetList() const { return targetList; }

 private:
  void OnReset() override { targetList.clear(); }
  void OnTriggerEnter(Collider& other) override;

  std::vector<Ref<SceneObject>> targetList;
};

// A trigger that holds once a dot that `painter` has dyed enters it.
class DrawObjectJudgeArea : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<DrawObjectJudgeArea>& fields);

 private:
  void OnStart() override { element = CreateQuestionElement(); }
  void OnTriggerEnter(Collider& other) override;

  Ref<DrawObjectPainter> painter;
  Ref<QuestionElement> element;
};

}  // namespace jp::co::vesko::physics::userzindo5
