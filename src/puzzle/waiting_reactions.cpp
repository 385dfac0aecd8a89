/*
 * Answers a clear by moving a body or by setting animator triggers, and undoes it on a reset.
 * Either reaction may postpone the clear: HoldBackClear stops the element from being judged, may
 * lock the question's input, and starts a routine that sets the element clear when the time is up.
 * A reset goes through CancelWait, so that a wait begun before it cannot report a clear
 * afterwards.
 */
#include "puzzle/waiting_reactions.h"

#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"

namespace {

// Switches the animator on even when no trigger follows. An empty translatedStateTag never counts
// as being there already, and an empty triggerName sets nothing.
void Fire(Animator& animator, const TriggerAnimationOnClear::TriggerInfo& trigger) {
  animator.SetEnabled(true);
  const std::string& tag = trigger.translatedStateTag;
  const bool is_there_already = !tag.empty() && animator.State().tag == tag;
  if (!is_there_already && !trigger.triggerName.empty()) animator.SetTrigger(trigger.triggerName);
}

}  // namespace

void WaitingOnClearBehavior::HoldBackClear(float seconds, bool lock_input) {
  // An earlier wait must end before m_LockedQuestion is overwritten, or its lock would be lost and
  // two waits could run at once.
  CancelWait();
  questionElement->PreventClearJudge();
  if (lock_input) {
    m_LockedQuestion = QuestionBase::Current();
    m_LockedQuestion->SetIsReceiveInput(false);
  }
  m_Wait = StartRoutine(WaitAndClear(seconds));
}

Routine WaitingOnClearBehavior::WaitAndClear(float seconds) {
  co_await Seconds(seconds);
  questionElement->SetClear(true);
  UnlockInput();
}

// A stopped routine never reaches its own UnlockInput, so the lock is given back here.
void WaitingOnClearBehavior::CancelWait() {
  m_Wait.Stop();
  UnlockInput();
}

void WaitingOnClearBehavior::UnlockInput() {
  // Emptying the member in the same step makes a second call do nothing, whether the wait ended,
  // was cancelled or the component was disabled.
  const Ref<QuestionBase> question = std::exchange(m_LockedQuestion, nullptr);
  // A question that is being left has given its locks back already.
  if (question && question->Object().IsActive()) question->SetIsReceiveInput(true);
}

void SetTransformOnClear::ClearWaitSetting::Describe(Fields<ClearWaitSetting>& fields) {
  fields("waitClearEvent", &ClearWaitSetting::waitClearEvent);
  fields("waitTime", &ClearWaitSetting::waitTime);
  fields("stopInput", &ClearWaitSetting::stopInput);
}

void SetTransformOnClear::Vector3Item::Describe(Fields<Vector3Item>& fields) {
  fields("isUse", &Vector3Item::isUse);
  fields("animationTime", &Vector3Item::animationTime);
  fields("value", &Vector3Item::value);
}

void SetTransformOnClear::Describe(Fields<SetTransformOnClear>& fields) {
  using Self = SetTransformOnClear;
  fields("isAnimate", &Self::isAnimate);
  fields("stopRigidbody", &Self::stopRigidbody);
  fields("stopCollider", &Self::stopCollider);
  fields("clearEvent", &Self::clearEvent);
  fields("targetPosition", &Self::targetPosition);
  fields("targetRotation", &Self::targetRotation);
  fields("targetScale", &Self::targetScale);
  fields("initialIsKinematic", &Self::initialIsKinematic);
}

// Records the pose that ResetAction puts back. The AnimationNode is fetched only with isAnimate,
// which is also the condition for StartTweens to use it.
void SetTransformOnClear::Start() {
  m_Root = TargetOrOwnBody(nullptr);
  if (isAnimate) mAnimation = m_Root->GetOrAddComponent<AnimationNode>();
  mIniPosition = m_Root->Position();
  mIniRotation = m_Root->Angle();
  mIniScale = m_Root->LocalScale();
}

void SetTransformOnClear::ClearAction(SceneObject&) {
  // Physics is stopped before the body is moved, so that the two do not work against each other.
  SetStopped(/*kinematic=*/true, /*colliding=*/false);
  if (isAnimate) {
    StartTweens();
  } else {
    Jump();
  }
  if (clearEvent.waitClearEvent) HoldBackClear(clearEvent.waitTime, clearEvent.stopInput);
}

void SetTransformOnClear::ResetAction() {
  m_Root->SetPosition(mIniPosition);
  m_Root->SetAngle(mIniRotation);
  m_Root->SetLocalScale(mIniScale);
  // The kinematic state to return to comes from the data; it is not read from the body in Start.
  SetStopped(initialIsKinematic, /*colliding=*/true);
  if (mAnimation) mAnimation->ClearAnimation();
  CancelWait();
}

// Each tween has its own length, and none of them sets the length of the wait. With a move of 2 s
// and a waitTime of 0.5, the clear comes while the body is still moving.
void SetTransformOnClear::StartTweens() {
  if (targetPosition.isUse) {
    mAnimation->AnimatePosition(targetPosition.value, targetPosition.animationTime);
  }
  if (targetRotation.isUse) {
    mAnimation->AnimateRotation(targetRotation.value.z, targetRotation.animationTime);
  }
  if (targetScale.isUse) mAnimation->AnimateScale(targetScale.value, targetScale.animationTime);
}

void SetTransformOnClear::Jump() {
  if (targetPosition.isUse) m_Root->SetPosition(targetPosition.value);
  if (targetRotation.isUse) m_Root->SetAngle(targetRotation.value.z);
  if (targetScale.isUse) m_Root->SetLocalScale(targetScale.value);
}

// The two flags pick what is touched at all: without stopRigidbody, neither a clear nor a reset
// changes the body's kinematic state.
void SetTransformOnClear::SetStopped(bool kinematic, bool colliding) {
  if (stopRigidbody) Rigidbody2DUtil::SetIsKinematic(m_Root->GetComponent<Body>(), kinematic);
  if (!stopCollider) return;
  for (const auto& collider : ExtendUtil::GetComponentList<Collider>(m_Root)) {
    collider->SetEnabled(colliding);
  }
}

void TriggerAnimationOnClear::TriggerInfo::Describe(Fields<TriggerInfo>& fields) {
  fields("triggerName", &TriggerInfo::triggerName);
  fields("translatedStateTag", &TriggerInfo::translatedStateTag);
}

void TriggerAnimationOnClear::AnimatorInfo::Describe(Fields<AnimatorInfo>& fields) {
  fields("animator", &AnimatorInfo::animator);
  fields("onClearTrigger", &AnimatorInfo::onClearTrigger);
  fields("onResetTrigger", &AnimatorInfo::onResetTrigger);
}

void TriggerAnimationOnClear::Describe(Fields<TriggerAnimationOnClear>& fields) {
  fields("infos", &TriggerAnimationOnClear::infos);
  fields("isWaitClear", &TriggerAnimationOnClear::isWaitClear);
  fields("waitTime", &TriggerAnimationOnClear::waitTime);
}

void TriggerAnimationOnClear::OnCreate() {
  // One entry for each of infos, in the same order, taken before Fire can switch an animator on.
  // RestoreAnimators pairs them by index, so infos must not change after this.
  for (const AnimatorInfo& info : infos) animatorEnableLog.push_back(info.animator->IsEnabled());
}

void TriggerAnimationOnClear::ClearAction(SceneObject&) {
  m_Restore.Stop();  // it would switch the animators off in mid-play
  for (const AnimatorInfo& info : infos) Fire(*info.animator, info.onClearTrigger);
  if (isWaitClear) HoldBackClear(waitTime, /*lock_input=*/true);
}

void TriggerAnimationOnClear::ResetAction() {
  CancelWait();
  // A restore left from an earlier reset could switch the animators off before they have shown the
  // new trigger.
  m_Restore.Stop();
  for (const AnimatorInfo& info : infos) Fire(*info.animator, info.onResetTrigger);
  m_Restore = StartRoutine(RestoreAnimators());
}

// They get one frame to show their state of rest.
Routine TriggerAnimationOnClear::RestoreAnimators() {
  co_await NextFrame();
  for (std::size_t i = 0; i < infos.size(); ++i) {
    infos[i].animator->SetEnabled(animatorEnableLog[i]);
  }
}
