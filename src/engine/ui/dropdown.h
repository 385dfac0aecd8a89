#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

inline namespace engine {

// Shows the chosen option in a label. A click opens a list, "DropdownList", in front of everything,
// with the rows "Option0", "Option1"...; a click anywhere else closes it.
class UiDropdown : public UiControl {
 public:
  // "options", "value", "label", "listColor", "chosenColor", "onChange"
  static void Describe(Fields<UiDropdown>& fields);

  const std::vector<std::string>& Options() const { return m_Options; }
  void SetOptions(std::vector<std::string> options);
  int Value() const { return m_Value; }
  // Clamps, and tells the listeners if this changes anything.
  void SetValue(int index);
  bool IsOpen() const { return static_cast<bool>(m_List); }

  void PrepareLayout() override;
  void OnPointerClick(const PointerEvent& event) override;

  Listeners<int> OnChange;

 private:
  void OnDisable() override;
  void Open();
  void AddRow(SceneObject& panel, int index, const Rect& area);
  void Close();

  std::vector<std::string> m_Options;
  int m_Value = 0;
  Ref<UiLabel> m_Label;
  Color m_ListColor{0.2f, 0.2f, 0.2f, 1};
  Color m_ChosenColor{0.4f, 0.4f, 0.4f, 1};
  SceneEvent m_OnChange;

  Ref<SceneObject> m_List;
};

}  // namespace engine
