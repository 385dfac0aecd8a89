#pragma once

#include <string>

#include "engine/graphics/text_layout.h"
#include "engine/ui/button.h"

inline namespace engine {

struct Keystroke;

// One line of editable text, which it draws itself, scrolled to keep the caret in view. A press
// gives it the focus; Enter, Escape or a press elsewhere ends the edit.
class UiTextField : public UiControl {
 public:
  // "text", "placeholder", "limit" (characters; 0 for none), "size", "color", "margin", "onChange",
  // "onEndEdit", "onSubmit" (after an edit that Enter has ended)
  static void Describe(Fields<UiTextField>& fields);

  const std::string& GetText() const { return m_Text; }
  // Cuts it to the limit, and tells the listeners if this changes anything.
  void SetText(std::string_view text);
  void SetPlaceholder(std::string text) { m_Placeholder = std::move(text); }

  bool HasFocus() const { return m_Focused; }
  void Focus();
  void EndEdit();

  void Paint(Painter& painter, const UiContext& context) const override;
  void OnPointerDown(const PointerEvent& event) override;

  Listeners<const std::string&> OnChange;
  Listeners<const std::string&> OnEndEdit;

 private:
  void Update() override;
  void OnDisable() override;

  void Apply(const Keystroke& stroke);
  void DropFocus();
  TextLayout Layout(std::string_view text) const { return {text, {.size = m_Size}}; }
  // From the text's left.
  float CaretX(std::size_t characters) const;
  // Where the text's left is in the rectangle.
  float TextX(const Rect& rect) const;

  std::string m_Text;
  std::string m_Placeholder;
  int m_Limit = 0;
  float m_Size = 24;
  Color m_Color;
  float m_Margin = 16;
  SceneEvent m_OnChange;
  SceneEvent m_OnEndEdit;
  SceneEvent m_OnSubmit;

  bool m_Focused = false;
  std::size_t m_Caret = 0;  // characters before it
  int m_TouchedFrame = 0;   // of the last press or keystroke
};

}  // namespace engine
