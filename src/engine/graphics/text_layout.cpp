/*
 * Turns UTF-8 text into glyphs with positions in a measured box. The text is decoded, split into
 * styled paragraphs with their advances, broken into lines, and then placed line by line. Lines
 * only point into the paragraphs' glyphs, so the paragraphs have to outlive them until the
 * constructor has copied each glyph out. The two UTF-8 functions at the end also serve callers
 * outside the layout.
 */
#include "engine/graphics/text_layout.h"

#include <bit>
#include <charconv>
#include <span>

#include "engine/base/error.h"
#include "engine/graphics/font.h"
#include "engine/scene/fields.h"

inline namespace engine {
namespace {

using Glyph = TextLayout::Glyph;

constexpr char32_t REPLACEMENT = 0xfffd;
constexpr float CENTER_ABOVE_BASELINE = 0.37f;  // ems, of capitals and kanji alike
// Counts both angle brackets. A '<' with no '>' in this reach is ordinary text, which also keeps
// the search short.
constexpr std::size_t MAX_TAG_LENGTH = 32;
constexpr float MAX_TAG_SIZE = 1e4f;

constexpr std::u32string_view NEVER_FIRST =
    U"、。，．・：；？！ー〜～…‥々ゝゞヽヾ）］｝」』】〉》〕’”％"
    U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ,.:;?!)]}%";
constexpr std::u32string_view NEVER_LAST = U"（［｛「『【〈《〔‘“([{";

bool IsSpace(char32_t c) { return c == U' ' || c == U'\u3000'; }
// Kana, kanji and full-width forms.
bool IsWide(char32_t c) { return c >= 0x2e80 && c != REPLACEMENT; }

// The refusals come first and so override the wide characters' freedom to break. "a b" may break
// after the space but not before it; two kanji may part, but a kanji and the 。 after it may not.
bool MayBreakBetween(char32_t before, char32_t after) {
  if (IsSpace(after)) return false;
  if (NEVER_FIRST.find(after) != NEVER_FIRST.npos) return false;
  if (NEVER_LAST.find(before) != NEVER_LAST.npos) return false;
  return IsSpace(before) || before == U'-' || IsWide(before) || IsWide(after);
}

std::optional<Color> ColorNamed(std::string_view name) {
  if (name.size() >= 2 && name.starts_with('"') && name.ends_with('"')) {
    name = name.substr(1, name.size() - 2);
  }
  if (name == "white") return Color::White();
  if (name == "black") return Color::Black();
  if (name == "red") return Color::FromBytes(255, 90, 95);
  if (name == "yellow") return Color::FromBytes(255, 235, 4);
  try {
    // Whatever the four names above don't cover is left to the colour reader, and its failure
    // means no colour rather than an error for the whole text.
    return ReadData<Color>(name, "text");
  } catch (const std::exception&) {
    return {};
  }
}

// The looks that the open tags give, innermost last.
class Markup {
 public:
  explicit Markup(const TextStyle& style)
      : m_Weights{style.weight},
        m_Sizes{style.size},
        m_Colors{std::nullopt},
        m_SizeTagUnit(style.size_tag_unit) {}

  // Obeys the tag that `text` begins with and returns its length, or 0 when there is none.
  std::size_t Read(std::u32string_view text) {
    if (!text.starts_with(U'<')) return 0;
    // For "<b>x" the '>' is at 2, the tag is "b" and the length 3. An unknown or malformed tag
    // gives 0, and its characters are then shown as text.
    const std::size_t end = text.substr(0, MAX_TAG_LENGTH).find(U'>');
    return end != text.npos && Obey(EncodeUtf8(text.substr(1, end - 1))) ? end + 1 : 0;
  }

  Glyph Styled(char32_t character) const {
    return {character, m_Weights.back(), m_Sizes.back(), m_Colors.back()};
  }

 private:
  static bool Close(auto& stack) {
    // A stray end tag changes nothing, but still counts as obeyed and so stays hidden.
    if (stack.size() > 1) stack.pop_back();
    return true;
  }

  bool Obey(std::string_view tag) {
    if (tag == "/b") return Close(m_Weights);
    if (tag == "/size") return Close(m_Sizes);
    if (tag == "/color") return Close(m_Colors);
    // Without a '=' this is the whole tag, since npos + 1 is 0; only the branches that have a '='
    // use it.
    const std::string_view value = tag.substr(tag.find('=') + 1);
    if (tag == "b") {
      m_Weights.push_back(FontWeight::Bold);
    } else if (tag.starts_with("size=")) {
      float size = 0;
      std::from_chars(value.data(), value.data() + value.size(), size);
      // A number that can't be read leaves size at 0 and is refused here. Written this way round,
      // the test refuses NaN as well.
      if (!(size > 0 && size < MAX_TAG_SIZE)) return false;
      m_Sizes.push_back(size * m_SizeTagUnit);
    } else if (tag.starts_with("color=")) {
      // An unreadable colour is pushed as no colour, so that its end tag has an entry to pop.
      m_Colors.push_back(ColorNamed(value));
    } else {
      return false;
    }
    return true;
  }

  std::vector<FontWeight> m_Weights;
  std::vector<float> m_Sizes;
  std::vector<std::optional<Color>> m_Colors;
  float m_SizeTagUnit;
};

// The glyphs between newlines, with their advances.
std::vector<std::vector<Glyph>> ReadParagraphs(std::u32string_view text, const TextStyle& style) {
  // Starting with one paragraph gives empty text its one line.
  std::vector<std::vector<Glyph>> paragraphs(1);
  Markup markup(style);
  while (!text.empty()) {
    const std::size_t tag_length = style.rich ? markup.Read(text) : 0;
    const char32_t character = text.front() == U'\t' ? U' ' : text.front();
    text.remove_prefix(std::max<std::size_t>(tag_length, 1));
    if (character == U'\n') paragraphs.emplace_back();
    // Drops the newline itself and other control characters; a tab has already become a space.
    // After a tag, `character` is only its '<'.
    if (tag_length > 0 || character < U' ') continue;

    Glyph glyph = markup.Styled(character);
    const Font& font = Font::Of(glyph.weight);
    glyph.advance = font.Advance(character) * glyph.size;
    std::vector<Glyph>& paragraph = paragraphs.back();
    if (!paragraph.empty()) {
      Glyph& previous = paragraph.back();
      // Kerning goes into the advance of the glyph before, so that later steps need only add up
      // advances.
      previous.advance += font.Kerning(previous.character, character) * previous.size;
    }
    paragraph.push_back(glyph);
  }
  return paragraphs;
}

// How many glyphs go on the next line: at least one. Spaces may hang over its end.
std::size_t CountFitting(std::span<const Glyph> glyphs, float wrap) {
  if (wrap <= 0) return glyphs.size();
  const float limit = wrap * 1.0001f;  // text wrapped to its own measured width stays whole
  float width = 0;
  std::size_t last_break = 0;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    // Noted before the width is tested, so a break just before the overflowing glyph counts. With
    // advances of 1 and a wrap of 3, "ab cd" overflows at 'c' and gives 3, while "abcdef" has no
    // break and is cut after 3.
    if (i > 0 && MayBreakBetween(glyphs[i - 1].character, glyphs[i].character)) last_break = i;
    width += glyphs[i].advance;
    // The first glyph is taken however wide it is; a count of 0 would keep BreakLines looping for
    // ever.
    if (i > 0 && width > limit && !IsSpace(glyphs[i].character)) {
      return last_break > 0 ? last_break : i;
    }
  }
  return glyphs.size();
}

struct Line {
  // The usual size counts only for an empty line, so a line of small glyphs alone is lower than
  // usual.
  Line(std::span<const Glyph> glyphs, float usual_size)
      : glyphs(glyphs), size(glyphs.empty() ? usual_size : 0) {
    for (const Glyph& glyph : glyphs) {
      width += glyph.advance;
      size = std::max(size, glyph.size);
    }
  }

  std::span<const Glyph> glyphs;
  float size;  // of its largest glyph
  float width = 0;
};

void BreakLines(std::span<const Glyph> rest, const TextStyle& style, std::vector<Line>& lines) {
  // Runs once even for an empty paragraph, which is how a blank line gets its height.
  do {
    std::span<const Glyph> line = rest.first(CountFitting(rest, style.wrap));
    rest = rest.subspan(line.size());
    // Spaces at a wrapped line's end would shift centred and right-aligned text. `rest` has
    // already passed them, so they don't return on the next line.
    while (style.wrap > 0 && !line.empty() && IsSpace(line.back().character)) {
      line = line.first(line.size() - 1);
    }
    lines.emplace_back(line, style.size);
  } while (!rest.empty());
}

// The length of the valid sequence that `text` begins with, or 0.
std::size_t ReadSequence(std::string_view text, char32_t& character) {
  constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
  const unsigned char lead = text.front();
  character = lead;
  if (lead < 0x80) return 1;
  const std::size_t length = std::countl_one(lead);
  if (length < 2 || length > 4 || length > text.size()) return 0;
  character &= 0x7f >> length;
  for (const unsigned char byte : text.substr(1, length - 1)) {
    if ((byte & 0xc0) != 0x80) return 0;
    character = character << 6 | (byte & 0x3f);
  }
  const bool surrogate = character >= 0xd800 && character < 0xe000;
  // Refuses characters spelled with more bytes than they need, such as C0 AF for '/', as well as
  // surrogates and values beyond Unicode.
  return character < SMALLEST[length] || character > 0x10ffff || surrogate ? 0 : length;
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextStyle& style) {
  const auto paragraphs = ReadParagraphs(DecodeUtf8(text), style);
  std::vector<Line> lines;
  for (const std::vector<Glyph>& paragraph : paragraphs) BreakLines(paragraph, style, lines);
  m_LineCount = lines.size();
  for (const Line& line : lines) m_Size.x = std::max(m_Size.x, line.width);

  // Relies on the order Left, Center, Right for shares of 0, 0.5 and 1. The indent is within the
  // widest line, not the wrap width.
  const float indent_share = static_cast<int>(style.align) / 2.0f;
  float top = 0;  // of the line, below the top of the box
  for (const Line& line : lines) {
    const float height = line.size * LINE_HEIGHT;
    Vec2 pen((m_Size.x - line.width) * indent_share,
             -top - height / 2 - line.size * CENTER_ABOVE_BASELINE);
    for (const Glyph& glyph : line.glyphs) {
      m_Glyphs.emplace_back(glyph).position = pen;
      pen.x += glyph.advance;
    }
    // Spacing widens the gaps between lines but adds nothing below the last. Two lines of size 1
    // with spacing 2 start at 0 and 2.6 and make a height of 3.9.
    m_Size.y = top + height;
    top += height * style.line_spacing;
  }
  // The height is known only now, so this turns positions below the top into positions above the
  // bottom. One line of size 1 has its baseline at -1.02, and then at 0.28.
  for (Glyph& glyph : m_Glyphs) glyph.position.y += m_Size.y;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string characters;
  while (!text.empty()) {
    char32_t character = 0;
    const std::size_t length = ReadSequence(text, character);
    characters += length > 0 ? character : REPLACEMENT;
    // A bad byte is passed alone, so a valid sequence right after it is still read.
    text.remove_prefix(std::max<std::size_t>(length, 1));
  }
  return characters;
}

std::string EncodeUtf8(std::u32string_view characters) {
  constexpr unsigned char LEADS[] = {0, 0xc0, 0xe0, 0xf0};
  std::string text;
  for (const char32_t c : characters) {
    // Each threshold passed adds a trailing byte: U+3042 passes two and becomes E3 81 82.
    const int trailing = (c >= 0x80) + (c >= 0x800) + (c >= 0x10000);
    text += static_cast<char>(LEADS[trailing] | c >> 6 * trailing);
    for (int i = trailing - 1; i >= 0; --i) text += static_cast<char>(0x80 | (c >> 6 * i & 0x3f));
  }
  return text;
}

}  // namespace engine
