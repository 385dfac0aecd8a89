// Every target must be inside a goal while no stroke is inside an area. The targets, the objects
// tagged "check_target", each need to be in a trigger tagged "clear_target"; the area counts the
// dots of strokes that are inside it, each dot on its own, and holds while there are none. While
// any is, the floor, the first object tagged "field_bottom", shows the clear colour.
#pragma once

#include <vector>

#include "stages/judge/judge_question.h"

class StrokeFreeArea : public JudgeQuestion {
 public:
  struct Setting {
    Pick area;
    std::vector<Extra> early;   // before the judge is made
    std::vector<Extra> extras;  // after every element
  };

  StrokeFreeArea(int question, Setting setting);

 private:
  void Start() override;

  void DotEntered(Collider& other);
  void DotLeft(Collider& other);
  void Empty();

  Ref<QuestionElement> m_Area;
  int m_Dots = 0;  // inside it
};
