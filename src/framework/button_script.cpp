/*
 * Turns presses and releases into a changed look and an action. ButtonDown and ButtonUp change the
 * look through ShowPressed, and a release that counts goes on to Act, which picks the receiver by
 * the label: the button's own callbacks, the network manager, or a ButtonHandler found in the
 * scene by tag. The sound switch works apart from this and redraws itself from the sound manager's
 * mute state.
 */
#include "framework/button_script.h"

#include <fmt/format.h>

#include "engine/scene/fields.h"
#include "framework/screen_ports.h"
#include "framework/sound_manager_script.h"
#include "framework/utility_manager_script.h"
#include "progress/network_manager_script.h"

namespace {

// A group is the 99 labels after its start.
bool IsInGroup(ButtonLabel label, ButtonLabel start) {
  // The start itself is outside: with a start of 200, the labels 201 to 299 belong, and 200 and
  // 300 do not.
  const int offset = static_cast<int>(label) - static_cast<int>(start);
  return offset > 0 && offset < 100;
}

constexpr std::pair<ButtonLabel, const char*> RECEIVER_TAGS[] = {
    {ButtonLabel::MENU_LABEL_START, "menu"},     {ButtonLabel::GAME_LABEL_START, "game"},
    {ButtonLabel::OPT_LABEL_START, "option"},    {ButtonLabel::RESULT_LABEL_START, "result_dialog"},
    {ButtonLabel::FB_LABEL_START, "friendlist"}, {ButtonLabel::TITLE_LABEL_START, "title"},
    {ButtonLabel::INIT_LABEL_START, "init"},
};

// Gives the first handler on an object with the group's tag, or null when the label is in no
// listed group or no such object has one. The scene is searched at every call, so receivers may
// come and go between releases.
ButtonHandler* FindHandler(ButtonLabel label) {
  for (const auto& [start, tag] : RECEIVER_TAGS) {
    if (!IsInGroup(label, start)) continue;
    for (const Ref<SceneObject> receiver : FindAllWithTag(tag)) {
      for (const Ref<Component> component : receiver->GetComponents<Component>()) {
        if (auto* handler = dynamic_cast<ButtonHandler*>(component.Get())) return handler;
      }
    }
  }
  return nullptr;
}

}  // namespace

void ButtonScript::Describe(Fields<ButtonScript>& fields) {
  fields("label", &ButtonScript::m_ButtonLabel);
  fields("renderer", &ButtonScript::m_SpriteRenderer);
  fields("downSprite", &ButtonScript::m_DownSprite);
  fields("window", &ButtonScript::m_WindowObjectScript);
  fields("useColorTransition", &ButtonScript::m_UseColorTransition);
  fields("colorTransition", &ButtonScript::m_ColorTransition);
}

void ButtonScript::Start() {
  // A renderer set in the scene takes precedence; the window's sprites are used only without one.
  if (!m_SpriteRenderer && m_WindowObjectScript) {
    m_SpriteRenderer = m_WindowObjectScript->SR();
    m_DownSprite = m_WindowObjectScript->DownSprite();
  }
}

bool ButtonScript::IsInert() const {
  // This judges the sprite shown at the moment, so changing the sprite makes a button inert or
  // live again.
  return m_SpriteRenderer && m_SpriteRenderer->GetSprite() &&
         m_SpriteRenderer->GetSprite()->Name() == INVALID_SPRITE_NAME;
}

void ButtonScript::ButtonDown() {
  if (!m_UseColorTransition) m_CallbackMouseDown();
  if (!IsInert()) ShowPressed(true);
}

void ButtonScript::ButtonUp(bool exec) {
  const bool shows_sprite = m_SpriteRenderer && m_SpriteRenderer->GetSprite();
  // `exec` matters only to a button that shows a sprite; one without acts on either value. A
  // release refused here leaves the look as it is, and ButtonReset brings back the normal one.
  if (IsInert() || (shows_sprite && !exec)) return;
  // The look is restored before acting, so a sprite that the action sets is not overwritten.
  ShowPressed(false);
  Act();
}

void ButtonScript::ButtonReset() {
  if (!IsInert()) ShowPressed(false);
}

void ButtonScript::ShowPressed(bool pressed) {
  // Repeated calls must stop here. A second press would store the pressed sprite as the default,
  // and would reverse the text colour back.
  if (!m_SpriteRenderer || pressed == m_LooksPressed) return;
  m_LooksPressed = pressed;
  if (m_UseColorTransition) {
    m_SpriteRenderer->SetColor(pressed ? m_ColorTransition : Color::White());
  } else if (m_DownSprite) {
    // The normal sprite is noted at each press, so one that was set since the last press survives
    // the release.
    if (pressed) m_DefaultSprite = m_SpriteRenderer->GetSprite();
    m_SpriteRenderer->SetSprite(pressed ? m_DownSprite : m_DefaultSprite);
    if (m_WindowObjectScript) m_WindowObjectScript->ReverseTextColor();
  }
}

void ButtonScript::Act() {
  if (m_ButtonLabel == ButtonLabel::EVENT_CALLBACK_FUNC) {
    if (m_Callback) {
      m_Callback();
    } else {
      m_CallbackParams(m_Params);
    }
  } else if (IsInGroup(m_ButtonLabel, ButtonLabel::CONNECT_FAILED_LABEL_START)) {
    NetworkManagerScript::Instance()->ButtonFunction(static_cast<int>(m_ButtonLabel));
  } else if (ButtonHandler* handler = FindHandler(m_ButtonLabel)) {
    handler->ButtonFunction(m_ButtonLabel);
  }
}

void ButtonScript::ChangeDefaultSprite(Asset<Sprite> normal, Asset<Sprite> pressed) {
  m_SpriteRenderer = m_WindowObjectScript->SR();
  m_DefaultSprite = std::move(normal);
  m_DownSprite = std::move(pressed);
  m_SpriteRenderer->SetSprite(m_DefaultSprite);
}

void ButtonScript::SetButtonText(const std::string& text) {
  if (m_WindowObjectScript) m_WindowObjectScript->SetButtonText(text);
}

void ToggleButtonScript::Describe(Fields<ToggleButtonScript>& fields) {
  fields("posi", &ToggleButtonScript::buttonSprite_posi);
  fields("nega", &ToggleButtonScript::buttonSprite_nega);
  fields("renderers", &ToggleButtonScript::m_SpriteRenderers);
}

void ToggleButtonScript::ButtonUp() {
  // The mute state must change first, since the redraw reads it.
  SoundManagerScript::Instance()->ChangeMuteSound();
  ButtonReset();
}

void ToggleButtonScript::Show(std::string_view type) {
  const bool muted = SoundManagerScript::Instance()->Mute();
  SetButtonInfo(type, muted ? "on" : "off", *UtilityManagerScript::SystemSprites());
}

void ToggleButtonScript::SetButtonInfo(std::string_view type, std::string_view toggle,
                                       const SpriteSheet& sprites) {
  // The order is that of the renderers: body, icon, caption. For "posi" and "off" the last two are
  // menu_Soundbutton_posi_icon_off.png and menu_Soundbutton_posi_off.png. Fewer than three
  // renderers make at() throw.
  const Asset<Sprite> looks[] = {
      type == "posi" ? buttonSprite_posi : buttonSprite_nega,
      sprites.Find(fmt::format("menu_Soundbutton_{}_icon_{}.png", type, toggle)),
      sprites.Find(fmt::format("menu_Soundbutton_{}_{}.png", type, toggle))};
  for (std::size_t i = 0; i < std::size(looks); ++i) m_SpriteRenderers.at(i)->SetSprite(looks[i]);
}
