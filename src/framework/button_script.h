// Sprite buttons, which the input manager presses. content/templates/ui/ has ready-made ones.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/renderer.h"
#include "framework/button_label.h"
#include "framework/window_object_script.h"

// On an object tagged "button" that has a collider. It looks pressed by a second sprite or by a
// tint, and its label says who gets the release.
class ButtonScript : public Component {
 public:
  using ButtonLabel = ::ButtonLabel;

  // A button that shows a sprite of this name is inert.
  static constexpr const char* INVALID_SPRITE_NAME = "stageselect_button_black.png";

  // "label"; the look: "window", or "renderer" with "downSprite" or with "useColorTransition" and
  // "colorTransition"
  static void Describe(Fields<ButtonScript>& fields);

  void ButtonDown();
  void ButtonUp(bool exec);
  // Back to the normal look, without acting.
  void ButtonReset();

  // Both need a window look.
  void ChangeDefaultSprite(Asset<Sprite> normal, Asset<Sprite> pressed);
  void SetButtonText(const std::string& text);

  ButtonLabel m_ButtonLabel = ButtonLabel::EVENT_CALLBACK_FUNC;
  Ref<SpriteRenderer> m_SpriteRenderer;
  Asset<Sprite> m_DownSprite;

  // For the label EVENT_CALLBACK_FUNC: the release runs m_Callback, or else m_CallbackParams.
  Action<> m_Callback;
  Action<const std::string&> m_CallbackParams;
  std::string m_Params;
  Action<> m_CallbackMouseDown;

 private:
  void Start() override;
  bool IsInert() const;
  void ShowPressed(bool pressed);
  void Act();

  Ref<WindowObjectScript> m_WindowObjectScript;
  bool m_UseColorTransition = false;
  Color m_ColorTransition;
  Asset<Sprite> m_DefaultSprite;
  bool m_LooksPressed = false;
};

// The sound switch, on an object tagged "toggle_button".
class ToggleButtonScript : public Component {
 public:
  // "posi" and "nega" (the body's sprites), "renderers" (body, icon and caption)
  static void Describe(Fields<ToggleButtonScript>& fields);

  void ButtonDown() { Show("nega"); }
  void ButtonUp();
  void ButtonReset() { Show("posi"); }

  // `type` is "posi" or "nega" (pressed); `toggle` is "on" (muted) or "off".
  void SetButtonInfo(std::string_view type, std::string_view toggle, const SpriteSheet& sprites);

 private:
  void Start() override { ButtonReset(); }
  void Show(std::string_view type);

  Asset<Sprite> buttonSprite_posi;
  Asset<Sprite> buttonSprite_nega;
  std::vector<Ref<SpriteRenderer>> m_SpriteRenderers;
};
