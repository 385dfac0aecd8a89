/*
 * Turns booleans, integers, flag lists and throw distances into text and back, and splits or
 * decodes the texts that carry them. The writers build a Json value and dump it, and the readers
 * take the whole text or throw, so a caller gets no half-read value. Nothing here keeps state.
 */
#include "progress/stored_forms.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/base/error.h"
#include "engine/graphics/text_layout.h"
#include "engine/io/encoding.h"

std::string WriteExactJson(const Json& value) {
  // Dump has escaped quotes, backslashes and control characters. What is left occurs only in texts.
  std::string text;
  const auto escape = [&](std::uint32_t unit) { text += fmt::format("\\u{:04x}", unit); };
  for (const char32_t character : DecodeUtf8(value.Dump())) {
    // The limit is the tilde, so DEL, one above it, is escaped along with everything beyond ASCII.
    if (character <= U'~') {
      text += static_cast<char>(character);
    } else if (character <= 0xffff) {
      escape(character);
    } else {  // a UTF-16 surrogate pair
      // U+1F600 less 0x10000 is 0xf600. Its upper bits give 0xd83d and its low ten bits 0xde00;
      // the subtraction does not touch the low ten, so the second line can skip it.
      escape(0xd800 + ((character - 0x10000) >> 10));
      escape(0xdc00 + (character & 0x3ff));
    }
  }
  return text;
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

bool ParseBoolText(std::string_view text) {
  // Upper and lower case count as the same, so "TRUE" is read too.
  const std::string word = ToLower(text);
  if (word != "true" && word != "false") throw DataError("neither True nor False");
  return word == "true";
}

int ParseDecimal(std::string_view text) {
  int value = 0;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value);
  // An empty text, a leading plus sign or space, and a number too big for int all set the error.
  // Comparing the end catches a tail, as in "12x".
  if (error != std::errc() || end != last) throw DataError("not a decimal integer");
  return value;
}

std::string FlagListText(const std::vector<bool>& flags) {
  return Json(Json::Array(flags.begin(), flags.end())).Dump();
}

std::vector<bool> ParseFlagList(std::string_view text) {
  const Json list = Json::Parse(text, "flag list");
  std::vector<bool> flags;
  for (const Json& flag : list.AsArray()) flags.push_back(flag.AsBool());
  return flags;
}

std::string ThrowDistancesText(const ThrowDistances& distances) {
  return WriteExactJson(Json::Object(distances.begin(), distances.end()));
}

ThrowDistances ParseThrowDistances(std::string_view text) {
  const Json table = Json::Parse(text, "throw distances");
  ThrowDistances distances;
  for (const auto& [key, distance] : table.AsObject()) {
    distances.emplace_back(key, distance.AsInt());
  }
  return distances;
}

std::string DecodeBase64Text(std::string_view base64) {
  std::optional<std::string> text = FromBase64(base64);
  if (!text) throw DataError("not Base64");
  return std::move(*text);
}

std::vector<std::string> SplitText(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  for (;;) {
    // With the separator ",", the text "a,,b" gives "a", "" and "b". The separator must not be
    // empty, because the loop moves on by the length of each match.
    const std::size_t end = text.find(separator);
    parts.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + separator.size());
  }
}
