// The show at the capsule machine: the prize flies into place, the owl acts and a caption appears.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"

// Tweens an object's local pose, and calls back 0.4 seconds after it has arrived.
class CustomAnimationController : public Component {
 public:
  struct AnimationParams {
    std::optional<Vec3> targetPosition;
    std::optional<float> targetRotation;  // degrees
    std::optional<Vec3> targetScale;
  };

  static void Describe(Fields<CustomAnimationController>& fields);

  void SetAnimationTime(float seconds) { m_AnimationTime = seconds; }
  // With no target at all it does nothing, and never calls back.
  void RequestTransformAnimation(Ref<SceneObject> object, AnimationParams params, Action<> done);

 private:
  Routine Tween(Ref<SceneObject> object, AnimationParams params, Action<> done);

  float m_AnimationTime = 0.25f;
};

class GachaAnimationController : public Component {
 public:
  enum class AnimeState { IDLE, DO };

  // One idle move.
  struct AnimationParamter {
    static void Describe(Fields<AnimationParamter>& fields);

    std::string triggerParam;
    std::string HashString;  // the state that the trigger leads to
    Vec3 LimitPos;           // kept with the move; nothing reads it
  };

  // The fields, and the message "ExecGachaAnimation"
  static void Describe(Fields<GachaAnimationController>& fields);

  // Plays a random idle move, unless one is playing.
  void ExecGachaAnimation();
  void RequestClearAnimation(Action<> done);

 private:
  Ref<Animator> m_OwlAnimator;
  std::string m_HashLayer;  // put before a move's state to make its full path, e.g. "Base Layer."
  std::vector<AnimationParamter> m_MoveAnimationParam;

  AnimeState m_State = AnimeState::IDLE;
};

class GachaTelopController : public Component {
 public:
  // "m_TelopAnimator"; the message "StartTelopAnimation"
  static void Describe(Fields<GachaTelopController>& fields);

  void StartTelopAnimation();

  Listeners<> OnEndTelopAnimation;  // after the caption's first loop

 private:
  Ref<Animator> m_TelopAnimator;
};
