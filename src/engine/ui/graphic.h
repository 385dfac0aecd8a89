// The two widgets that show something.
#pragma once

#include <string>

#include "engine/graphics/sprite.h"
#include "engine/graphics/text_layout.h"
#include "engine/ui/element.h"

inline namespace engine {

class UiGraphic : public UiElement {
 public:
  // "color", "blocks" (whether the pointer stops here: by default for images, not for labels)
  static void Describe(Fields<UiGraphic>& fields);

  Color GetColor() const { return m_Color; }
  void SetColor(Color color) { m_Color = color; }
  bool Blocks() const override { return m_Blocks; }
  void SetBlocks(bool blocks) { m_Blocks = blocks; }

 protected:
  explicit UiGraphic(bool blocks) : m_Blocks(blocks) {}

 private:
  Color m_Color;
  bool m_Blocks;
};

// A sprite stretched over the rectangle, all but its border; or, with no sprite, a plain panel.
class UiImage : public UiGraphic {
 public:
  UiImage() : UiGraphic(true) {}

  // "sprite", "keepAspect", "fill" (the share shown, from the left, or from the bottom with
  // "fillUp"); of a panel: "round" (the corners' radius), "lip" (a darker edge below, as under a
  // key), "outline" (its width) and "outlineColor"
  static void Describe(Fields<UiImage>& fields);

  const Asset<Sprite>& GetSprite() const { return m_Sprite; }
  void SetSprite(Asset<Sprite> sprite) { m_Sprite = std::move(sprite); }
  float Fill() const { return m_Fill; }
  void SetFill(float share) { m_Fill = share; }
  void SetRound(float radius) { m_Round = radius; }

  void Paint(Painter& painter, const UiContext& context) const override;

 private:
  Rect Area(const Rect& rect) const;
  void PaintPanel(Painter& painter, const Rect& area, Color tint) const;

  Asset<Sprite> m_Sprite;
  bool m_KeepAspect = false;
  float m_Fill = 1;
  bool m_FillUp = false;
  float m_Round = 0;
  float m_Lip = 0;
  float m_Outline = 0;
  Color m_OutlineColor;
};

// Paints a rectangle with rounded corners.
void PaintRounded(Painter& painter, const Rect& area, float radius, Color color);

class UiLabel : public UiGraphic {
 public:
  // What gives way when the text and the rectangle differ in size.
  enum class Fit { Shrink, Overflow, Height, Width };
  friend EnumNames NamesOf(Fit) {
    return {{"shrink", 0}, {"overflow", 1}, {"height", 2}, {"width", 3}};
  }

  UiLabel() : UiGraphic(false) {}

  // "text", "size" (the em; 26), "weight", "align" (an anchor point, see rect.h; "center"), "wrap"
  // (true), "lineSpacing", "rich" (see TextStyle), "margin" [x, y] (kept free on each side), "fit":
  // "shrink" (the default) makes the text smaller until it fits; "height" and "width" resize the
  // rectangle instead
  static void Describe(Fields<UiLabel>& fields);

  const std::string& GetText() const { return m_Text; }
  void SetText(std::string text) { m_Text = std::move(text); }
  float Size() const { return m_Size; }
  void SetSize(float size) { m_Size = size; }
  void SetAlign(Vec2 anchor) { m_Align.span = {anchor, anchor}; }
  void SetMargin(Vec2 margin) { m_Margin = margin; }

  // Any text as this label would break it, at full size.
  TextLayout Measure(std::string_view text) const;

  void PrepareLayout() override;
  void Paint(Painter& painter, const UiContext& context) const override;

 private:
  struct Request {
    std::string text;
    TextStyle style;
    std::optional<Vec2> limit;

    bool operator==(const Request&) const = default;
  };

  Rect Inside(const Rect& rect) const { return {rect.min + m_Margin, rect.max - m_Margin}; }
  TextStyle StyleFor(Vec2 room) const;
  const TextLayout& LayoutIn(Vec2 room) const;

  std::string m_Text;
  float m_Size = 26;
  FontWeight m_Weight = FontWeight::Regular;
  float m_LineSpacing = 1;
  bool m_Rich = false;
  UiAnchors m_Align;
  bool m_Wrap = true;
  Vec2 m_Margin;
  Fit m_Fit = Fit::Shrink;

  mutable Request m_LaidOut;
  mutable TextLayout m_Layout;
};

}  // namespace engine
