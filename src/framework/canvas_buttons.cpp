/*
 * Connects canvas buttons and toggles to the game's state. The view toggle asks the active screen
 * before it changes the shared view mode flag, and the sound button shows the label that fits the
 * mute state, in a normal or a pressed look. Both react to events from their base controls, and
 * the pointer overrides call the base first.
 */
#include "framework/canvas_buttons.h"

#include "engine/scene/fields.h"
#include "framework/layer_manager_script.h"
#include "framework/screen_ports.h"
#include "framework/sound_manager_script.h"
#include "progress/game_data.h"

void CustomParamButtonScript::Describe(Fields<CustomParamButtonScript>& fields) {
  fields.Base<UiButton>();
  fields("args", &CustomParamButtonScript::ButtonArgs);
}

void CustomParamButtonScript::Start() {
  ClearListeners();
  // The listener is added after the clearing, so it is in place whatever was registered before.
  OnClick.Add({this, &CustomParamButtonScript::OnClickEvent});
}

void CustomToglleButtonScript::Describe(Fields<CustomToglleButtonScript>& fields) {
  fields.Base<UiToggle>();
  fields("graphic", &CustomToglleButtonScript::m_TargetGraphic);
}

void CustomToglleButtonScript::OnCreate() {
  OnChange.Add({this, &CustomToglleButtonScript::OnValueChange});
}

void CustomToglleButtonScript::OnValueChange(bool is_on) {
  SoundManagerScript::PlayButtonSound();
  const Ref<LayerBaseScript> active = LayerManagerScript::Instance()->MainLayerScript();
  // The cast gives null for a missing layer as well as for one that has no view mode. Then, or
  // when the screen refuses, the toggle is set to off and the flag and the graphic below are left
  // alone.
  auto* screen = dynamic_cast<ViewModeScreen*>(active.Get());
  if (!screen || !screen->OnClickViewButton(is_on)) {
    SetOn(false);
    return;
  }
  GameData::State().IsViewModeOn = is_on;
  if (m_TargetGraphic) m_TargetGraphic->SetColor(is_on ? Color::Clear() : Color::White());
}

void ButtonTextColorChangeScript::Describe(Fields<ButtonTextColorChangeScript>& fields) {
  fields("normal", &ButtonTextColorChangeScript::m_NomalColor);
  fields("pressed", &ButtonTextColorChangeScript::m_PressedColor);
}

void MenuSoundLabel::Describe(Fields<MenuSoundLabel>& fields) {
  fields("posi", &MenuSoundLabel::posi);
  fields("nega", &MenuSoundLabel::nega);
}

void MenuSoundLabel::SetValue(bool is_posi) {
  posi->SetActive(is_posi);
  nega->SetActive(!is_posi);
}

void MenuSoundButton::Describe(Fields<MenuSoundButton>& fields) {
  fields.Base<UiButton>();
  fields("labels", &MenuSoundButton::label);
  fields.Message("OnValueChanged", &MenuSoundButton::OnValueChanged);
}

// 0 is muted and 1 is sound on; whatever is ordered by this index must keep to that.
int MenuSoundButton::GetIndex() { return SoundManagerScript::Instance()->Mute() ? 0 : 1; }

void MenuSoundButton::OnValueChanged() {
  // Hiding every label first makes the result independent of which one was showing.
  for (const Ref<MenuSoundLabel> each : label) each->Object().SetActive(false);
  CurrentLabel().Object().SetActive(true);
}

void MenuSoundButton::OnPointerDown(const PointerEvent& event) {
  UiButton::OnPointerDown(event);
  CurrentLabel().SetValue(false);
  // Remembers that a press began here and is still held. Dragging out then shows the normal look
  // and dragging back the pressed one, while a pointer that merely passes over changes nothing.
  downed = true;
}

void MenuSoundButton::OnPointerUp(const PointerEvent& event) {
  UiButton::OnPointerUp(event);
  CurrentLabel().SetValue(true);
  downed = false;
}

void MenuSoundButton::OnPointerEnter(const PointerEvent& event) {
  UiButton::OnPointerEnter(event);
  if (downed) CurrentLabel().SetValue(false);
}

void MenuSoundButton::OnPointerExit(const PointerEvent& event) {
  UiButton::OnPointerExit(event);
  if (downed) CurrentLabel().SetValue(true);
}
