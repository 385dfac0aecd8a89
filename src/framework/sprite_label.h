// Numbers made of digit sprites.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/renderer.h"

// Shows `value`. Its fields may change at any time; it follows them every frame.
class SpriteLabel : public Component {
 public:
  enum class Align { Left, Center, Right };
  friend EnumNames NamesOf(Align) { return {{"left", 0}, {"center", 1}, {"right", 2}}; }

  static constexpr int MINUS_GLYPH = 10;
  static constexpr int PLUS_GLYPH = 11;

  // Each public field under its own name.
  static void Describe(Fields<SpriteLabel>& fields);

  // All labels share one sheet, which the first to need a glyph chooses: 0 to 9, minus, plus.
  static void InitSpritePool(const std::string& path);
  static Asset<Sprite> GetSprite(const std::string& path, int index);

  int Value() const { return value; }
  void SetValue(int number) { value = number; }

  std::string spritePath = "art/ui/font_64.json";
  Align align = Align::Left;
  bool useSign = false;
  float kerning = 0;  // between glyphs, in local units
  Color color;
  int value = 0;
  int order = 0;
  int maxDigit = 0;  // shorter numbers get leading zeros

 private:
  void OnCreate() override;
  void Start() override { Redraw(); }
  void Update() override { Redraw(); }

  void Redraw();
  std::vector<int> Glyphs() const;
  SpriteRenderer& RendererAt(std::size_t index);

  Ref<SceneObject> contentsRoot;
  std::vector<Ref<SpriteRenderer>> digitPool;
};

// Up to three digits of the number font in fixed slots. A single digit goes in the tens slot.
class NumberScript : public Component {
 public:
  // "ones", "tens", "hundreds"; any may be left out
  static void Describe(Fields<NumberScript>& fields);

  void SetNumber(int number);
  void HideNumber();

 private:
  Ref<SpriteRenderer> m_Number0;
  Ref<SpriteRenderer> m_Number10;
  Ref<SpriteRenderer> m_Number100;
};
