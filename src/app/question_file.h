// A question as its author writes it, under content/questions/:
//   {"format": 1, "title": {"en": "...", "ja": "..."}, "scene": {...}, "solution": {"strokes": []}}
// The scene is a template (engine/scene/template.h), the solution finger input (stroke_player.h).
#pragma once

#include <string>
#include <vector>

#include "app/stroke_player.h"

struct QuestionFile {
  // "questions/0007.json"
  static std::string PathOf(int number);
  // From the content folder; it needs no world. Throws DataError.
  static QuestionFile Load(int number);
  // Throws DataError.
  static QuestionFile Parse(int number, std::string text);

  int number = 0;
  std::string title_en;
  std::string title_ja;
  Strokes solution;
  std::string text;  // the whole file
};

// The numbers that ranges such as "7", "1-260" and "all" name, rising and each once. A single
// number stands whether or not it has a file; a range of several and "all" name only those that
// have one. Throws UsageError for anything else.
std::vector<int> QuestionNumbers(const std::vector<std::string>& ranges);
