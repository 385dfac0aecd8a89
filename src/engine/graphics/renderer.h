// Components that draw their object. Higher sorting orders are drawn in front; among equals, the
// smaller z, then the later in the hierarchy.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/painter.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text_layout.h"
#include "engine/scene/component.h"

inline namespace engine {

// A new kind overrides Paint and LocalBounds. It is drawn while it is running.
class Renderer : public Component {
 public:
  enum class Space {
    World,    // in units, by every camera that sees the object's layer
    Screen,   // in screen pixels, sorted among the world's renderers by the same cameras
    Overlay,  // in screen pixels, once, above all cameras
  };

  // Where it shows, with respect to the scene's SpriteMasks.
  enum class Masking { None, Inside, Outside };
  friend EnumNames NamesOf(Masking) { return {{"none", 0}, {"inside", 1}, {"outside", 2}}; }

  // "color", "materialColor", "order", "masking"
  static void Describe(Fields<Renderer>& fields);

  Color GetColor() const { return m_Color; }
  void SetColor(Color color) { m_Color = color; }
  // A second factor on the colour, for code that tints a renderer without knowing its kind.
  Color MaterialColor() const { return m_MaterialColor; }
  void SetMaterialColor(Color color) { m_MaterialColor = color; }
  int SortingOrder() const { return m_SortingOrder; }
  void SetSortingOrder(int order) { m_SortingOrder = order; }
  Masking GetMasking() const { return m_Masking; }
  void SetMasking(Masking masking) { m_Masking = masking; }

  // In world space; up to date right after any change.
  Rect Bounds() const;
  // Whether it is running and its bounds reach into the view of a camera that sees its layer.
  bool IsVisible() const;

  virtual Space DrawSpace() const { return Space::World; }
  // The painter's transform starts as PaintTransform() in the world, and as the identity on the
  // screen. Painting happens only when someone looks, so it must change nothing in the game.
  virtual void Paint(Painter& painter) const = 0;
  virtual Affine PaintTransform() const { return Object().ToWorld(); }

 protected:
  virtual Rect LocalBounds() const { return {}; }
  // The colour to paint with.
  Color Tint() const { return m_Color * m_MaterialColor; }

 private:
  Color m_Color;
  Color m_MaterialColor;
  int m_SortingOrder = 0;
  Masking m_Masking = Masking::None;
};

class SpriteRenderer : public Renderer {
 public:
  // "sprite", "flipX", "flipY", "size", "joined"
  static void Describe(Fields<SpriteRenderer>& fields);

  const Asset<Sprite>& GetSprite() const { return m_Sprite; }
  void SetSprite(Asset<Sprite> sprite) { m_Sprite = std::move(sprite); }
  void SetFlip(bool x, bool y);
  // Stretches the sprite to this size in units, keeping its border as it is.
  void SetSize(Vec2 size) { m_Size = size; }
  // For round dots with the pivot in the middle. Joined siblings of one size and colour that follow
  // each other and overlap are drawn as one smooth line.
  bool IsJoined() const { return m_Joined; }
  void SetJoined(bool joined) { m_Joined = joined; }

  void Paint(Painter& painter) const override;
  // Whether this dot goes on with the line that `previous` is in.
  bool Continues(const SpriteRenderer& previous) const;
  // Paints such a line, through these points of the world, in place of its dots.
  void PaintRow(Painter& painter, std::span<const Vec2> centers) const;
  Affine PaintTransform() const override;

 private:
  Rect LocalBounds() const override;
  float Diameter() const;

  Asset<Sprite> m_Sprite;
  bool m_FlipX = false;
  bool m_FlipY = false;
  bool m_Joined = false;
  std::optional<Vec2> m_Size;
};

// Shows nothing itself: its sprite is the area that Renderer::Masking refers to.
class SpriteMask : public Component {
 public:
  // "sprite"
  static void Describe(Fields<SpriteMask>& fields);

  const Asset<Sprite>& GetSprite() const { return m_Sprite; }
  void SetSprite(Asset<Sprite> sprite) { m_Sprite = std::move(sprite); }

 private:
  Asset<Sprite> m_Sprite;
};

// Japanese and Latin text in the world.
class TextRenderer : public Renderer {
 public:
  using Align = TextAlign;

  // "text", "size" (the em, in units), "weight", "align", "anchor" (the point of the text's box
  // that sits on the object, from [0, 0] bottom left to [1, 1]), "wrap" (a width), "lineSpacing",
  // "rich" (obeys the tags of TextStyle) and "sizeTagUnit" (the units of 1 in a size tag)
  static void Describe(Fields<TextRenderer>& fields);

  const std::string& GetText() const { return m_Text; }
  void SetText(std::string text);
  float Size() const { return m_Size; }
  void SetSize(float units);
  // Of the lines within the text's box.
  Align Alignment() const { return m_Align; }
  void SetAlignment(Align align);
  void SetAnchor(Vec2 anchor) { m_Anchor = anchor; }
  void SetLineSpacing(float factor);

  void Paint(Painter& painter) const override;

 private:
  void OnFieldsChanged() override { m_Layout.reset(); }
  Rect LocalBounds() const override;
  const TextLayout& Layout() const;

  std::string m_Text;
  float m_Size = 0.5f;
  FontWeight m_Weight = FontWeight::Regular;
  Align m_Align = Align::Center;
  Vec2 m_Anchor{0.5f, 0.5f};
  float m_Wrap = 0;
  float m_LineSpacing = 1;
  bool m_Rich = false;
  float m_SizeTagUnit = 1;
  mutable std::optional<TextLayout> m_Layout;
};

// A band through points: a rope, a cord, a trail.
class LineRenderer : public Renderer {
 public:
  // "points", "local" (the points are the object's, not the world's), "width", "endWidth",
  // "endColor" (both as at the start unless given), "sprite" (stretched along the line)
  static void Describe(Fields<LineRenderer>& fields);

  const std::vector<Vec2>& Points() const { return m_Points; }
  void SetPoints(std::vector<Vec2> points) { m_Points = std::move(points); }
  // Adds points at the origin as needed.
  void SetPoint(int index, Vec2 point);
  float Width() const { return m_Width; }
  void SetWidth(float width) { SetWidths(width, width); }
  void SetWidths(float start, float end);
  // GetColor is the colour at the start. SetColor colours both ends unless they differ.
  Color EndColor() const { return m_EndColor.value_or(GetColor()); }
  void SetColors(Color start, Color end);
  void SetSprite(Asset<Sprite> sprite) { m_Sprite = std::move(sprite); }

  void Paint(Painter& painter) const override;
  Affine PaintTransform() const override;

 private:
  Rect LocalBounds() const override;

  std::vector<Vec2> m_Points;
  bool m_Local = false;
  float m_Width = 0.05f;
  std::optional<float> m_EndWidth;
  std::optional<Color> m_EndColor;
  Asset<Sprite> m_Sprite;
};

// Triangles in the object's space, plain or covered with a sprite: water, a soft body, a backdrop.
class MeshRenderer : public Renderer {
 public:
  // "vertices", "uvs" (see Vertex), "colors", "triangles" (three indices each; with none, a fan
  // from the first vertex), "sprite", "textureOffset"
  static void Describe(Fields<MeshRenderer>& fields);

  void SetMesh(std::span<const Vertex> vertices, std::vector<int> triangles);
  const std::vector<Vec2>& Positions() const { return m_Positions; }
  // Moves the vertices and keeps the rest.
  void SetPositions(std::vector<Vec2> positions) { m_Positions = std::move(positions); }
  const Asset<Sprite>& GetSprite() const { return m_Sprite; }
  void SetSprite(Asset<Sprite> sprite) { m_Sprite = std::move(sprite); }
  // Added to every uv, which scrolls the sprite.
  Vec2 TextureOffset() const { return m_TextureOffset; }
  void SetTextureOffset(Vec2 offset) { m_TextureOffset = offset; }

  void Paint(Painter& painter) const override;

 private:
  Rect LocalBounds() const override;

  std::vector<Vec2> m_Positions;
  std::vector<Vec2> m_Uvs;
  std::vector<Color> m_Colors;
  std::vector<int> m_Triangles;
  Asset<Sprite> m_Sprite;
  Vec2 m_TextureOffset;
};

}  // namespace engine
