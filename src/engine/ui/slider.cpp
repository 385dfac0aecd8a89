/*
 * Maps a number to a stretch of track and back. PrepareLayout turns the value into anchors for the
 * fill and the handle; a press or drag turns the pointer's place into a value, which SetValue
 * clamps and reports. The handle's span shortens its path, so both directions work with the
 * remaining 1 - m_HandleSpan of the track.
 */
#include "engine/ui/slider.h"

#include "engine/scene/fields.h"

inline namespace engine {

void UiSlider::Describe(Fields<UiSlider>& fields) {
  fields.Base<UiControl>();
  fields("value", &UiSlider::m_Value);
  fields("min", &UiSlider::m_Min);
  fields("max", &UiSlider::m_Max);
  fields("whole", &UiSlider::m_Whole);
  fields("vertical", &UiSlider::m_Vertical);
  fields("fill", &UiSlider::m_Fill);
  fields("handle", &UiSlider::m_Handle);
  fields("onChange", &UiSlider::m_OnChange);
}

void UiSlider::SetValue(float value) {
  const float before = m_Value;
  SetValueSilently(value);
  if (m_Value == before) return;
  m_OnChange(m_Value);
  OnChange(m_Value);
}

void UiSlider::SetValueSilently(float value) {
  // The range has the last word: rounding 2.6 to 3 under a maximum of 2.5 stores 2.5. If the ends
  // are reversed, m_Min wins.
  m_Value = std::max(m_Min, std::min(m_Whole ? std::round(value) : value, m_Max));
}

void UiSlider::SetRange(float min, float max) {
  m_Min = min;
  m_Max = max;
  SetValue(m_Value);
}

void UiSlider::PrepareLayout() {
  const float start = Fraction() * (1 - m_HandleSpan);
  if (m_Fill) Span(*m_Fill, 0, Fraction());
  if (m_Handle) Span(*m_Handle, start, start + m_HandleSpan);
}

void UiSlider::OnPointerDown(const PointerEvent& event) {
  UiControl::OnPointerDown(event);
  // A press on the handle keeps its grip, so the value does not jump: with span 0.2 and value 0.5,
  // the handle covers 0.4 to 0.6, and a press at 0.45 grips it at 0.25. A press elsewhere centres
  // the handle on the pointer.
  const float into_handle = FractionAt(event.position) - Fraction() * (1 - m_HandleSpan);
  const bool on_handle = into_handle > 0 && into_handle < m_HandleSpan;
  m_Grip = on_handle ? into_handle / m_HandleSpan : 0.5f;
  OnDrag(event);
}

void UiSlider::OnDrag(const PointerEvent& event) {
  // A handle as long as the track has no path, and would divide by zero below.
  if (!IsInteractable() || m_HandleSpan == 1) return;
  const float start = FractionAt(event.position) - m_Grip * m_HandleSpan;
  SetValue(Lerp(m_Min, m_Max, start / (1 - m_HandleSpan)));
}

float UiSlider::Fraction() const {
  return m_Max > m_Min ? Clamp01((m_Value - m_Min) / (m_Max - m_Min)) : 0;
}

float UiSlider::FractionAt(Vec2 screen_point) const {
  const UiPlace place = UiPlace::Of(Object());
  const Vec2 axis = m_Vertical ? Vec2(0, 1) : Vec2(1, 0);
  const float length = Dot(place.rect.Size(), axis);
  return length > 0 ? Dot(place.ToLocal(screen_point) - place.rect.min, axis) / length : 0;
}

void UiSlider::Span(UiRect& part, float from, float to) const {
  Rect anchors = part.Anchors();
  (m_Vertical ? anchors.min.y : anchors.min.x) = from;
  (m_Vertical ? anchors.max.y : anchors.max.x) = to;
  part.SetAnchors(anchors);
  // By default the pivot would follow the anchors' middle and shift the part sideways as it moves.
  part.SetPivot({0.5f, 0.5f});
}

void UiScrollBar::SetVisibleShare(float fraction) {
  constexpr float SMALLEST_HANDLE = 0.08f;
  m_Needed = fraction < 1;
  SetHandleSpan(std::max(fraction, SMALLEST_HANDLE));
}

void UiScrollBar::Affect(UiContext& context) const {
  // The base goes first, so that it cannot undo the hiding below.
  UiSlider::Affect(context);
  if (m_Needed) return;
  context.tint.a = 0;
  context.takes_pointer = false;
}

}  // namespace engine
