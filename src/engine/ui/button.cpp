/*
 * Gives buttons and toggles their look and their answer to clicks. Hovering, holding and disabling
 * change only the context that Affect is handed, while a click first asks IsInteractable. Toggles
 * of one group find each other by searching from the root whenever one is turned on, so the group
 * keeps no list to maintain.
 */
#include "engine/ui/button.h"

#include "engine/scene/fields.h"

inline namespace engine {
namespace {

constexpr Color HOVERED_TINT{1.15f, 1.15f, 1.15f, 1};
constexpr Color PRESSED_TINT{0.82f, 0.82f, 0.82f, 1};
constexpr Color DISABLED_TINT{1, 1, 1, 0.4f};
constexpr float PRESSED_SINK = 2;  // pixels

}  // namespace

void UiControl::Describe(Fields<UiControl>& fields) {
  fields("interactable", &UiControl::m_Interactable);
  fields("plain", &UiControl::m_Plain);
}

// Walks from the control's own object up to the root. One enabled group that refuses is enough; a
// disabled group has no say.
bool UiControl::IsInteractable() const {
  for (Ref<SceneObject> object = Object(); object; object = object->Parent()) {
    const auto group = object->GetComponent<UiGroup>();
    if (group && group->IsEnabled() && !group->IsInteractable()) return false;
  }
  return m_Interactable;
}

void UiControl::Affect(UiContext& context) const {
  if (m_Plain) return;
  if (!IsInteractable()) {
    context.tint = context.tint * DISABLED_TINT;
  } else if (m_Hovered) {
    context.tint = context.tint * (m_Held ? PRESSED_TINT : HOVERED_TINT);
  }
}

// Otherwise a control enabled again could still show an old hover or press.
void UiControl::OnDisable() {
  m_Held = false;
  m_Hovered = false;
}

void UiButton::Describe(Fields<UiButton>& fields) {
  fields.Base<UiControl>();
  fields("onClick", &UiButton::m_OnClick);
}

// Drops both the listeners added in code and the action read from data.
void UiButton::ClearListeners() {
  OnClick.Clear();
  m_OnClick = {};
}

void UiButton::Affect(UiContext& context) const {
  UiControl::Affect(context);
  if (LooksPressed()) context.place.to_screen.origin.y -= PRESSED_SINK;
}

void UiButton::OnPointerClick(const PointerEvent&) {
  if (!IsInteractable()) return;
  m_OnClick();
  OnClick();
}

void UiToggleGroup::Describe(Fields<UiToggleGroup>& fields) {
  fields("allowNone", &UiToggleGroup::m_AllowNone);
}

void UiToggle::Describe(Fields<UiToggle>& fields) {
  fields.Base<UiControl>();
  fields("on", &UiToggle::m_On);
  fields("group", &UiToggle::m_Group);
  fields("whenOn", &UiToggle::m_WhenOn);
  fields("whenOff", &UiToggle::m_WhenOff);
  fields("onChange", &UiToggle::m_OnChange);
}

// Rivals go off first and report it, so their listeners hear before this toggle's do. Turning a
// rival off looks for no rivals, so the calls go one level deep. This toggle's own events follow
// once m_On and the shown objects agree.
void UiToggle::SetOn(bool on) {
  if (on == m_On) return;
  if (on) {
    for (const auto& rival : Rivals()) rival->SetOn(false);
  }
  SetOnSilently(on);
  m_OnChange(on);
  OnChange(on);
}

void UiToggle::SetOnSilently(bool on) {
  if (on) {
    for (const auto& rival : Rivals()) rival->SetOnSilently(false);
  }
  m_On = on;
  Show();
}

void UiToggle::OnPointerClick(const PointerEvent&) {
  // A click cannot empty a group that must keep a choice, but SetOn(false) from code can.
  const bool must_stay_on = m_On && m_Group && !m_Group->AllowsNone();
  if (IsInteractable() && !must_stay_on) SetOn(!m_On);
}

void UiToggle::Show() {
  if (m_WhenOn) m_WhenOn->SetActive(m_On);
  if (m_WhenOff) m_WhenOff->SetActive(!m_On);
}

std::vector<Ref<UiToggle>> UiToggle::Rivals() const {
  if (!m_Group) return {};
  // Inactive objects count too, since a hidden toggle can still be on.
  auto toggles = Object().Root().GetComponentsInChildren<UiToggle>(Include::Inactive);
  std::erase_if(toggles, [this](const Ref<UiToggle>& toggle) {
    return toggle.Get() == this || toggle->m_Group != m_Group || !toggle->m_On;
  });
  return toggles;
}

}  // namespace engine
