// Controls that are pressed. One object is enough for a button:
//
//   {"name": "Ok", "rect": [200, 64], "UiImage": {"color": "accent", "round": 16, "lip": 4},
//    "UiLabel": {"text": "OK"}, "UiButton": {"onClick": [{"target": "..", "message": "Close"}]}}
//
// templates/ui/ holds ready-made controls in the game's look.
#pragma once

#include "engine/ui/element.h"
#include "engine/ui/event_system.h"

inline namespace engine {

// Its subtree is drawn lighter under the pointer, darker while pressed and faint while it is not
// interactable.
class UiControl : public UiElement, public PressHandler {
 public:
  // "interactable", "plain" (true keeps the look unchanged)
  static void Describe(Fields<UiControl>& fields);

  // False also inside a group that is not.
  bool IsInteractable() const;
  void SetInteractable(bool interactable) { m_Interactable = interactable; }
  void SetPlain(bool plain) { m_Plain = plain; }

  void Affect(UiContext& context) const override;
  void OnPointerDown(const PointerEvent&) override { m_Held = true; }
  void OnPointerUp(const PointerEvent&) override { m_Held = false; }
  void OnPointerEnter(const PointerEvent&) override { m_Hovered = true; }
  void OnPointerExit(const PointerEvent&) override { m_Hovered = false; }

 protected:
  void OnDisable() override;
  bool LooksPressed() const { return m_Held && m_Hovered && !m_Plain && IsInteractable(); }

 private:
  bool m_Interactable = true;
  bool m_Plain = false;
  bool m_Held = false;
  bool m_Hovered = false;
};

class UiButton : public UiControl {
 public:
  // "onClick"
  static void Describe(Fields<UiButton>& fields);

  // Also those that scene data has bound.
  void ClearListeners();

  void Affect(UiContext& context) const override;
  void OnPointerClick(const PointerEvent& event) override;

  Listeners<> OnClick;

 private:
  SceneEvent m_OnClick;
};

class UiToggle;

// At most one of the toggles that name this group is on.
class UiToggleGroup : public Component {
 public:
  // "allowNone" (a click may switch off the one that is on)
  static void Describe(Fields<UiToggleGroup>& fields);

  bool AllowsNone() const { return m_AllowNone; }

 private:
  bool m_AllowNone = false;
};

class UiToggle : public UiControl {
 public:
  // "on", "group", "whenOn" and "whenOff" (objects shown in that state only), "onChange"
  static void Describe(Fields<UiToggle>& fields);

  bool IsOn() const { return m_On; }
  // Tells the listeners if this changes anything.
  void SetOn(bool on);
  void SetOnSilently(bool on);
  void SetGroup(Ref<UiToggleGroup> group) { m_Group = group; }

  void OnPointerClick(const PointerEvent& event) override;

  Listeners<bool> OnChange;

 protected:
  void OnEnable() override { Show(); }

 private:
  void OnFieldsChanged() override { Show(); }
  void Show();
  // The others of its group that are on.
  std::vector<Ref<UiToggle>> Rivals() const;

  bool m_On = false;
  Ref<UiToggleGroup> m_Group;
  Ref<SceneObject> m_WhenOn;
  Ref<SceneObject> m_WhenOff;
  SceneEvent m_OnChange;
};

}  // namespace engine
