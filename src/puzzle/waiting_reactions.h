// The on-clear reactions that play something, and can hold the clear back while they do.
#pragma once

#include <string>
#include <vector>

#include "framework/animation_node.h"
#include "puzzle/on_clear_behavior.h"
#include "puzzle/question_base.h"

class WaitingOnClearBehavior : public OnClearBehavior {
 protected:
  // Keeps the element from holding for that long.
  void HoldBackClear(float seconds, bool lock_input);
  // Ends the wait, and gives back the input lock that it took.
  void CancelWait();

 private:
  void OnDisable() override { UnlockInput(); }
  Routine WaitAndClear(float seconds);
  void UnlockInput();

  RoutineHandle m_Wait;
  Ref<QuestionBase> m_LockedQuestion;
};

// Moves, turns and scales the own body, at once or as a tween.
class SetTransformOnClear : public WaitingOnClearBehavior {
 public:
  struct ClearWaitSetting {
    static void Describe(Fields<ClearWaitSetting>& fields);

    bool waitClearEvent = false;
    float waitTime = 0;  // seconds
    bool stopInput = false;
  };

  struct Vector3Item {
    static void Describe(Fields<Vector3Item>& fields);

    bool isUse = false;
    float animationTime = 0;  // seconds
    Vec3 value;               // of a rotation, z is the angle
  };

  static void Describe(Fields<SetTransformOnClear>& fields);

 private:
  void Start() override;
  void ClearAction(SceneObject&) override;
  void ResetAction() override;
  void StartTweens();
  void Jump();
  void SetStopped(bool kinematic, bool colliding);

  bool isAnimate = false;
  bool stopRigidbody = false;
  bool stopCollider = false;
  ClearWaitSetting clearEvent;
  Vector3Item targetPosition;
  Vector3Item targetRotation;
  Vector3Item targetScale;
  bool initialIsKinematic = false;

  Ref<SceneObject> m_Root;
  Ref<AnimationNode> mAnimation;
  Vec3 mIniPosition;
  float mIniRotation = 0;
  Vec3 mIniScale;
};

// Sets triggers of animators.
class TriggerAnimationOnClear : public WaitingOnClearBehavior {
 public:
  struct TriggerInfo {
    static void Describe(Fields<TriggerInfo>& fields);

    std::string triggerName;
    std::string translatedStateTag;  // an animator that is in such a state already is left alone
  };

  struct AnimatorInfo {
    static void Describe(Fields<AnimatorInfo>& fields);

    Ref<Animator> animator;
    TriggerInfo onClearTrigger;
    TriggerInfo onResetTrigger;
  };

  static void Describe(Fields<TriggerAnimationOnClear>& fields);

 private:
  void OnCreate() override;
  void ClearAction(SceneObject&) override;
  void ResetAction() override;
  Routine RestoreAnimators();

  std::vector<AnimatorInfo> infos;
  bool isWaitClear = false;
  float waitTime = 0;  // seconds

  std::vector<bool> animatorEnableLog;
  RoutineHandle m_Restore;
};
