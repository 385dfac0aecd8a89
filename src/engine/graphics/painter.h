// What a Renderer draws with. Every call is in the current transform's coordinates, y up, and
// paints over what came before. Edges come out smooth at any resolution, and consecutive calls
// with one picture reach the graphics card as one.
#pragma once

#include <span>
#include <vector>

#include "engine/base/math.h"

inline namespace engine {

class Sprite;
class TextLayout;
struct DrawList;

struct Vertex {
  Vec2 position;
  Vec2 uv;  // across the sprite, from (0, 0) at its bottom left to (1, 1); it repeats beyond
  Color color;
};

// The smallest upright rectangle around the points; empty at the origin for none.
Rect BoundsOf(std::span<const Vec2> points);

class Painter {
 public:
  // `view` takes the painter's space to the list's pixels; `clip` is in those.
  Painter(DrawList& list, const Affine& view, const Rect& clip);

  // From the caller's coordinates to the renderer's space (see Renderer::Space).
  const Affine& Transform() const { return m_Transform; }
  void SetTransform(const Affine& transform);

  // Until the matching pop, nothing shows outside the upright rectangle around `area`, nor outside
  // the clips pushed before.
  void PushClip(const Rect& area);
  void PopClip();

  void FillRect(const Rect& area, Color color);
  // At its own size, around its pivot.
  void DrawSprite(const Sprite& sprite, Color color);
  // Stretched over `area`. Its border is not stretched: one sprite unit of it measures
  // `border_scale` (so Sprite::PIXELS_PER_UNIT where the coordinates are pixels).
  void DrawSprite(const Sprite& sprite, const Rect& area, Color color, float border_scale = 1);
  // The trace that a round sprite leaves along the points, painted once and not dot over dot.
  void DrawTrace(const Sprite& sprite, std::span<const Vec2> points, float diameter, Color color);
  // Three indices for each triangle, in either winding. With no sprite, in plain colour.
  void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                     const Sprite* sprite = nullptr);
  // A band through the points, whose width and colour change evenly along it. A sprite is
  // stretched over it, its left at the first point.
  struct LineEnd {
    float width = 0;
    Color color;
  };
  void DrawLine(std::span<const Vec2> points, LineEnd start, LineEnd end,
                const Sprite* sprite = nullptr);
  // With the bottom left of its box at `corner`. A colour tag keeps the alpha of `color`.
  void DrawText(const TextLayout& text, Vec2 corner, Color color);

 private:
  void PushPixelClip(const Rect& pixels);
  Vec2 PixelScale() const;
  bool Shows(const Rect& area) const;

  DrawList& m_List;
  Affine m_View;
  Affine m_Transform;
  Affine m_ToPixels;
  std::vector<Rect> m_Clips;  // in pixels; never empty
};

}  // namespace engine
