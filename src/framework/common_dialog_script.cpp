/*
 * Sets up, opens and closes a canvas dialog with no button, one or two. Each SetDialogParam hides
 * the buttons it does not use, stores its actions and ends in Open, which fits the text and starts
 * the animation. A click goes through OnClickButton to the Close routine, which waits for the
 * animator before it runs the matching action.
 */
#include "framework/common_dialog_script.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "framework/sound_manager_script.h"

namespace {

constexpr float TEXT_X_BESIDE_ICON = 45;
constexpr float MIN_CLOSE_SECONDS = 0.2f;
constexpr float SMALLEST_TEXT_SHARE = 0.85f;  // of the size asked for

// Slightly smaller type reads better than a line's last few characters on a line of their own.
void KeepLinesWhole(UiLabel& label) {
  const std::string& text = label.GetText();
  // The lines the text asks for itself: "a\nb" has one break, so 2. More than that after measuring
  // means that a line wrapped.
  const auto written_lines = std::ranges::count(text, '\n') + 1;
  const float asked = label.Size();
  // Goes down a whole unit at a time: from 30 the limit is 25.5, so 30, 29, 28, 27 and 26 are
  // tried.
  for (float size = asked; size >= asked * SMALLEST_TEXT_SHARE; --size) {
    label.SetSize(size);
    if (label.Measure(text).LineCount() <= written_lines) return;
  }
  // No size was enough, so the text wraps at full size rather than staying small.
  label.SetSize(asked);
}

}  // namespace

void CommonDialogScript::Describe(Fields<CommonDialogScript>& fields) {
  fields("animator", &CommonDialogScript::m_AnimController);
  fields("text", &CommonDialogScript::m_DialogText);
  fields("buttonRoot", &CommonDialogScript::m_ButtonRoot);
  fields("ok", &CommonDialogScript::m_ButtonOKObject);
  fields("okText", &CommonDialogScript::m_ButtonOKText);
  fields("leftText", &CommonDialogScript::m_ButtonLeftText);
  fields("rightText", &CommonDialogScript::m_ButtonRightText);
  fields("icon", &CommonDialogScript::m_CautionIcon);
  fields.Message("OnClickButton", &CommonDialogScript::OnClickButton);
}

void CommonDialogScript::SetDialogParam(const std::string& text, int font_size, bool icon) {
  m_ButtonRoot->SetActive(false);
  m_ButtonOKObject->SetActive(false);
  // With no buttons below them, these go to the panel's middle.
  m_DialogText->Object().SetLocalPosition({});
  m_CautionIcon->SetLocalPosition({m_CautionIcon->LocalPosition().x, 0});
  Open(text, font_size, icon);
}

void CommonDialogScript::SetDialogParam(const std::string& text, const std::string& ok,
                                        Action<> on_ok, int font_size, bool icon) {
  // Only the left and right pair goes; the OK button stays as the template shows it.
  m_ButtonRoot->SetActive(false);
  m_ButtonOKText->SetText(ok);
  m_ButtonOkAction = std::move(on_ok);
  Open(text, font_size, icon);
}

void CommonDialogScript::SetDialogParam(const std::string& text, const std::string& left,
                                        Action<> on_left, const std::string& right,
                                        Action<> on_right, int font_size, bool icon) {
  m_ButtonOKObject->SetActive(false);
  m_ButtonLeftText->SetText(left);
  m_ButtonRightText->SetText(right);
  m_ButtonLeftAction = std::move(on_left);
  m_ButtonRightAction = std::move(on_right);
  Open(text, font_size, icon);
}

void CommonDialogScript::Open(const std::string& text, int font_size, bool icon) {
  m_DialogText->SetText(text);
  m_DialogText->SetSize(static_cast<float>(font_size));
  // Needs the text and the size set above, as it reads both from the label.
  KeepLinesWhole(*m_DialogText);
  m_CautionIcon->SetActive(icon);
  if (icon) {
    SceneObject& message = m_DialogText->Object();
    // Moves x alone, which keeps the y of 0 that the form without buttons has set.
    message.SetLocalPosition({TEXT_X_BESIDE_ICON, message.LocalPosition().y});
  }
  SetOpen(true);
}

void CommonDialogScript::SetOpen(bool open) {
  m_AnimController->SetBool("isOpen", open);
  m_AnimController->SetBool("isClose", !open);
}

void CommonDialogScript::OnClickButton(const std::string& button) {
  // The exchange returns the old value, so the first click gets false and starts the routine, and
  // later ones get true.
  if (!std::exchange(m_Closing, true)) StartRoutine(Close(button));
}

// Takes the string by value: the routine outlives the call, and a reference could dangle after the
// first wait.
Routine CommonDialogScript::Close(std::string button) {
  SetOpen(false);
  // Both waits must pass: at least 0.2 seconds, then as many frames as the animator needs to reach
  // Close_Idle.
  co_await Seconds(MIN_CLOSE_SECONDS);
  while (!m_AnimController->IsInState("Close_Idle")) co_await NextFrame();

  SoundManagerScript::PlayButtonSound();
  // A string that matches none of the three closes the dialog without running an action.
  if (button == BUTTON_OK) m_ButtonOkAction();
  if (button == BUTTON_LEFT) m_ButtonLeftAction();
  if (button == BUTTON_RIGHT) m_ButtonRightAction();
}
