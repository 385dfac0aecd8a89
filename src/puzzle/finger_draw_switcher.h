#pragma once

#include "puzzle/physics_finger_toggle.h"

namespace jp::co::vesko::physics {

// Beside a PhysicsFingerManager: lets the game screen's toggle choose between drawing and the
// finger. The player's last choice opens the next such question. It takes over the judge's clear
// listener.
//
// The toggle shows the state at once, and becomes operable on the next frame, once the question's
// first frame has run: until then a touch could draw and grab at the same time.
class FingerDrawSwitcher : public Component {
 public:
  enum class State { Draw, Finger };
  friend EnumNames NamesOf(State) { return {{"Draw", 0}, {"Finger", 1}}; }

  static void Describe(Fields<FingerDrawSwitcher>& fields);

  // The toggle's callback.
  void Switch(bool use_finger);
  void Init();

 private:
  void Start() override;
  void Update() override;
  void OnGameClear();
  void OnSwitchState(State applied);

  State state = State::Draw;
  bool fourceMode = false;  // `state` is fixed, and the toggle stays disabled
  bool isVisibleControll = true;
  bool isFirstInitialized = false;
  bool started = false;

  Ref<IPhysicsFingerToggle> toggle;
  bool m_LocksDrawing = false;
};

}  // namespace jp::co::vesko::physics
