#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/graphics/renderer.h"
#include "physics/explosives.h"
#include "puzzle/gimmick_util.h"
#include "puzzle/question_gimmick_behaviour.h"

// A thing that flies apart when something enters its detector with enough momentum. Its pieces are
// the children of its child "Parts"; until it breaks they belong to the body at or above it.
//
// Speeds are read after the step, so the detector must reach well beyond the pieces.
class BreakObject : public QuestionGimmickBehaviour, public jp::co::vesko::physics::IBreakable {
 public:
  static void Describe(Fields<BreakObject>& fields);

  // Does nothing to a thing that is broken already.
  void Break() override;
  bool IsBreak() const { return mIsBreak; }
  void AddOnBreakEvent(Action<> listener) { pOnBreaked.Add(std::move(listener)); }

 private:
  struct Child {
    Ref<SceneObject> object;
    GimmickUtil::LocalPose pose;
  };

  void OnStart() override;
  void OnReset() override;
  void OnDetectorEnter(Collider& other);
  void OnDetectorExit(Collider& other);
  float CalcPower(Ref<Body> target) const;
  bool HasTriggerAhead() const;
  void Scatter(SceneObject& piece) const;
  void SetWhole(bool whole);

  std::vector<Ref<SpriteRenderer>> covers;  // shown while it is whole
  Ref<SceneObject> detector;
  float partsMass = 1;
  float breakPower = 200;         // the momentum to exceed
  float explosionAngler = 0;      // the pieces' most spin, in degrees a second
  Vec2 explosionPower{200, 100};  // the bounds of their push, per unit of mass
  Vec2 explosionScale{1, 1};
  bool fourcePositiveX = false;
  bool fourcePositiveY = false;
  bool fourceNegativeX = false;
  bool fourceNegativeY = false;
  std::vector<std::string> ignoreTags;

  Listeners<> pOnBreaked;
  bool mIsBreak = false;
  Ref<Body> mRootBody;
  bool mInitialKinematic = false;
  float mMass = 0;
  Ref<SceneObject> mPartsRoot;
  GimmickUtil::LocalPose m_StartPose;
  Vec3 m_StartPosition;  // in the world
  std::vector<Child> mChilds;
  std::map<int, int> mDrawHitted;  // by stroke: its dots in the detector
};
