/*
 * Scans once from left to right; text that was put in is not searched again, even if it contains
 * the placeholder.
 */
#pragma once

#include <string>
#include <string_view>

// Fills every `placeholder`, such as "{KIND}", with `value`.
inline std::string ReplaceAll(std::string text, std::string_view placeholder,
                              std::string_view value) {
  // An empty placeholder matches at every position, so the loop would not end.
  if (placeholder.empty()) return text;
  for (auto at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
  return text;
}
