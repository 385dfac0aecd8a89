#pragma once

#include "puzzle/question_element.h"

// The base of scene components that take part in a question's life. Outside a question none of
// the three hooks is called.
class QuestionGimmickBehaviour : public Component {
 protected:
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnReset() {}

  static bool IsInGame();
  // Adds an element on this object to the question's judge, for the gimmick to set every frame.
  Ref<QuestionElement> CreateQuestionElement();

 private:
  void Start() final;
  void Update() final;
};
