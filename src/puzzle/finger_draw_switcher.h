#pragma once

#include "puzzle/physics_finger_toggle.h"

namespace jp::co::vesko::physics {

// Beside a PhysicsFingerManager: lets the game screen's toggle choose between drawing and the
// finger. The player's last choice opens the next such question. It takes over the judge's clear
// listener.
class FingerDrawSwitcher : public Component {
 public:
  enum class State { Draw, Finger };
  friend EnumNames NamesOf(State) { return {{"Draw", 0}, {"Finger", 1}}; }

  static void Describe(Fields<FingerDrawSwitcher>& fields);

  void Switch(bool use_finger);

 private:
  void Start() override;
  void OnGameClear();

  State state = State::Draw;
  bool fourceMode = false;  // `state` is fixed
  bool isVisibleControll = true;

  Ref<IPhysicsFingerToggle> toggle;
  bool m_LocksDrawing = false;
};

}  // namespace jp::co::vesko::physics
