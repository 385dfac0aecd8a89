// The text forms that stored and transferred progress share. For this folder's own use.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/json.h"

// With no white space and nothing but printable ASCII: every other character is escaped.
std::string WriteExactJson(const Json& value);

// The readers throw DataError.

// "True" and "False".
std::string BoolText(bool value);
bool ParseBoolText(std::string_view text);

int ParseDecimal(std::string_view text);

// A JSON array of booleans.
std::string FlagListText(const std::vector<bool>& flags);
std::vector<bool> ParseFlagList(std::string_view text);

// A JSON object of integers.
using ThrowDistances = std::vector<std::pair<std::string, int>>;
std::string ThrowDistancesText(const ThrowDistances& distances);
ThrowDistances ParseThrowDistances(std::string_view text);

std::string DecodeBase64Text(std::string_view base64);

// An empty text has one empty part.
std::vector<std::string> SplitText(std::string_view text, std::string_view separator);
