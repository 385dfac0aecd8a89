// Components that draw their object. Higher sorting orders are drawn in front; among equals, the
// smaller z, then the later in the hierarchy.
#pragma once

#include <string>

#include "engine/graphics/sprite.h"
#include "engine/scene/component.h"

inline namespace engine {

class Renderer : public Component {
 public:
  // "color", "order"
  static void Describe(Fields<Renderer>& fields);

  Color GetColor() const;
  void SetColor(Color color);
  // A second factor on the colour, for code that tints a renderer without knowing its kind.
  Color MaterialColor() const;
  void SetMaterialColor(Color color);
  int SortingOrder() const;
  void SetSortingOrder(int order);

  // In world space; up to date right after any change.
  Rect Bounds() const;
};

class SpriteRenderer : public Renderer {
 public:
  // "sprite", "flipX", "flipY", "size"
  static void Describe(Fields<SpriteRenderer>& fields);

  const Asset<Sprite>& GetSprite() const;
  void SetSprite(Asset<Sprite> sprite);
  void SetFlip(bool x, bool y);
  // Stretches the sprite to this size in units, keeping its border as it is.
  void SetSize(Vec2 size);
};

// Japanese and Latin text in the world.
class TextRenderer : public Renderer {
 public:
  enum class Align { Left, Center, Right };

  // "text", "size" (the em, in units), "weight", "align", "anchor" (the point of the text's box
  // that sits on the object, from [0, 0] bottom left to [1, 1]), "wrap" (a width), "lineSpacing"
  static void Describe(Fields<TextRenderer>& fields);

  const std::string& GetText() const;
  void SetText(std::string text);
  float Size() const;
  void SetSize(float units);
  // Of the lines within the text's box.
  Align Alignment() const;
  void SetAlignment(Align align);
};

}  // namespace engine
