// The capsule show of the Dunmorrow questions. Three hits break the capsule; a card is drawn by
// lot, and its animation clears the question. A script reports the hits and the retries; the
// animations report where they are, through the relays on their objects.
//
//   Idle, StartUp, BreakIdle, (hit) Break0, (hit) Break1, (hit) BreakEnd, CardAppear
#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "puzzle/question_base.h"

// Sends "Reset" to an animator that is in no state tagged "state_idle".
void ResetUnlessIdle(Animator& animator);

// A ProbabilityLot beside it chooses among the cards.
class DunmorrowGachaAnimationController : public Component {
 public:
  enum class AnimationState { Idle, StartUp, BreakIdle, Break0, Break1, BreakEnd, CardAppear };

  static void Describe(Fields<DunmorrowGachaAnimationController>& fields);

  // Empty when the scene has none.
  static Ref<DunmorrowGachaAnimationController> Instance();

  AnimationState State() const { return mState; }
  // A hit. It counts only between two break animations.
  void ToNext();
  // Locks the input, and starts the show over two frames later.
  void Reset();

  void OnStartUpAnimationStart() { mState = AnimationState::StartUp; }
  void OnStartUpAnimationFinish();
  void OnBreakIdleStart();
  void OnBreakIdleFinish();
  void OnBreakStep0Start() { mState = AnimationState::Break0; }
  void OnBreakStep0Finish() { mIsReceiveInput = true; }
  void OnBreakStep1Start() { EnterClosed(AnimationState::Break1); }
  void OnBreakStep1Finish() { mIsReceiveInput = true; }
  void OnBreakEndStart() { EnterClosed(AnimationState::BreakEnd); }
  void OnBreakEndFinish();
  void OnCardAppearStart() { EnterClosed(AnimationState::CardAppear); }
  void OnCardAppearFinish();
  void OnGameClear() { mQuestion->GameClear(); }

 private:
  void Start() override;
  void EnterClosed(AnimationState state);
  bool SendAnimationTrigger(Ref<Animator> animator, std::string_view trigger) const;
  void SetBackgroundDoorActive(bool active);
  Ref<Animator> GetCardAnimator() const;
  void ResetAnimators();
  Routine Restart();

  Ref<Animator> startUpAnimator;
  Ref<Animator> breakAnimator;
  std::vector<Ref<Animator>> cardAnimators;
  AnimationState mState = AnimationState::Idle;
  Ref<QuestionBase> mQuestion;
  bool mIsReceiveInput = false;
  bool mIsReset = false;
};

// The relays take their animations' events as messages of the same names.
class DunmorrowGachaRelay : public Component {
 protected:
  using Show = DunmorrowGachaAnimationController;

  template <void (Show::*event)()>
  void Forward() {
    ((*Show::Instance()).*event)();
  }
};

// A relay that keeps its object's animator where anything can find it, as the scene's one.
template <class Self>
class DunmorrowGachaAnimatedRelay : public DunmorrowGachaRelay {
 public:
  static Ref<Animator> GetAnimator() { return World::State<Kept>().mAnimator; }

 private:
  struct Kept {
    Ref<Animator> mAnimator;
  };

  void OnCreate() override { World::State<Kept>().mAnimator = GetComponent<Animator>(); }
};

class DunmorrowGachaStartUp : public DunmorrowGachaAnimatedRelay<DunmorrowGachaStartUp> {
 public:
  static void Describe(Fields<DunmorrowGachaStartUp>& fields);
};

class DunmorrowGachaBreak : public DunmorrowGachaAnimatedRelay<DunmorrowGachaBreak> {
 public:
  static void Describe(Fields<DunmorrowGachaBreak>& fields);
};

class DunmorrowGachaCard : public DunmorrowGachaRelay {
 public:
  static void Describe(Fields<DunmorrowGachaCard>& fields);
};
