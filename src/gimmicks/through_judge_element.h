#pragma once

#include <string>
#include <vector>

#include "puzzle/question_gimmick_behaviour.h"

// A gate with a zone at each end, all three of them triggers. It tells its listeners when an object
// tagged `targetTag` has come in by one end, gone out by the other, and left the gate.
class ThroughJudgeElement : public QuestionGimmickBehaviour {
 public:
  enum class ColliderType { AREA, HEAD, TAIL };

  static void Describe(Fields<ThroughJudgeElement>& fields);

  bool IsThrough() const;
  // The retry's step: forgets the pass under way, and ignores the exits of the next two frames.
  void InitializeResetRoutine();

  Listeners<> onThroghEvents;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void Watch(Collider& collider, ColliderType zone);
  void OnZoneEnter(ColliderType zone, Collider& other);
  void OnZoneExit(ColliderType zone, Collider& other);
  void ForgetPass();

  Ref<Collider> area;
  Ref<Collider> head;
  Ref<Collider> tail;
  std::string targetTag;

  ColliderType mFirstEntry = ColliderType::AREA;
  std::vector<ColliderType> mHittedLog;  // the zones left, in order
  int mResetCounter = -1;                // from 0 up, exits are the retry's doing
};
