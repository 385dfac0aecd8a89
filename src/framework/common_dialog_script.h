#pragma once

#include <string>

#include "engine/animation/animator.h"
#include "engine/ui/graphic.h"

// The common canvas dialog. Each is a fresh copy of its template, which shows every button, and is
// set up once. A button's action runs after the dialog has closed; deleting it is up to that
// action.
class CommonDialogScript : public Component {
 public:
  // What the template's buttons pass to OnClickButton.
  static constexpr std::string_view BUTTON_OK = "ok";
  static constexpr std::string_view BUTTON_LEFT = "left";
  static constexpr std::string_view BUTTON_RIGHT = "right";

  static void Describe(Fields<CommonDialogScript>& fields);

  void SetDialogParam(const std::string& text, int font_size, bool icon);
  void SetDialogParam(const std::string& text, const std::string& ok, Action<> on_ok, int font_size,
                      bool icon);
  void SetDialogParam(const std::string& text, const std::string& left, Action<> on_left,
                      const std::string& right, Action<> on_right, int font_size, bool icon);

  // Only the first click counts.
  void OnClickButton(const std::string& button);

 private:
  void Open(const std::string& text, int font_size, bool icon);
  void SetOpen(bool open);
  Routine Close(std::string button);

  Ref<Animator> m_AnimController;
  Ref<UiLabel> m_DialogText;
  Ref<SceneObject> m_ButtonRoot;
  Ref<SceneObject> m_ButtonOKObject;
  Ref<UiLabel> m_ButtonOKText;
  Ref<UiLabel> m_ButtonLeftText;
  Ref<UiLabel> m_ButtonRightText;
  Ref<SceneObject> m_CautionIcon;

  Action<> m_ButtonOkAction;
  Action<> m_ButtonLeftAction;
  Action<> m_ButtonRightAction;
  bool m_Closing = false;
};
