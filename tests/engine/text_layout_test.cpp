/*
 * Checks where TextLayout places glyphs and how large it says a text is. With the default size of
 * 1 a Japanese character is 1 wide, so many expected widths and wraps can be counted in
 * characters. Lines turns glyph positions back into a string with its breaks marked, and Width
 * supplies limits that depend on the Latin glyphs of the font.
 */
#include "engine/graphics/text_layout.h"

#include <gtest/gtest.h>

namespace {

// The text with a bar at each break between lines.
std::string Lines(const TextLayout& layout) {
  std::u32string text;
  const std::vector<TextLayout::Glyph>& glyphs = layout.Glyphs();
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    if (i > 0 && glyphs[i].position.y != glyphs[i - 1].position.y) text += U'|';
    text += glyphs[i].character;
  }
  return EncodeUtf8(text);
}

float Width(std::string_view text, const TextStyle& style = {}) {
  return TextLayout(text, style).Size().x;
}

TEST(TextLayoutTest, MeasuresInProportionToTheSizeWithKerningAndWeight) {
  EXPECT_FLOAT_EQ(Width("あい漢", {.size = 0.01f}), 0.03f);
  EXPECT_NEAR(Width("Draw a line", {.size = 300}), 300 * Width("Draw a line"), 0.01f);
  EXPECT_LT(Width("AV"), Width("A") + Width("V"));
  EXPECT_GT(Width("Draw", {.weight = FontWeight::Bold}), Width("Draw"));

  const TextLayout lines("ああああ\r\n\nああ", {.align = TextAlign::Right, .line_spacing = 2});
  EXPECT_EQ(lines.LineCount(), 3);
  // One line plus two steps of double spacing gives 1 + 2 * 2 = 5 line heights; "\r\n" counts as a
  // single break.
  EXPECT_FLOAT_EQ(lines.Size().y, 5 * TextLayout::LINE_HEIGHT);
  // The widest line is 4, so the last one, 2 wide, starts at 2 and its second glyph stands at 3.
  EXPECT_FLOAT_EQ(lines.Glyphs().back().position.x, 3);
}

TEST(TextLayoutTest, WrapsLatinBetweenWordsAndKeepsJapanesePunctuationAttached) {
  const struct {
    std::string_view text;
    float wrap;
    std::string_view lines;
  } CASES[] = {
      {"tip the   glass over", Width("tip the gl"), "tip the|glass|over"},
      {"fits exactly", Width("fits exactly"), "fits exactly"},
      {"mmmmm", Width("mm"), "mm|mm|m"},
      {"あいうえお", 3, "あいう|えお"},
      {"あいう。え", 3, "あい|う。え"},
      {"あい「うえ」", 3, "あい|「う|え」"},
      {"あいうball", 4, "あいう|ball"},
      {"あい", 0.1f, "あ|い"},
  };
  // A line exactly as wide as the limit stays whole, and a limit below one character still puts
  // one on each line.
  for (const auto& c : CASES) EXPECT_EQ(Lines(TextLayout(c.text, {.wrap = c.wrap})), c.lines);
}

TEST(TextLayoutTest, TagsStyleRichTextOnlyAndUnknownOnesShow) {
  constexpr std::string_view TEXT = R"(あ<size=3><color="red">い</color>う</size></size><i>)";
  const TextLayout rich(TEXT, {.rich = true});
  ASSERT_EQ(Lines(rich), "あいう<i>");
  // The first character takes 1 and the next two take 3 each, so the unknown tag starts at 7. The
  // unmatched closing tag leaves no glyph.
  EXPECT_FLOAT_EQ(rich.Glyphs()[3].position.x, 7);
  EXPECT_FLOAT_EQ(rich.Size().y, 3 * TextLayout::LINE_HEIGHT);
  EXPECT_TRUE(rich.Glyphs()[1].color);
  EXPECT_FALSE(rich.Glyphs()[2].color);
  EXPECT_EQ(Lines(TextLayout(TEXT, {})), TEXT);

  // Sizes in tags can be counted in a unit of their own, as pixels of a font are.
  const TextLayout scaled("a<size=250>b</size>", {.rich = true, .size_tag_unit = 0.004f});
  // 250 * 0.004 makes b the default size of 1.
  EXPECT_FLOAT_EQ(scaled.Size().y, 1 * TextLayout::LINE_HEIGHT);
}

TEST(TextLayoutTest, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  const std::pair<std::string_view, std::string_view> CASES[] = {
      {"aéあ😀", "aéあ😀"}, {"a\xe3\x81", "a��"},    {"\xe3z\x80", "�z�"},
      {"\xc0\xaf", "��"}, {"\xed\xa0\x80", "���"}, {"\xf4\x90\x80\x80\xff", "�����"},
  };
  // Each byte that is not part of a valid sequence gives its own mark, so a surrogate coded in
  // three bytes gives three.
  for (const auto& [bytes, shown] : CASES) EXPECT_EQ(Lines(TextLayout(bytes, {})), shown);
}

}  // namespace
