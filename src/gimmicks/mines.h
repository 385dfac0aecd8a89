#pragma once

#include <set>
#include <vector>

#include "puzzle/question_gimmick_behaviour.h"

// Kicks things away from itself, each once an attempt. As a trigger it kicks any body. As a solid
// it goes off once, at a "check_target", and kicks all the bodies that share a parent with that
// one's. The animator beside it has the triggers "StartAnim" and "IsReset".
class MineObject : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<MineObject>& fields);

  void Play();
  void Reset();

 private:
  void OnReset() override { Reset(); }
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void Kick(const SceneObject& object, const SceneObject& toward) const;

  float power = 0;  // force per unit of mass, for one step
  bool mIsAnimating = false;
  std::set<int> mHitted;
};

// When something untagged hits it, it throws every body up and takes the walls and the floor away.
class BombQuestionItem : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<BombQuestionItem>& fields);

  void Explode();
  void Reset();

 private:
  void OnStart() override;
  void OnReset() override { Reset(); }
  void OnDisable() override { Reset(); }
  void OnCollisionEnter(const Collision& collision) override;
  void ShowField(bool shown);

  // The bounds of the upward force, per unit of mass.
  float fourceMin = 0;
  float fourceMax = 0;

  bool isExploded = false;
  std::vector<Ref<SceneObject>> fieldList;
  std::vector<Ref<Body>> m_Loosened;  // were kinematic
};

// Marks a thing that an explosion is meant for.
class ExplostionQuestionItem : public Component {};
