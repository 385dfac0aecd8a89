/*
 * Turns the toggle's choice into one of two modes: the finger manager active with a drawing lock
 * held, or inactive with that lock given back. Start finds or creates a toggle and shows the
 * opening state on it, the first Update after that makes it operable, and later choices come in
 * through Switch. The last choice is kept in World state, apart from the component; a forced mode
 * leaves it unchanged.
 */
#include "puzzle/finger_draw_switcher.h"

#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/drawing_locks.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/physics_finger_manager.h"
#include "puzzle/question_judge_manager.h"

namespace jp::co::vesko::physics {

namespace {

struct ModeChoice {
  FingerDrawSwitcher::State statePool = FingerDrawSwitcher::State::Draw;
};

FingerDrawSwitcher::State& StatePool() { return World::State<ModeChoice>().statePool; }

}  // namespace

void FingerDrawSwitcher::Describe(Fields<FingerDrawSwitcher>& fields) {
  fields("state", &FingerDrawSwitcher::state);
  fields("fourceMode", &FingerDrawSwitcher::fourceMode);
  fields("isVisibleControll", &FingerDrawSwitcher::isVisibleControll);
}

void FingerDrawSwitcher::Start() {
  // Outside the game `started` stays false, which also keeps Update idle.
  if (started || !ExtendUtil::IsInGame()) return;
  started = true;
  toggle = Object().GetComponentInChildren<PhysicsFingerDummyToggle>();
  if (!toggle) toggle = PhysicsFingerUIManager::CreateToggle();
  if (toggle) {
    toggle->SetDelegate({this, &FingerDrawSwitcher::Switch});
    // The delegate is already set, so Init's report runs through Switch and stores Draw. If Finger
    // was remembered, it would be lost without this copy.
    const State remembered = StatePool();
    Init();  // which reports draw mode
    StatePool() = remembered;
  }
  if (const auto judge = QuestionJudgeManager::Current()) {
    judge->RegisterOnGameClearDelegate({this, &FingerDrawSwitcher::OnGameClear});
  }

  // The remembered choice replaces the scene's state unless the mode is forced.
  if (!fourceMode) state = StatePool();
  if (!toggle) {
    // With no toggle to call back, the mode has to be applied directly.
    Switch(state == State::Finger);
    return;
  }
  toggle->SetValue(state == State::Finger);
  toggle->SetEnable(false);
  toggle->SetVisibility(isVisibleControll);
  GetComponent<PhysicsFingerManager>()->onHoldModeChanged.Add(
      {toggle.Get(), &IPhysicsFingerToggle::SetHoldState});
}

void FingerDrawSwitcher::Update() {
  if (!started || isFirstInitialized) return;
  isFirstInitialized = true;
  if (!toggle) return;
  toggle->SetValue(state == State::Finger);
  toggle->SetEnable(!fourceMode);
}

void FingerDrawSwitcher::Init() {
  if (toggle) toggle->Init();
}

// `state` is left as the scene or the last question set it.
void FingerDrawSwitcher::Switch(bool use_finger) {
  const State chosen = use_finger ? State::Finger : State::Draw;
  if (!fourceMode) StatePool() = chosen;
  OnSwitchState(chosen);
}

// Takes one drawing lock at most, and choosing Draw always gives it back.
void FingerDrawSwitcher::OnSwitchState(State applied) {
  const bool use_finger = applied == State::Finger;
  GetComponent<PhysicsFingerManager>()->isActive = use_finger;
  // Acts on a change only. Finger, Finger, Draw takes one lock and returns one; counting each call
  // would leave a lock behind after Draw.
  if (std::exchange(m_LocksDrawing, use_finger) != use_finger) {
    InputValidator::Instance()->SetValue(!use_finger);
  }
}

void FingerDrawSwitcher::OnGameClear() {
  if (toggle) toggle->SetEnable(false);
  PhysicsDrawManagerScript::Instance()->SetValidDrawMode(true);
}

}  // namespace jp::co::vesko::physics
