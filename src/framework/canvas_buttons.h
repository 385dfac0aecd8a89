// The game's own canvas controls. Each takes the fields of the widget it derives from.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

// A button that passes a text to a callback. From its first frame on, that is its only listener.
class CustomParamButtonScript : public UiButton {
 public:
  // "args"
  static void Describe(Fields<CustomParamButtonScript>& fields);

  void OnClickEvent() { ClickEvent(ButtonArgs); }

  std::string ButtonArgs;
  Action<const std::string&> ClickEvent;

 private:
  void Start() override;
};

// The question select's view-mode toggle. It listens to itself, and springs back off when the
// active screen refuses the change (see ViewModeScreen).
class CustomToglleButtonScript : public UiToggle {
 public:
  // "graphic": what is invisible while the toggle is on
  static void Describe(Fields<CustomToglleButtonScript>& fields);

 private:
  void OnCreate() override;
  void OnValueChange(bool is_on);

  Ref<UiGraphic> m_TargetGraphic;
};

// Colours the label of its own object while that is pressed.
class ButtonTextColorChangeScript : public Component, public PressHandler {
 public:
  // "normal", "pressed"
  static void Describe(Fields<ButtonTextColorChangeScript>& fields);

  void SetTextColorPress() { GetComponent<UiLabel>()->SetColor(m_PressedColor); }
  void SetTextColorNormal() { GetComponent<UiLabel>()->SetColor(m_NomalColor); }

  void OnPointerDown(const PointerEvent&) override { SetTextColorPress(); }
  void OnPointerUp(const PointerEvent&) override { SetTextColorNormal(); }

 private:
  Color m_NomalColor;
  Color m_PressedColor;
};

// One state of a MenuSoundButton, with a normal and a pressed picture.
class MenuSoundLabel : public Component {
 public:
  // "posi", "nega"
  static void Describe(Fields<MenuSoundLabel>& fields);

  void SetValue(bool is_posi);

 private:
  Ref<SceneObject> posi;
  Ref<SceneObject> nega;
};

// Shows whether the game is muted. Whoever handles its click changes that, then calls
// OnValueChanged.
class MenuSoundButton : public UiButton {
 public:
  // "labels": for muted, then for sound on
  static void Describe(Fields<MenuSoundButton>& fields);

  static int GetIndex();
  void OnValueChanged();

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;

 private:
  void Start() override { OnValueChanged(); }
  MenuSoundLabel& CurrentLabel() const { return *label.at(GetIndex()); }

  std::vector<Ref<MenuSoundLabel>> label;
  bool downed = false;
};
