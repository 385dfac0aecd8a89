#pragma once

#include <vector>

#include "physics/behaviour_util.h"
#include "puzzle/question_gimmick_behaviour.h"

namespace jp::co::vesko::physics {

// Takes in the pieces of every body that enters its trigger, and sticks to scenery. Of several
// entries in one frame only the last counts.
class AdsorptionObjectOptimized : public QuestionGimmickBehaviour {
 private:
  struct Taken {
    Ref<Body> body;
    Ref<SceneObject> anchor;           // holds its pieces
    std::vector<PiecePlace> children;  // none for a stroke, whose dots go back to the pool
  };

  void OnStart() override;
  void OnReset() override;
  void OnTriggerEnter(Collider& other) override;

  Routine Adsorb(Ref<Collider> other);
  void TakeIn(Body& other);
  void Stick();

  bool isKinematic = false;  // at the start
  Ref<Body> body;
  std::vector<Taken> targetList;
};

}  // namespace jp::co::vesko::physics
