/*
 * Writes a question's header and places mark and text as one centred group. The text is measured
 * line by line and then whole, which gives the scale and the left edge. PlaceFor then supplies the
 * heights and a sideways shift for the questions that need their own.
 */
#include "puzzle/question_header.h"

#include <sstream>

#include "engine/graphics/renderer.h"
#include "framework/system_language_manager.h"
#include "puzzle/vocabulary.h"

namespace {

constexpr int TEXT_ORDER = 10;
constexpr float TEXT_X = 0.3f;      // the text moves right to make room for the mark
constexpr float SCALE_FROM = 10;    // a text of this width or more ...
constexpr float SCALED_WIDTH = 11;  // ... is scaled to this

struct HeaderPlace {
  float shift = 0;
  float mark_y = 4.3f;
  float text_y = 4.5f;
};

// A case names only what differs, and the rest keeps the defaults: 163 moves 3.6 to the left at
// the usual heights 4.3 and 4.5.
HeaderPlace PlaceFor(int question) {
  switch (question) {
    case 24:
      return {.mark_y = 3.9f, .text_y = 4.1f};
    case 96:
    case 98:
      return {.mark_y = -0.2f, .text_y = 0};
    case 136:
      return {.mark_y = 0.81f, .text_y = 1};
    case 163:
      return {.shift = -3.6f};
    case 190:
      return {.shift = SystemLanguageManager::IsJapanese() ? 0.17f : 0.4f};
    case 241:
      return {.mark_y = -0.45f, .text_y = -0.25f};
    default:
      return {};
  }
}

// The label keeps the text it measured, so the last call must be the one with the full text.
float ShowAndMeasure(TextRenderer& label, const std::string& text) {
  label.SetText(text);
  return label.Bounds().Size().x;
}

}  // namespace

void LayOutQuestionHeader(SceneObject& text_area, int question, const std::string& text,
                          Color color) {
  const auto label = FindWithTag(QUESTION_TEXT_TAG)->GetComponent<TextRenderer>();
  const auto mark = FindByName(HEADER_MARK_NAME)->GetComponent<SpriteRenderer>();
  text_area.SetPosition({});
  // Measuring starts from scale 1, or a scale left by an earlier header would distort the widths.
  text_area.SetLocalScale({1, 1, 1});

  float widest_line = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    widest_line = std::max(widest_line, ShowAndMeasure(*label, line));
  }
  const bool is_one_line = text.find('\n') == std::string::npos;
  label->SetAlignment(is_one_line ? TextAlign::Center : TextAlign::Left);
  label->SetSortingOrder(TEXT_ORDER);
  const float width = ShowAndMeasure(*label, text);
  // A width of 20 gives 0.55 and one of 10 gives 1.1, while 9.9 stays at 1.
  const float scale = width >= SCALE_FROM ? SCALED_WIDTH / width : 1;
  text_area.SetLocalScale({scale, scale, 1});

  for (Renderer* renderer : std::initializer_list<Renderer*>{label.Get(), mark.Get()}) {
    // The judge's SetTextColor tints the material, so that is set back to white before the
    // header's own colour is applied.
    renderer->SetMaterialColor(Color::White());
    renderer->SetColor(color);
  }

  const HeaderPlace place = PlaceFor(question);
  const float mark_x = mark->Bounds().Size().x / 2 - (widest_line / 2 + TEXT_X) * scale;
  mark->Object().SetPosition({mark_x + place.shift, place.mark_y});
  label->Object().SetPosition({TEXT_X + place.shift, place.text_y});
}
