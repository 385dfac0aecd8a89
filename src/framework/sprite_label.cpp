/*
 * Draws whole numbers as sprites in two ways. SpriteLabel lays out its row afresh every frame:
 * Glyphs turns the value into sheet indices, RendererAt supplies a renderer for each from a pool
 * that only grows, and Redraw places them and then shifts their common root to align the row. The
 * sheet belongs to the world and is shared by its labels. NumberScript fills fixed slots with
 * sprites found by name, and changes only when it is called.
 */
#include "framework/sprite_label.h"

#include <fmt/format.h>

#include "engine/scene/fields.h"
#include "framework/utility_manager_script.h"

namespace {

struct GlyphPool {
  Asset<SpriteSheet> sheet;
};

void ShowCharacter(Ref<SpriteRenderer> slot, char character) {
  if (!slot) return;
  slot->SetSprite(UtilityManagerScript::FontSprites()->Find(fmt::format("font_64_{}", character)));
}

}  // namespace

void SpriteLabel::Describe(Fields<SpriteLabel>& fields) {
  fields("spritePath", &SpriteLabel::spritePath);
  fields("align", &SpriteLabel::align);
  fields("useSign", &SpriteLabel::useSign);
  fields("kerning", &SpriteLabel::kerning);
  fields("color", &SpriteLabel::color);
  fields("value", &SpriteLabel::value);
  fields("order", &SpriteLabel::order);
  fields("maxDigit", &SpriteLabel::maxDigit);
}

void SpriteLabel::InitSpritePool(const std::string& path) {
  World::State<GlyphPool>().sheet = Assets::Load<SpriteSheet>(path);
}

Asset<Sprite> SpriteLabel::GetSprite(const std::string& path, int index) {
  const GlyphPool& pool = World::State<GlyphPool>();
  // The path counts only while no sheet is loaded. After that a label gets its glyphs from the
  // shared sheet, whatever its own spritePath says.
  if (!pool.sheet) InitSpritePool(path);
  return pool.sheet->Sprites().at(index);
}

void SpriteLabel::OnCreate() {
  // The copy of a label that has been shown comes with the original's glyphs.
  contentsRoot = Object().FindChild("root");
  if (!contentsRoot) contentsRoot = SceneObject::Create("root", Object());
  // Inactive renderers count too, because Redraw hides surplus digits and does not destroy them.
  // Without them, a copied label would create new digits beside the hidden ones.
  digitPool = contentsRoot->GetComponentsInChildren<SpriteRenderer>(Include::Inactive);
}

std::vector<int> SpriteLabel::Glyphs() const {
  std::vector<int> glyphs;
  if (useSign) glyphs.push_back(value < 0 ? MINUS_GLYPH : PLUS_GLYPH);
  // Widening comes first because the magnitude of the lowest int, 2147483648, does not fit in 32
  // bits. The sign is lost here, so -5 shows as 5 unless useSign is set.
  const std::int64_t magnitude = std::abs(std::int64_t{value});
  // Pads with zeros but never cuts: with maxDigit 4, 42 becomes 0042 and 12345 stays whole. The
  // lower limit of 1 covers the default of 0.
  for (const char digit : fmt::format("{:0{}}", magnitude, std::max(maxDigit, 1))) {
    glyphs.push_back(digit - '0');
  }
  return glyphs;
}

SpriteRenderer& SpriteLabel::RendererAt(std::size_t index) {
  // Redraw asks for indices in rising order from 0, so at most the next renderer is missing. An
  // index further on would read past the pool.
  if (index == digitPool.size()) {
    const auto digit = SceneObject::Create(Name() + "_Digit", contentsRoot);
    digitPool.push_back(digit->AddComponent<SpriteRenderer>());
  }
  return *digitPool[index];
}

void SpriteLabel::Redraw() {
  const std::vector<int> glyphs = Glyphs();
  const float scale = Object().LocalScale().x;
  float total = 0;
  float width = 0;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    SpriteRenderer& digit = RendererAt(i);
    digit.Object().SetActive(true);
    digit.SetColor(color);
    digit.SetSortingOrder(order);
    digit.SetSprite(GetSprite(spritePath, glyphs[i]));
    if (i > 0) total += kerning;
    digit.Object().SetLocalPosition({total, 0});
    // Divides out the label's own scale so that the width can be added to kerning, which is in
    // local units. A scale of zero gets width 0 instead of a division by zero.
    width = scale == 0 ? 0 : digit.Bounds().Size().x / scale;
    total += width;
  }
  for (std::size_t i = glyphs.size(); i < digitPool.size(); ++i) {
    digitPool[i]->Object().SetActive(false);
  }

  // At this point width is that of the last glyph. Two glyphs 10 wide with kerning 4 give a total
  // of 24 and a nudge of 1, so the root goes to 5 for left, 5 + 1 - 12 = -6 for center and 5 - 25
  // = -20 for right.
  const float nudge = glyphs.size() > 1 ? kerning / 4 : 0;
  float x = width / 2;
  if (align == Align::Center) x += nudge - total / 2;
  if (align == Align::Right) x -= nudge + total;
  contentsRoot->SetLocalPosition({x, 0});
}

void NumberScript::Describe(Fields<NumberScript>& fields) {
  fields("ones", &NumberScript::m_Number0);
  fields("tens", &NumberScript::m_Number10);
  fields("hundreds", &NumberScript::m_Number100);
}

void NumberScript::SetNumber(int number) {
  // Clearing all slots first keeps the digits of a longer number from staying beside a shorter
  // one.
  HideNumber();
  const std::string text = std::to_string(number);
  // Decides which character is the tens digit: 305 fills the slots with 3, 0 and 5, 42 puts 4 in
  // tens and 2 in ones, and 7 goes to tens alone.
  const bool has_hundreds = text.size() >= 3;
  if (has_hundreds) ShowCharacter(m_Number100, text[0]);
  ShowCharacter(m_Number10, text[has_hundreds ? 1 : 0]);
  if (text.size() >= 2) ShowCharacter(m_Number0, text.back());
}

void NumberScript::HideNumber() {
  for (const auto slot : {m_Number0, m_Number10, m_Number100}) {
    if (slot) slot->SetSprite(nullptr);
  }
}
