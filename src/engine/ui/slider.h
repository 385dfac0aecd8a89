// Controls that hold a number. Each lays its parts out by their anchors, along its own rectangle.
#pragma once

#include "engine/ui/button.h"

inline namespace engine {

// The value rises to the right, or upwards. Without a handle and not interactable, it is a gauge.
class UiSlider : public UiControl, public DragHandler {
 public:
  // "value", "min", "max", "whole", "vertical", "fill", "handle", "onChange"
  static void Describe(Fields<UiSlider>& fields);

  float Value() const { return m_Value; }
  // Clamps, and tells the listeners if this changes anything.
  void SetValue(float value);
  void SetValueSilently(float value);
  void SetRange(float min, float max);

  void PrepareLayout() override;
  void OnPointerDown(const PointerEvent& event) override;
  float DragThreshold() const override { return 0; }
  void OnDrag(const PointerEvent& event) override;

  Listeners<float> OnChange;

 protected:
  bool IsVertical() const { return m_Vertical; }
  // How much of the track the handle spans.
  void SetHandleSpan(float fraction) { m_HandleSpan = Clamp01(fraction); }

 private:
  float Fraction() const;
  float FractionAt(Vec2 screen_point) const;
  void Span(UiRect& part, float from, float to) const;

  float m_Value = 0;
  float m_Min = 0;
  float m_Max = 1;
  bool m_Whole = false;
  bool m_Vertical = false;
  Ref<UiRect> m_Fill;
  Ref<UiRect> m_Handle;
  SceneEvent m_OnChange;

  float m_HandleSpan = 0;
  float m_Grip = 0.5f;  // where the pointer holds the handle, in fractions of it
};

// A scroll view's slider, from 0 to 1; in a vertical one, 1 is the top.
class UiScrollBar : public UiSlider {
 public:
  using UiSlider::IsVertical;

  // The bar hides while all is in view.
  void SetVisibleShare(float fraction);

  void Affect(UiContext& context) const override;

 private:
  bool m_Needed = true;
};

}  // namespace engine
