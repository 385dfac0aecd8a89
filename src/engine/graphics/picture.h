// A picture in memory: 8-bit red, green, blue and alpha (not premultiplied), rows from the top.
// It is a plain value that knows no world, so a worker thread may encode or decode one.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

inline namespace engine {

struct Pixel {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  static Pixel From(Color color);

  bool operator==(const Pixel&) const = default;
};

class Picture {
 public:
  static constexpr int MAX_SIDE = 8192;

  Picture() = default;
  // Throws UsageError for a side that is negative or beyond MAX_SIDE.
  Picture(int width, int height, Color fill = Color::Clear());

  // From a PNG or JPEG file's bytes. Throws DataError, naming `origin`; a picture with a side
  // beyond `max_side` is refused before it is decoded.
  static Picture Decode(std::string_view bytes, std::string_view origin, int max_side = MAX_SIDE);

  // The bytes of a file. Both throw UsageError for an empty picture.
  std::string EncodePng() const;
  std::string EncodeJpeg(int quality = 90) const;  // without alpha

  int Width() const { return m_Width; }
  int Height() const { return m_Height; }
  bool Empty() const { return m_Pixels.empty(); }

  // From the top left; unchecked.
  Pixel& At(int x, int y) { return m_Pixels[y * m_Width + x]; }
  const Pixel& At(int x, int y) const { return m_Pixels[y * m_Width + x]; }
  std::span<Pixel> Pixels() { return m_Pixels; }
  std::span<const Pixel> Pixels() const { return m_Pixels; }

  bool operator==(const Picture&) const = default;

 private:
  int m_Width = 0;
  int m_Height = 0;
  std::vector<Pixel> m_Pixels;
};

}  // namespace engine
