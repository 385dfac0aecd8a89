/*
 * Draws the visible parts of widgets: images, rounded panels and text. Colors are multiplied by
 * the inherited tint at paint time, so fading a group needs no change to the graphics in it. A
 * label caches its last text layout, which PrepareLayout and Paint share through LayoutIn.
 */
#include "engine/ui/graphic.h"

#include "engine/graphics/painter.h"
#include "engine/scene/fields.h"

inline namespace engine {
namespace {

constexpr Color LIP_SHADE{0.6f, 0.6f, 0.6f, 1};

// One picture serves every radius: its corners, half a unit each, are its border.
struct RoundedPicture {
  Asset<Sprite> sprite =
      Sprite::FromShape({.kind = Shape::Kind::Box, .radius = 0.5f, .size = {1.25f, 1.25f}});
};

// Tries sizes 5% apart until the text fits or the size has dropped to 40% or less. Size 40 goes
// 38, 36.1 and so on, and ends at about 15.9 at the latest; text that is still too big then
// overflows.
TextLayout ShrinkToFit(std::string_view text, TextStyle style, Vec2 room) {
  constexpr float STEP = 0.95f;
  const float smallest = style.size * 0.4f;
  while (true) {
    TextLayout layout(text, style);
    // The leading above the first line and below the last may stick out.
    const float leading = style.size * (TextLayout::LINE_HEIGHT - 1);
    const bool fits = layout.Size().x <= room.x + 0.5f && layout.Size().y - leading <= room.y;
    if (fits || style.size <= smallest) return layout;
    style.size *= STEP;
  }
}

}  // namespace

void PaintRounded(Painter& painter, const Rect& area, float radius, Color color) {
  const float shorter_side = std::min(area.Size().x, area.Size().y);
  if (shorter_side <= 0 || color.a <= 0) return;
  if (radius <= 0) {
    painter.FillRect(area, color);
    return;
  }
  const Sprite& sprite = *World::State<RoundedPicture>().sprite;
  // A corner is half a unit, so a radius of 16 needs 32 pixels per unit. The cap keeps opposite
  // corners from overlapping: on a 200x64 area a radius of 50 is drawn as 32, which gives round
  // ends.
  painter.DrawSprite(sprite, area, color, std::min(2 * radius, shorter_side));
}

void UiGraphic::Describe(Fields<UiGraphic>& fields) {
  fields("color", &UiGraphic::m_Color);
  fields("blocks", &UiGraphic::m_Blocks);
}

void UiImage::Describe(Fields<UiImage>& fields) {
  fields.Base<UiGraphic>();
  fields("sprite", &UiImage::m_Sprite);
  fields("keepAspect", &UiImage::m_KeepAspect);
  fields("fill", &UiImage::m_Fill);
  fields("fillUp", &UiImage::m_FillUp);
  fields("round", &UiImage::m_Round);
  fields("lip", &UiImage::m_Lip);
  fields("outline", &UiImage::m_Outline);
  fields("outlineColor", &UiImage::m_OutlineColor);
}

void UiImage::Paint(Painter& painter, const UiContext& context) const {
  if (m_Fill <= 0) return;
  const Rect area = Area(context.place.rect);
  const bool partial = m_Fill < 1;
  if (partial) {
    // The image is cut, not squeezed: at a fill of 0.25, a 200 wide area shows its left 50 pixels
    // at full scale.
    const Vec2 share = m_FillUp ? Vec2(1, m_Fill) : Vec2(m_Fill, 1);
    painter.PushClip({area.min, area.min + area.Size() * share});
  }
  if (m_Sprite) {
    painter.DrawSprite(*m_Sprite, area, GetColor() * context.tint, Sprite::PIXELS_PER_UNIT);
  } else {
    PaintPanel(painter, area, context.tint);
  }
  if (partial) painter.PopClip();
}

Rect UiImage::Area(const Rect& rect) const {
  if (!m_Sprite || !m_KeepAspect) return rect;
  const Vec2 own = m_Sprite->Bounds().Size();
  // The smaller ratio wins, so the whole sprite stays inside: one of 2x1 units in a 200x64
  // rectangle becomes 128x64, centered.
  return Rect::Around(rect.Center(), own * std::min(rect.Size().x / own.x, rect.Size().y / own.y));
}

void UiImage::PaintPanel(Painter& painter, const Rect& area, Color tint) const {
  const Color color = GetColor() * tint;
  if (m_Lip > 0) {
    // It fades sooner than the face, through which it would show.
    const Color shade = (color * LIP_SHADE).WithAlpha(std::pow(color.a, 4.0f));
    PaintRounded(painter, {area.min - Vec2(0, m_Lip), area.max - Vec2(0, m_Lip)}, m_Round, shade);
  }
  // The outline is a full shape behind the face, not a ring, so a translucent face lets it show
  // through.
  if (m_Outline > 0) PaintRounded(painter, area, m_Round, m_OutlineColor * tint);
  // The radius shrinks with the inset to keep both curves parallel: a round of 16 with an outline
  // of 4 leaves 12 for the face.
  PaintRounded(painter, area.Grown(-m_Outline), m_Round - m_Outline, color);
}

void UiLabel::Describe(Fields<UiLabel>& fields) {
  fields.Base<UiGraphic>();
  fields("text", &UiLabel::m_Text);
  fields("size", &UiLabel::m_Size);
  fields("weight", &UiLabel::m_Weight);
  fields("lineSpacing", &UiLabel::m_LineSpacing);
  fields("rich", &UiLabel::m_Rich);
  fields("align", &UiLabel::m_Align);
  fields("wrap", &UiLabel::m_Wrap);
  fields("margin", &UiLabel::m_Margin);
  fields("fit", &UiLabel::m_Fit);
}

// Uses the label's present width for wrapping but never shrinks, and leaves the cached layout
// alone.
TextLayout UiLabel::Measure(std::string_view text) const {
  return {text, StyleFor(Inside(UiPlace::Of(Object()).rect).Size())};
}

void UiLabel::PrepareLayout() {
  if (m_Fit != Fit::Height && m_Fit != Fit::Width) return;
  const auto rect = GetComponent<UiRect>();
  if (!rect) return;
  const Vec2 size = rect->FullSize();
  // The margin is taken off to find the room for the text and added back to get the size of the
  // rectangle.
  const Vec2 wanted = LayoutIn(size - m_Margin * 2).Size() + m_Margin * 2;
  rect->SetFullSize(m_Fit == Fit::Height ? Vec2(size.x, wanted.y) : Vec2(wanted.x, size.y));
}

void UiLabel::Paint(Painter& painter, const UiContext& context) const {
  if (m_Text.empty()) return;
  const Rect room = Inside(context.place.rect);
  const TextLayout& layout = LayoutIn(room.Size());
  // The alignment is a share of the free space: text 120 wide in a room of 200 starts at 0, 40 or
  // 80 for 0, 0.5 and 1.
  const Vec2 corner = room.min + (room.Size() - layout.Size()) * m_Align.span.Center();
  painter.DrawText(layout, corner, GetColor() * context.tint);
}

TextStyle UiLabel::StyleFor(Vec2 room) const {
  const float x = m_Align.span.Center().x;
  TextStyle style{.size = m_Size,
                  .weight = m_Weight,
                  .align = TextAlign::Center,
                  .line_spacing = m_LineSpacing,
                  .rich = m_Rich};
  if (x != 0.5f) style.align = x < 0.5f ? TextAlign::Left : TextAlign::Right;
  // With Fit::Width the rectangle follows the text, so wrapping at its current width would keep it
  // from growing. A margin wider than the rectangle counts as no room.
  if (m_Wrap && m_Fit != Fit::Width) style.wrap = std::max(room.x, 0.0f);
  return style;
}

const TextLayout& UiLabel::LayoutIn(Vec2 room) const {
  Request request{m_Text, StyleFor(room)};
  // The limit is set only when shrinking, so for the other fits a change in height alone does not
  // cause a new layout.
  if (m_Fit == Fit::Shrink && room.x > 0 && room.y > 0) request.limit = room;
  // Text is laid out again only when the text, style or limit differs. The returned reference is
  // to the cache, which the next differing request overwrites.
  if (request != m_LaidOut) {
    m_Layout = request.limit ? ShrinkToFit(m_Text, request.style, room)
                             : TextLayout(m_Text, request.style);
    m_LaidOut = std::move(request);
  }
  return m_Layout;
}

}  // namespace engine
