#pragma once

#include <string>
#include <vector>

#include "puzzle/gimmick_util.h"
#include "puzzle/question_gimmick_behaviour.h"

// A collider and a sprite that join the object tagged `targetTag` that they touch, and ride on it
// until the retry. That object's body needs a PhysicsObject whose state has not changed.
class UniteObject : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<UniteObject>& fields);

  void Unite(Collider& other);
  void OnReset() override;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnCollisionEnter(const Collision& collision) override { OnTriggerEnter(*collision.other); }
  void OnTriggerEnter(Collider& other) override;

  std::string targetTag;
  bool isTrigger = false;  // what its collider becomes on joining
  Color color;             // after a retry

  Ref<SceneObject> parent;
  GimmickUtil::LocalPose m_StartPose;
  Ref<Collider> selfCollider;
  bool isReset = false;  // the colour waits a frame, for other retry actions paint too
};

// A sticky trigger. A body freezes when a collider of it with one of `targetTags` enters; if it is
// kinematic already, the trigger's own body freezes instead.
class AdsorptionObject : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<AdsorptionObject>& fields);

 private:
  void OnReset() override;
  void OnTriggerEnter(Collider& other) override;

  std::vector<std::string> targetTags;
  std::vector<Ref<Body>> lockedList;  // its own body too
};
