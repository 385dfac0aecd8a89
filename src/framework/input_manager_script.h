// Presses the sprite buttons, and owns the input lock.
//
// A sprite button is a collider tagged "button" or "toggle_button". Only those on the current input
// layer are hit, so a dialog silences what is behind it by switching to its own layer. A press is
// not cancelled by sliding off: it fires wherever the finger lifts.
//
// The lock is counted. While any is held, sprite buttons and canvas widgets are dead; drawing and
// the touch router are not.
#pragma once

#include <string>

#include "framework/singleton_script.h"

class InputManagerScript : public SingletonScript<InputManagerScript> {
 public:
  static constexpr const char* NORMAL_LAYER = "Button";
  static constexpr const char* DIALOG_LAYER = "DialogButton";
  static constexpr const char* CONNECT_LAYER = "ConnectionDialogButton";
  static constexpr const char* COMMON_DIALOG_LAYER = "COMMON_DIALOG_LAYER";

  static constexpr const char* BUTTON_TAG = "button";
  static constexpr const char* TOGGLE_BUTTON_TAG = "toggle_button";

  // "eventSystem": the canvases' event system, if there is one
  static void Describe(Fields<InputManagerScript>& fields);

  // True takes one lock; false gives one back, if any is held.
  void ChangeInvalidMode(bool invalid);
  bool IsInvalidMode() const { return m_LockCount > 0; }
  // Drops every lock, and leaves the event system as it is.
  void InvalidModeForceClear() { m_LockCount = 0; }
  // While on, locks spare the canvas widgets.
  void ForceInputValidMode(bool on);
  void SetEventSystem(bool active);

  void ChangeCheckLayer(std::string layer) { m_NowLayer = std::move(layer); }
  void ChangeConnectionDialogLayer();
  // Undoes ChangeConnectionDialogLayer.
  void ChangePrevCheckLayer() { m_NowLayer = m_PrevLayer; }

  // The release of the current press will do nothing.
  void ButtonStateClear() { m_NowState = State::IDLE; }
  void Reset() { ButtonStateClear(); }
  bool isDown() const { return m_NowState == State::DOWN; }

  std::string m_NowLayer = NORMAL_LAYER;
  std::string m_PrevLayer = NORMAL_LAYER;

 private:
  enum class State { IDLE, DOWN };

  void Update() override;
  void Press(Vec2 point);
  void Release();
  void ForgetPress();

  Ref<SceneObject> m_EventSystem;
  int m_LockCount = 0;
  bool m_ForceValidMode = false;
  State m_NowState = State::IDLE;
  Ref<SceneObject> m_DownHitObject;
  bool m_IsToggleObject = false;
};
