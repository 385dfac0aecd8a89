// What a sprite shows, apart from how large it is in the world. An artwork makes a texture for the
// size at which it appears; the world keeps the recent ones, within a bound on memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/sprite.h"

inline namespace engine {

struct Raster {
  Texture texture;  // null when the artwork is plain white
  Vec2 extent;      // the texels that the artwork spans, from the margin's inner corner
  int margin = 0;   // clear texels on each side
};

class Artwork {
 public:
  static constexpr std::size_t CACHE_BYTES = 160 << 20;

  static std::shared_ptr<const Artwork> FromPicture(Picture picture);
  // Both throw DataError, naming `origin`. A PNG or JPEG is held as it is until it is shown.
  static std::shared_ptr<const Artwork> FromEncoded(std::string_view bytes,
                                                    const std::string& origin);
  static std::shared_ptr<const Artwork> FromSvg(std::string_view text, const std::string& origin);
  // It spans shape.Bounds().
  static std::shared_ptr<const Artwork> FromShape(const Shape& shape, Sprite::Style style);

  virtual ~Artwork() = default;

  // In pixels.
  Vec2 NaturalSize() const { return m_NaturalSize; }
  // For showing the whole artwork over this many pixels.
  Raster RasterFor(Vec2 pixels) const;

  // What the current world's cache holds.
  static std::size_t CachedBytes();

 protected:
  static constexpr int MARGIN = 1;

  // Artworks with equal `content` share their textures.
  Artwork(std::string_view content, Vec2 natural_size);

  // The texels for one side of a vector picture: somewhat more than its pixels, so that it stays
  // sharp at any offset and angle, and in coarse steps, so that a zoom reuses textures.
  static float TexelsFor(float pixels, float oversampling);
  static float OversamplingFor(Vec2 pixels);

 private:
  virtual Vec2 ExtentFor(Vec2 pixels) const = 0;
  virtual Raster Render(Vec2 extent) const = 0;

  std::size_t m_ContentHash;
  Vec2 m_NaturalSize;
};

// The SVG at the size that it declares, as a file of pictures would hold it. It needs no world, so
// a server's thread may draw one. Throws DataError, naming `origin`.
Picture DrawSvg(std::string_view text, const std::string& origin);

// The line of the styles that have one, in units. It lies inside the shape.
constexpr float OUTLINE_WIDTH = 0.05f;

}  // namespace engine
