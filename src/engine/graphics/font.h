// The game's type family, M PLUS. All lengths are in ems. Main thread only.
#pragma once

#include <memory>

#include "engine/graphics/sprite.h"
#include "engine/graphics/text_layout.h"

inline namespace engine {

class Font {
 public:
  // Opened at first use. Throws DataError when the font is not installed.
  static const Font& Of(FontWeight weight);

  ~Font();

  float Advance(char32_t character) const;
  // What to add to the first character's advance.
  float Kerning(char32_t first, char32_t second) const;
  // Its pivot is the pen's place on the baseline. Null for a blank.
  const Sprite* Glyph(char32_t character) const;

 private:
  struct Face;

  explicit Font(const char* file);

  std::unique_ptr<Face> m_Face;
};

}  // namespace engine
