/*
 * A single-line text editor that stores UTF-8 but counts its caret and limit in decoded
 * characters. Update feeds keystrokes to Apply, which edits a decoded copy and hands it to
 * SetText, where the limit is enforced and listeners are told. Focus first ends the edit in other
 * fields, so one field at a time holds the text entry mode of Input. The horizontal scroll is not
 * stored; TextX derives it from the caret.
 */
#include "engine/ui/text_field.h"

#include "engine/graphics/painter.h"
#include "engine/input/input.h"
#include "engine/scene/fields.h"

inline namespace engine {
namespace {

constexpr float CARET_WIDTH = 2;
constexpr int BLINK_FRAMES = 30;
constexpr float PLACEHOLDER_ALPHA = 0.45f;

}  // namespace

void UiTextField::Describe(Fields<UiTextField>& fields) {
  fields.Base<UiControl>();
  fields("text", &UiTextField::m_Text);
  fields("placeholder", &UiTextField::m_Placeholder);
  fields("limit", &UiTextField::m_Limit);
  fields("size", &UiTextField::m_Size);
  fields("color", &UiTextField::m_Color);
  fields("margin", &UiTextField::m_Margin);
  fields("onChange", &UiTextField::m_OnChange);
  fields("onEndEdit", &UiTextField::m_OnEndEdit);
  fields("onSubmit", &UiTextField::m_OnSubmit);
}

void UiTextField::SetText(std::string_view text) {
  std::u32string characters = DecodeUtf8(text);
  if (m_Limit > 0) characters = characters.substr(0, m_Limit);
  // Done before the early return, so the caret is in range even when the text stays the same.
  m_Caret = std::min(m_Caret, characters.size());
  // Listeners get this local copy, which stays intact if one of them sets the text again.
  const std::string cut = EncodeUtf8(characters);
  if (cut == m_Text) return;
  m_Text = cut;
  m_OnChange(cut);
  OnChange(cut);
}

void UiTextField::Focus() {
  // Set even when already focused: it restarts the blink and tells Update that this frame's press
  // was here.
  m_TouchedFrame = Time::Frame();
  if (m_Focused) return;
  // Must come before text entry is switched on, since ending another field's edit switches it off.
  for (const auto& field : FindComponents<UiTextField>()) field->EndEdit();
  m_Focused = true;
  m_Caret = DecodeUtf8(m_Text).size();
  Input::SetTextEntryActive(true);
}

void UiTextField::EndEdit() {
  if (!m_Focused) return;
  // Focus goes first, so a listener that calls EndEdit again returns at once.
  DropFocus();
  const std::string text = m_Text;
  m_OnEndEdit(text);
  OnEndEdit(text);
}

void UiTextField::Paint(Painter& painter, const UiContext& context) const {
  const Rect& rect = context.place.rect;
  const Color color = m_Color * context.tint;
  const TextLayout layout = Layout(m_Text.empty() ? m_Placeholder : m_Text);
  const Vec2 start(TextX(rect), rect.Center().y);
  // The clip is wider than the text area by the caret's width on each side, so a caret at either
  // end still shows.
  const Vec2 inset(m_Margin - CARET_WIDTH, 0);
  painter.PushClip({rect.min + inset, rect.max - inset});
  painter.DrawText(layout, start - Vec2(0, layout.Size().y / 2),
                   m_Text.empty() ? color.WithAlpha(color.a * PLACEHOLDER_ALPHA) : color);
  // Shown for frames 0 to 29 after the last touch, hidden for 30 to 59, and so on.
  if (m_Focused && (Time::Frame() - m_TouchedFrame) / BLINK_FRAMES % 2 == 0) {
    const Vec2 caret = start + Vec2(CaretX(m_Caret), 0);
    painter.FillRect(Rect::Around(caret, {CARET_WIDTH, m_Size * 1.1f}), color);
  }
  painter.PopClip();
}

void UiTextField::OnPointerDown(const PointerEvent& event) {
  if (!IsInteractable()) return;
  const UiPlace place = UiPlace::Of(Object());
  // Taken before Focus, which moves the caret to the end and may scroll the text away from what
  // was pressed.
  const float x = place.ToLocal(event.position).x - TextX(place.rect);
  Focus();
  const std::size_t length = DecodeUtf8(m_Text).size();
  // The caret passes a character once the pointer is beyond its middle. With characters 10 wide, x
  // = 14 passes the first (5) but not the second (15), so the caret lands at 1.
  m_Caret = 0;
  while (m_Caret < length && (CaretX(m_Caret) + CaretX(m_Caret + 1)) / 2 < x) ++m_Caret;
}

void UiTextField::Update() {
  if (!m_Focused) return;
  for (const Keystroke& stroke : Input::Keystrokes()) {
    // Checked again for each stroke, since Enter, Escape or a listener may have ended the edit.
    if (m_Focused) Apply(stroke);
  }
  const bool pressed_elsewhere = Input::PointerDown() && m_TouchedFrame != Time::Frame() &&
                                 !UiPlace::Of(Object()).Contains(Input::PointerPosition());
  if (pressed_elsewhere || !IsInteractable() || !EventSystem::Current()) EndEdit();
}

void UiTextField::OnDisable() {
  UiControl::OnDisable();
  // Drops the focus without telling the end-of-edit listeners.
  if (m_Focused) DropFocus();
}

void UiTextField::Apply(const Keystroke& stroke) {
  if (stroke.alt) return;  // the window's, such as Alt+Enter
  std::u32string text = DecodeUtf8(m_Text);
  m_Caret = std::min(m_Caret, text.size());
  m_TouchedFrame = Time::Frame();
  switch (stroke.key) {
    case Key::Text:
      for (const char32_t character : DecodeUtf8(stroke.text)) {
        // Checked per character, so a longer input fills what room is left: with a limit of 5,
        // "abc" accepts two more.
        if (m_Limit <= 0 || std::ssize(text) < m_Limit) text.insert(m_Caret++, 1, character);
      }
      break;
    case Key::Backspace:
      if (m_Caret > 0) text.erase(--m_Caret, 1);
      break;
    case Key::Delete:
      // At the end of the text this erases nothing; an index beyond it would throw, which the
      // clamp above rules out.
      text.erase(m_Caret, 1);
      break;
    case Key::Left:
      if (m_Caret > 0) --m_Caret;
      break;
    case Key::Right:
      if (m_Caret < text.size()) ++m_Caret;
      break;
    case Key::Home:
      m_Caret = 0;
      break;
    case Key::End:
      m_Caret = text.size();
      break;
    case Key::Enter:
      // End-of-edit listeners are told before the submit event.
      EndEdit();
      m_OnSubmit();
      return;
    case Key::Escape:
      EndEdit();
      return;
    case Key::F11:
    case Key::R:  // it also types its letter
      return;
  }
  // Caret moves pass through here too, but the text is equal then, so no listener is called.
  SetText(EncodeUtf8(text));
}

void UiTextField::DropFocus() {
  m_Focused = false;
  Input::SetTextEntryActive(false);
}

float UiTextField::CaretX(std::size_t characters) const {
  // Measures the laid out prefix rather than adding up single characters, and takes the right edge
  // of its last glyph.
  const TextLayout layout = Layout(EncodeUtf8(DecodeUtf8(m_Text).substr(0, characters)));
  if (layout.Glyphs().empty()) return 0;
  return layout.Glyphs().back().position.x + layout.Glyphs().back().advance;
}

float UiTextField::TextX(const Rect& rect) const {
  // How far the caret lies beyond the visible width: in a field of 200 with margins of 10, a caret
  // at 230 shifts the text left by 50. Without focus, the text shows from its start.
  const float hidden = m_Focused ? CaretX(m_Caret) - (rect.Size().x - 2 * m_Margin) : 0;
  return rect.min.x + m_Margin - std::max(hidden, 0.0f);
}

}  // namespace engine
