#pragma once

#include "engine/ui/element.h"

inline namespace engine {

// Places the active children that have a UiRect in a row, a column or a grid, from the top left.
// It takes over their anchors and positions, and needs a UiRect of its own only to "fit".
class UiLayout : public UiElement {
 public:
  enum class Kind { Row, Column, Grid };
  friend EnumNames NamesOf(Kind) { return {{"row", 0}, {"column", 1}, {"grid", 2}}; }

  // "kind", "spacing", "padding" [left, bottom, right, top], "align" (an anchor point: where the
  // children go in what room is left; "center" unless given), "columns" (of a grid; as many as fit
  // unless given), "stretch" (children span a row's height or a column's width), "fit" (the
  // rectangle grows and shrinks with the children: a row in width, the others in height)
  static void Describe(Fields<UiLayout>& fields);

  void PrepareLayout() override;
  void FinishLayout() override;

 private:
  std::vector<Ref<UiRect>> Items() const;
  Rect Room() const;
  // The items' cells, in a space whose top left is the origin.
  std::vector<Rect> Cells(const std::vector<Ref<UiRect>>& items) const;
  void Fit(Vec2 content_size);

  Kind m_Kind = Kind::Column;
  float m_Spacing = 0;
  Rect m_Padding;
  UiAnchors m_Align;
  int m_Columns = 0;
  bool m_Stretch = false;
  bool m_Fit = false;
};

}  // namespace engine
