// Text broken into lines and measured. It needs no display and no world, and its measures come
// from the font's outlines alone, so they are the same at any window size. Main thread only.
//
// Lengths are in the unit of TextStyle::size, whatever that is to the caller.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/describe.h"

inline namespace engine {

enum class FontWeight { Regular, Bold };
inline EnumNames NamesOf(FontWeight) { return {{"regular", 0}, {"bold", 1}}; }

enum class TextAlign { Left, Center, Right };
inline EnumNames NamesOf(TextAlign) { return {{"left", 0}, {"center", 1}, {"right", 2}}; }

struct TextStyle {
  float size = 1;  // the em
  FontWeight weight = FontWeight::Regular;
  TextAlign align = TextAlign::Left;  // of the lines within the text's box
  // Lines break to fit this width: Latin between words, Japanese between characters, keeping
  // punctuation with its neighbour. With 0 they break only at a newline.
  float wrap = 0;
  float line_spacing = 1;  // a factor on the distance between lines
  // Obeys <b>, <size=40> and <color="red"> (or =#rrggbb, or a palette name) and their end tags.
  bool rich = false;
  float size_tag_unit = 1;  // what one of a size tag is, in the units of `size`

  bool operator==(const TextStyle&) const = default;
};

class TextLayout {
 public:
  static constexpr float LINE_HEIGHT = 1.3f;  // ems

  struct Glyph {
    char32_t character = 0;
    FontWeight weight = FontWeight::Regular;
    float size = 0;
    std::optional<Color> color;  // from a tag
    Vec2 position;               // on the baseline, from the box's bottom left
    float advance = 0;
  };

  TextLayout() = default;
  // Bytes that are not UTF-8 show as replacement characters.
  TextLayout(std::string_view text, const TextStyle& style);

  // The box: as wide as the widest line, and a line high for each. Empty text has one empty line.
  Vec2 Size() const { return m_Size; }
  int LineCount() const { return m_LineCount; }
  const std::vector<Glyph>& Glyphs() const { return m_Glyphs; }

 private:
  std::vector<Glyph> m_Glyphs;
  Vec2 m_Size;
  int m_LineCount = 0;
};

// Each byte that is not part of a valid sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view characters);

}  // namespace engine
