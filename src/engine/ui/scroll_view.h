#pragma once

#include "engine/ui/slider.h"

inline namespace engine {

// Moves its content, by its local position, within the rectangle of the content's parent. It does
// not clip: give that parent a UiClip. A subclass overrides the handlers and LateUpdate, and calls
// these versions.
class UiScrollView : public UiElement, public DragHandler, public WheelHandler {
 public:
  // What happens at the content's ends.
  enum class Movement { Unrestricted, Elastic, Clamped };
  friend EnumNames NamesOf(Movement) {
    return {{"unrestricted", 0}, {"elastic", 1}, {"clamped", 2}};
  }

  // "content", "horizontal", "vertical" (the default), "movement", "bar", "wheelStep" (pixels),
  // "deceleration" (the share of the speed left after a second; 0 for no coasting), "onChange"
  // (gets the normalised position: y, or x if the view is not vertical)
  static void Describe(Fields<UiScrollView>& fields);

  Ref<UiRect> Content() const { return m_Content; }
  void SetContent(Ref<UiRect> content) { m_Content = content; }
  void SetAxes(bool horizontal, bool vertical);
  void SetMovement(Movement movement) { m_Movement = movement; }

  // Of the content, in pixels a second.
  Vec2 Velocity() const { return m_Velocity; }
  void SetVelocity(Vec2 velocity) { m_Velocity = velocity; }
  bool IsDragging() const { return m_Dragging; }

  // (0, 1) shows the content's top left, (1, 0) its bottom right. Setting it stops the coasting.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);

  void FinishLayout() override;
  void OnPotentialDrag(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnWheel(const PointerEvent& event) override;

  // With the normalised position, in each frame in which the content has moved.
  Listeners<Vec2> OnChange;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  Vec2 Position() const;
  void MoveTo(Vec2 position);
  // The positions at which the content leaves no gap in the view.
  Rect Travel() const;
  // From the nearest position allowed.
  Vec2 Overshoot(Vec2 position) const;
  Vec2 Axes() const { return Vec2(m_Horizontal, m_Vertical); }
  UiPlace View() const;
  void Coast();
  void FollowBar(float value);

  Ref<UiRect> m_Content;
  bool m_Horizontal = false;
  bool m_Vertical = true;
  Movement m_Movement = Movement::Elastic;
  Ref<UiScrollBar> m_Bar;
  float m_WheelStep = 64;
  float m_Deceleration = 0.1f;
  SceneEvent m_OnChange;

  Vec2 m_Velocity;
  bool m_Dragging = false;
  Vec2 m_Grip;  // from the pointer to the content
  Vec2 m_LastPosition;
};

}  // namespace engine
