#pragma once

#include "puzzle/question_base.h"

// "collider0" must overlap "collider1", and "collider2" "collider3", through the count-down.
class TwoPairs : public QuestionBase {
 private:
  void Start() override;
};
