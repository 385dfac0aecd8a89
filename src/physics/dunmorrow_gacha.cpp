/*
 * Plays the capsule show as a loop between triggers and animation events. A trigger starts an
 * animation, its events come back through the relays at the end, and the handlers they reach
 * record the state, open or close the input, or send the next trigger. ToNext never changes the
 * state itself: a hit sends a trigger, and the state moves once the break animation reports that
 * it has begun. Reset bars the triggers sent through SendAnimationTrigger until Restart has put
 * the animators back.
 */
#include "physics/dunmorrow_gacha.h"

#include "engine/scene/fields.h"
#include "framework/probability_lot.h"

void ResetUnlessIdle(Animator& animator) {
  if (animator.State().tag != "state_idle") animator.SetTrigger("Reset");
}

void DunmorrowGachaAnimationController::Describe(
    Fields<DunmorrowGachaAnimationController>& fields) {
  using Self = DunmorrowGachaAnimationController;
  fields("startUpAnimator", &Self::startUpAnimator);
  fields("breakAnimator", &Self::breakAnimator);
  fields("cardAnimators", &Self::cardAnimators);
}

Ref<DunmorrowGachaAnimationController> DunmorrowGachaAnimationController::Instance() {
  return FindComponent<DunmorrowGachaAnimationController>();
}

void DunmorrowGachaAnimationController::Start() {
  mQuestion = QuestionBase::Current();
  // The animation handlers need mQuestion, so without a question the show is not started here.
  if (mQuestion) startUpAnimator->SetTrigger("Start");
}

// Returns whether the trigger went out. While mIsReset is set it is dropped, not queued, so a late
// event of the old run does not push an animator on before Restart resets it.
bool DunmorrowGachaAnimationController::SendAnimationTrigger(Ref<Animator> animator,
                                                             std::string_view trigger) const {
  if (!mIsReset) animator->SetTrigger(trigger);
  return !mIsReset;
}

void DunmorrowGachaAnimationController::SetBackgroundDoorActive(bool active) {
  if (const auto door = mQuestion->Object().FindChild("BackgroundDoor")) door->SetActive(active);
}

void DunmorrowGachaAnimationController::EnterClosed(AnimationState state) {
  mIsReceiveInput = false;
  mState = state;
}

// Only the animations' events open and close it: each break animation closes it as it begins.
void DunmorrowGachaAnimationController::ToNext() {
  if (!mIsReceiveInput) return;
  // mState is the last animation that began, and so tells which hit this is: in Break0 one hit has
  // landed, and the next sends "Break01".
  if (mState == AnimationState::BreakIdle) SendAnimationTrigger(breakAnimator, "Break00");
  if (mState == AnimationState::Break0) SendAnimationTrigger(breakAnimator, "Break01");
  if (mState == AnimationState::Break1) SendAnimationTrigger(breakAnimator, "End");
}

void DunmorrowGachaAnimationController::OnStartUpAnimationFinish() {
  mQuestion->SetIsReceiveInput(true);
  SendAnimationTrigger(breakAnimator, "Start");
  SetBackgroundDoorActive(true);
}

void DunmorrowGachaAnimationController::OnBreakIdleStart() {
  mQuestion->SetIsReceiveInput(true);
  mState = AnimationState::BreakIdle;
  mIsReceiveInput = true;
  SetBackgroundDoorActive(true);
}

void DunmorrowGachaAnimationController::OnBreakIdleFinish() {
  SetBackgroundDoorActive(false);
  // Closes the input after the first hit, as OnBreakStep0Start only records the state.
  mIsReceiveInput = false;
}

// Without a card the question could never clear, so a blank takes the last one.
Ref<Animator> DunmorrowGachaAnimationController::GetCardAnimator() const {
  if (cardAnimators.empty()) return {};
  const int slot = GetComponent<ProbabilityLot>()->Get();
  // With three cards, slots 0 to 2 pick their own card, while -1 or 3 falls back to the third.
  return slot >= 0 && slot < std::ssize(cardAnimators) ? cardAnimators[slot] : cardAnimators.back();
}

void DunmorrowGachaAnimationController::OnBreakEndFinish() {
  SendAnimationTrigger(GetCardAnimator(), "Start");
}

void DunmorrowGachaAnimationController::OnCardAppearFinish() {
  // A finish event that arrives after Reset finds Idle here and is ignored.
  if (mState != AnimationState::CardAppear) return;
  SendAnimationTrigger(breakAnimator, "Start");
  mQuestion->SetIsReceiveInput(false);
}

void DunmorrowGachaAnimationController::Reset() {
  EnterClosed(AnimationState::Idle);
  mQuestion->SetIsReceiveInput(false);
  mIsReset = true;
  StartRoutine(Restart());
}

Routine DunmorrowGachaAnimationController::Restart() {
  co_await Frames(2);
  // This does not pass through SendAnimationTrigger, so the bar can stay up until the animators
  // are reset.
  ResetAnimators();
  mIsReset = false;
  mQuestion->SetIsReceiveInput(true);
  startUpAnimator->SetTrigger("Start");
}

void DunmorrowGachaAnimationController::ResetAnimators() {
  for (const Ref<Animator>& card : cardAnimators) ResetUnlessIdle(*card);
  ResetUnlessIdle(*startUpAnimator);
  ResetUnlessIdle(*breakAnimator);
}

void DunmorrowGachaStartUp::Describe(Fields<DunmorrowGachaStartUp>& fields) {
  using Self = DunmorrowGachaStartUp;
  // The strings must match the event names in the animation. Each event looks the show up anew
  // through Instance().
  fields.Message("OnAnimationStart", &Self::Forward<&Show::OnStartUpAnimationStart>);
  fields.Message("OnAnimationFinish", &Self::Forward<&Show::OnStartUpAnimationFinish>);
}

void DunmorrowGachaBreak::Describe(Fields<DunmorrowGachaBreak>& fields) {
  using Self = DunmorrowGachaBreak;
  fields.Message("OnIdleStart", &Self::Forward<&Show::OnBreakIdleStart>);
  fields.Message("OnIdleFinish", &Self::Forward<&Show::OnBreakIdleFinish>);
  fields.Message("OnBreak0Start", &Self::Forward<&Show::OnBreakStep0Start>);
  fields.Message("OnBreak0Finish", &Self::Forward<&Show::OnBreakStep0Finish>);
  fields.Message("OnBreak1Start", &Self::Forward<&Show::OnBreakStep1Start>);
  fields.Message("OnBreak1Finish", &Self::Forward<&Show::OnBreakStep1Finish>);
  fields.Message("OnBreakEndStart", &Self::Forward<&Show::OnBreakEndStart>);
  fields.Message("OnBreakEndFinish", &Self::Forward<&Show::OnBreakEndFinish>);
}

// There can be several cards, so this relay keeps no single animator for its type as the two above
// do.
void DunmorrowGachaCard::Describe(Fields<DunmorrowGachaCard>& fields) {
  using Self = DunmorrowGachaCard;
  fields.Message("OnCardAppearStart", &Self::Forward<&Show::OnCardAppearStart>);
  fields.Message("OnCardAppearFinish", &Self::Forward<&Show::OnCardAppearFinish>);
  fields.Message("OnGameClear", &Self::Forward<&Show::OnGameClear>);
}
