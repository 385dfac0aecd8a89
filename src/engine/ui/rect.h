// Where things are on a canvas. Lengths are pixels of the reference screen, y up.
//
// A UiRect hangs on anchors in its parent's rectangle. The object's local position is the offset of
// the pivot from the anchors, and its angle and scale act around the pivot; so code and animations
// move a widget as they move anything else. An object without a UiRect fills its parent.
//
//   "rect": [200, 64]                                     that size, in the parent's middle
//   "rect": {"anchor": "topLeft", "size": [64, 64]}, "position": [16, -16]
//   "rect": {"anchor": "topEdge", "size": [-32, 80]}      as wide as the parent, less 32
//
// "anchor" is a point [x, y] or a span [left, bottom, right, top] in fractions of the parent, or
//   a point   "center", "left", "right", "top", "bottom", "topLeft", "topRight", "bottomLeft",
//             "bottomRight"
//   a span    "fill", "topEdge", "bottomEdge", "leftEdge", "rightEdge", "row", "column"
// "size" is added to the span. "pivot", in fractions of the rectangle, is by default the anchors'
// middle, so a widget anchored to a corner lies inside that corner.
#pragma once

#include <optional>

#include "engine/scene/component.h"

inline namespace engine {

struct UiAnchors {
  Rect span{{0.5f, 0.5f}, {0.5f, 0.5f}};
};

template <>
struct FieldCodec<UiAnchors> {
  static void Read(UiAnchors& field, const Json& value, FieldReader& reader);
};

class UiRect : public Component {
 public:
  // "anchor", "pivot", "size"
  static void Describe(Fields<UiRect>& fields);

  Rect Anchors() const { return m_Anchors.span; }
  void SetAnchors(Rect span) { m_Anchors.span = span; }
  Vec2 Pivot() const { return m_Pivot.value_or(Anchors().Center()); }
  void SetPivot(Vec2 pivot) { m_Pivot = pivot; }
  // What is added to the anchors' span.
  Vec2 Size() const { return m_Size; }
  void SetSize(Vec2 size) { m_Size = size; }

  // With the span.
  Vec2 FullSize() const;
  void SetFullSize(Vec2 size);

 private:
  UiAnchors m_Anchors;
  std::optional<Vec2> m_Pivot;
  Vec2 m_Size;
};

struct UiPlace {
  // Worked out afresh, so it is right after any change but those that layouts have yet to make.
  static UiPlace Of(const SceneObject& object);
  UiPlace Child(const SceneObject& child) const;

  Rect OnScreen() const { return to_screen.Bounds(rect); }
  Vec2 ToLocal(Vec2 screen_point) const { return to_screen.Inverse().Point(screen_point); }
  bool Contains(Vec2 screen_point) const;

  Rect rect;  // around the pivot
  Affine to_screen;
};

// In screen pixels; none for an object that is on no canvas.
std::optional<Rect> ScreenRectOf(const SceneObject& object);

}  // namespace engine
