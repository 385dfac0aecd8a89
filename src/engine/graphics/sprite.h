// A sprite is a picture with a size in world units: an SVG, PNG or JPEG image, or a Shape.
// Vector pictures are rasterised for the size at which they appear, so edges stay smooth.
// An SVG is paths and basic shapes, with gradients, opacity and transforms; no text or clipping.
//
// In data:  "art/ball.svg"                    64 pixels a unit, pivot in the middle
//           "art/system.json#tapscreen.png"   one sprite of a sheet
//           {"image": "art/panel.svg", "size": [4, 2], "pivot": [0.5, 0], "border": [8, 8, 8, 8]}
//           {"circle": 0.5, "style": "outline"}   any Shape, in white, to be tinted
// "size" is in units. "border" is left, bottom, right and top in the image's pixels (64 a unit for
// a shape): the part that keeps its size when the sprite is stretched. A box's corners always do.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/assets.h"
#include "engine/scene/shape.h"

inline namespace engine {

class Artwork;
class Picture;

class Sprite {
 public:
  static constexpr float PIXELS_PER_UNIT = 64;

  // How a shape is painted.
  enum class Style {
    Fill,
    Outline,
    Dashed,   // a dashed outline around a faint fill
    Hatched,  // an outline around diagonal stripes
  };
  friend EnumNames NamesOf(Style) {
    return {{"fill", 0}, {"outline", 1}, {"dashed", 2}, {"hatched", 3}};
  }

  // Widths in units.
  struct Border {
    Vec2 min;  // left and bottom
    Vec2 max;  // right and top
  };

  // All throw DataError.
  static Asset<Sprite> Load(const std::string& path);
  static Asset<Sprite> FromJson(const Json& value, FieldReader& reader);
  // From the bytes of an image file. A picture of absurd size is refused before it is decoded.
  static Asset<Sprite> Decode(std::string_view bytes, std::string name,
                              float pixels_per_unit = PIXELS_PER_UNIT);
  static Asset<Sprite> FromShape(const Shape& shape, Style style = Style::Fill);
  static Asset<Sprite> FromPicture(Picture picture, std::string name = {},
                                   float pixels_per_unit = PIXELS_PER_UNIT);

  Sprite(std::string name, std::shared_ptr<const Artwork> artwork, Rect bounds, Border border = {});

  // Its name in its sheet, or its file's name.
  const std::string& Name() const { return m_Name; }
  // In units, around the pivot.
  Rect Bounds() const { return m_Bounds; }
  Vec2 PixelSize() const;
  const Border& GetBorder() const { return m_Border; }
  const Artwork& GetArtwork() const { return *m_Artwork; }

 private:
  friend class SpriteSheet;

  std::string m_Name;
  std::shared_ptr<const Artwork> m_Artwork;
  Rect m_Bounds;
  Border m_Border;
};

// Named sprites: {"format": 1, "sprites": {"tapscreen.png": "art/tap.svg", ...}}
class SpriteSheet {
 public:
  static Asset<SpriteSheet> Load(const std::string& path);

  const std::vector<Asset<Sprite>>& Sprites() const { return m_Sprites; }  // in the file's order
  Asset<Sprite> Find(std::string_view name) const;  // null when there is none

 private:
  std::vector<Asset<Sprite>> m_Sprites;
};

}  // namespace engine
