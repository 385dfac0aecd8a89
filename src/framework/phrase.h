#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/describe.h"

// A text that a screen completes at run time, written in its template in both languages:
//   "remaining": {"en": "Clear {count} more", "ja": "あと{count}問クリア"}
struct Phrase {
  using Blank = std::pair<std::string_view, std::string>;

  static void Describe(Fields<Phrase>& fields);

  // In the device's language: With({{"{count}", "3"}}).
  std::string With(std::initializer_list<Blank> blanks) const;
  std::string Text() const { return With({}); }

  std::string en;
  std::string ja;
};
