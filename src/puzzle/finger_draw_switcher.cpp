#include "puzzle/finger_draw_switcher.h"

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

}  // namespace

void FingerDrawSwitcher::Describe(Fields<FingerDrawSwitcher>& fields) {
  fields("state", &FingerDrawSwitcher::state);
  fields("fourceMode", &FingerDrawSwitcher::fourceMode);
  fields("isVisibleControll", &FingerDrawSwitcher::isVisibleControll);
}

void FingerDrawSwitcher::Start() {
  if (!ExtendUtil::IsInGame()) return;
  if (const auto judge = QuestionJudgeManager::Current()) {
    judge->RegisterOnGameClearDelegate({this, &FingerDrawSwitcher::OnGameClear});
  }
  if (!fourceMode) state = World::State<ModeChoice>().statePool;
  const bool use_finger = state == State::Finger;
  Switch(use_finger);

  toggle = Object().GetComponentInChildren<PhysicsFingerDummyToggle>();
  if (!toggle) toggle = PhysicsFingerUIManager::CreateToggle();
  if (!toggle) return;
  toggle->SetDelegate(nullptr);
  toggle->Init();
  toggle->SetValue(use_finger);
  toggle->SetEnable(!fourceMode);
  toggle->SetVisibility(isVisibleControll);
  toggle->SetDelegate({this, &FingerDrawSwitcher::Switch});
  GetComponent<PhysicsFingerManager>()->onHoldModeChanged.Add(
      {toggle.Get(), &IPhysicsFingerToggle::SetHoldState});
}

void FingerDrawSwitcher::Switch(bool use_finger) {
  state = use_finger ? State::Finger : State::Draw;
  if (!fourceMode) World::State<ModeChoice>().statePool = state;
  GetComponent<PhysicsFingerManager>()->isActive = use_finger;
  if (std::exchange(m_LocksDrawing, use_finger) != use_finger) {
    InputValidator::Instance()->SetValue(!use_finger);
  }
}

void FingerDrawSwitcher::OnGameClear() {
  if (toggle) toggle->SetEnable(false);
  PhysicsDrawManagerScript::Instance()->SetValidDrawMode(true);
}

}  // namespace jp::co::vesko::physics
