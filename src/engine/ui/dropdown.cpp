/*
 * Keeps a chosen index into a list of options and builds the open list from ordinary widgets on
 * each click. The list is a child object with its own canvas, and m_List is both its handle and
 * the open state. Choosing a row closes the list and then goes through SetValue, which is where
 * listeners are told. The label is brought up to date during layout, not when the value changes.
 */
#include "engine/ui/dropdown.h"

#include <fmt/format.h>

#include <utility>

#include "engine/scene/fields.h"
#include "engine/ui/canvas.h"

inline namespace engine {
namespace {

constexpr int LIST_ORDER = 30000;
constexpr float GAP = 6;  // pixels, around the list and inside its edge
constexpr float ROUND = 12;
constexpr float TEXT_MARGIN = 12;

// `area` is measured from the parent's middle.
SceneObject& AddPanel(SceneObject& parent, std::string name, const Rect& area, Color color) {
  SceneObject& panel = *SceneObject::Create(std::move(name), parent);
  panel.SetLocalPosition(area.Center());
  panel.AddComponent<UiRect>()->SetSize(area.Size());
  const auto image = panel.AddComponent<UiImage>();
  image->SetColor(color);
  image->SetRound(ROUND);
  return panel;
}

}  // namespace

void UiDropdown::Describe(Fields<UiDropdown>& fields) {
  fields.Base<UiControl>();
  fields("options", &UiDropdown::m_Options);
  fields("value", &UiDropdown::m_Value);
  fields("label", &UiDropdown::m_Label);
  fields("listColor", &UiDropdown::m_ListColor);
  fields("chosenColor", &UiDropdown::m_ChosenColor);
  fields("onChange", &UiDropdown::m_OnChange);
}

void UiDropdown::SetOptions(std::vector<std::string> options) {
  Close();
  m_Options = std::move(options);
  // A value past the new end falls back to the first option without telling the listeners.
  if (m_Value >= std::ssize(m_Options)) m_Value = 0;
}

void UiDropdown::SetValue(int index) {
  // The outer max comes last so that an empty list, whose upper bound is -1, still gives 0. With
  // three options, 7 becomes 2.
  const int value = std::max(0, std::min(index, static_cast<int>(m_Options.size()) - 1));
  // The new value is stored before anyone is told, so a listener that reads Value() sees it.
  if (std::exchange(m_Value, value) == value) return;
  m_OnChange(value);
  OnChange(value);
}

void UiDropdown::PrepareLayout() {
  // Scene data fills m_Value directly, without the clamp of SetValue, so the range is checked
  // here.
  const bool chosen = m_Value >= 0 && m_Value < std::ssize(m_Options);
  if (m_Label) m_Label->SetText(chosen ? m_Options[m_Value] : "");
}

void UiDropdown::OnPointerClick(const PointerEvent&) {
  if (IsInteractable() && !m_Options.empty() && !IsOpen()) Open();
}

void UiDropdown::OnDisable() {
  UiControl::OnDisable();
  Close();
}

void UiDropdown::Open() {
  m_List = SceneObject::Create("DropdownList", Object());
  // Being a canvas of its own, the list escapes the clips and tints of the canvas that holds the
  // control.
  m_List->AddComponent<Canvas>()->SetSortingOrder(LIST_ORDER);
  const auto outside = m_List->AddComponent<UiButton>();
  // This button takes the clicks that miss the rows. The rows lie in its subtree, so unless it is
  // plain, hovering or pressing it would recolor the whole list.
  outside->SetPlain(true);
  outside->OnClick.Add({this, &UiDropdown::Close});

  // Below the control, pushed up and squeezed as far as it takes to stay on the screen.
  const UiPlace screen = UiPlace::Of(*m_List);
  // Brings the control's rectangle into the list's coordinates, in which the panel is placed.
  const Rect own = screen.to_screen.Inverse().Bounds(UiPlace::Of(Object()).OnScreen());
  const int count = static_cast<int>(m_Options.size());
  // The four gaps are two inside the panel and two around it. On a 640 high canvas, 20 options get
  // at most (640 - 24) / 20 = 30.8 each.
  const float row_height = std::min(own.Size().y - GAP, (screen.rect.Size().y - 4 * GAP) / count);
  const float height = row_height * count + 2 * GAP;
  const float bottom = std::max(own.min.y - GAP - height, screen.rect.min.y + GAP);
  SceneObject& panel =
      AddPanel(*m_List, "Panel", {{own.min.x, bottom}, {own.max.x, bottom + height}}, m_ListColor);
  for (int i = 0; i < count; ++i) {
    // Row 0 is at the top. Three rows of 58 make a panel 186 high, with centers at 58, 0 and -58.
    const Vec2 center(0, height / 2 - GAP - (i + 0.5f) * row_height);
    AddRow(panel, i, Rect::Around(center, {own.Size().x - 2 * GAP, row_height}));
  }
}

void UiDropdown::AddRow(SceneObject& panel, int index, const Rect& area) {
  const Color color = index == m_Value ? m_ChosenColor : m_ListColor;
  SceneObject& row = AddPanel(panel, fmt::format("Option{}", index), area, color);
  const auto label = row.AddComponent<UiLabel>();
  label->SetText(m_Options[index]);
  label->SetAlign({0, 0.5f});
  label->SetMargin({TEXT_MARGIN, 0});
  if (m_Label) {
    label->SetSize(m_Label->Size());
    label->SetColor(m_Label->GetColor());
  }
  const auto choose = [this, index] {
    // Closed first, so that listeners find IsOpen() false.
    Close();
    SetValue(index);
  };
  row.AddComponent<UiButton>()->OnClick.Add({this, choose});
}

void UiDropdown::Close() {
  // m_List is emptied before the object is destroyed, and closing a closed list does nothing.
  if (m_List) std::exchange(m_List, {})->Destroy();
}

}  // namespace engine
