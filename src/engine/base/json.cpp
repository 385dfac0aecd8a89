/*
 * Implements the Json value: one variant holds whichever kind it is, and the typed accessors check
 * that kind before they hand out the content. Lookups that find nothing yield a shared null or a
 * null pointer, so a chain of lookups needs a check only at its end. Objects are plain vectors of
 * members, which keeps their order but makes finding a key a linear search. Dump walks the tree
 * recursively and appends to one string.
 */
#include "engine/base/json.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/error.h"

inline namespace engine {
namespace {

// One null for the whole program, so operator[] can return a reference that stays valid. It is
// const because all failed lookups share it.
const Json& Null() {
  static const Json null;
  return null;
}

const char* KindOf(const Json& value) {
  if (value.IsNull()) return "nothing";
  if (value.IsBool()) return "true or false";
  if (value.IsNumber()) return "a number";
  if (value.IsString()) return "a text";
  return value.IsArray() ? "a list" : "an object";
}

void Expect(bool holds, const char* expected, const Json& value) {
  if (!holds) throw DataError(fmt::format("expected {}, found {}", expected, KindOf(value)));
}

// Going through text drops the digits a plain widening would show: 0.1f becomes 0.1 and not
// 0.10000000149011612. If the text cannot be parsed, the widened value stays.
double ShortestDecimal(float value) {
  const std::string text = fmt::format("{}", value);
  double decimal = value;
  std::from_chars(text.data(), text.data() + text.size(), decimal);
  return decimal;
}

void WriteString(std::string_view text, std::string& out) {
  // The two tables run in step: the character at one index is written as a backslash and the
  // letter at the same index of ESCAPES. A line feed is at 4, and so is 'n'.
  constexpr std::string_view SPECIAL = "\"\\\b\f\n\r\t";
  constexpr std::string_view ESCAPES = "\"\\bfnrt";
  out += '"';
  for (const char c : text) {
    if (const auto special = SPECIAL.find(c); special != SPECIAL.npos) {
      out += {'\\', ESCAPES[special]};
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += fmt::format("\\u{:04x}", static_cast<int>(c));
    } else {
      out += c;
    }
  }
  out += '"';
}

void WriteFraction(double number, std::string& out) {
  // JSON has no way to write infinity or NaN, so they become null.
  const std::string text = std::isfinite(number) ? fmt::format("{}", number) : "null";
  out += text;
  // Without this 2.0 would be written as 2 and read back as an integer. Texts such as 1e+20 or
  // null hold other characters and are left alone.
  if (text.find_first_not_of("-0123456789") == text.npos) out += ".0";
}

void Write(const Json& value, int indent, int depth, std::string& out) {
  const auto break_line = [&](int level) {
    if (indent > 0) out.append("\n").append(level * indent, ' ');
  };
  if (value.IsArray() || value.IsObject()) {
    out += value.IsArray() ? '[' : '{';
    for (std::size_t i = 0; i < value.Size(); ++i) {
      if (i > 0) out += ',';
      break_line(depth + 1);
      if (value.IsObject()) {
        WriteString(value.AsObject()[i].first, out);
        out += indent > 0 ? ": " : ":";
      }
      Write(value.IsArray() ? value[i] : value.AsObject()[i].second, indent, depth + 1, out);
    }
    // An empty container stays on one line as [] or {}.
    if (value.Size() > 0) break_line(depth);
    out += value.IsArray() ? ']' : '}';
  } else if (value.IsString()) {
    WriteString(value.AsString(), out);
  } else if (value.IsInteger()) {
    // Whole numbers must be tested before IsNumber, which is true for them as well.
    out += std::to_string(value.AsInt64());
  } else if (value.IsNumber()) {
    WriteFraction(value.AsDouble(), out);
  } else if (value.IsBool()) {
    out += value.AsBool() ? "true" : "false";
  } else {
    out += "null";
  }
}

}  // namespace

Json::Json() = default;
Json::Json(bool value) : m_Value(value) {}
Json::Json(double value) : m_Value(value) {}
Json::Json(float value) : m_Value(ShortestDecimal(value)) {}
// Without this overload a literal would become a bool, since that built-in conversion is preferred
// to building a string. The pointer must not be null.
Json::Json(const char* value) : m_Value(std::string(value)) {}
Json::Json(std::string_view value) : m_Value(std::string(value)) {}
Json::Json(std::string value) : m_Value(std::move(value)) {}
Json::Json(Array elements) : m_Value(std::move(elements)) {}
Json::Json(Object members) : m_Value(std::move(members)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json::~Json() = default;

// Both go through a temporary, because `other` may be a part of this value.
Json& Json::operator=(const Json& other) { return *this = Json(other); }

Json& Json::operator=(Json&& other) noexcept {
  auto value = std::move(other.m_Value);
  m_Value = std::move(value);
  return *this;
}

std::string Json::Dump(int indent) const {
  std::string out;
  Write(*this, indent, 0, out);
  return out;
}

bool Json::AsBool() const {
  Expect(IsBool(), "true or false", *this);
  return std::get<bool>(m_Value);
}

int Json::AsInt() const {
  const std::int64_t value = AsInt64();
  if (!std::in_range<int>(value)) throw DataError("the number is out of range");
  return static_cast<int>(value);
}

std::int64_t Json::AsInt64() const {
  Expect(IsInteger(), "a whole number", *this);
  return std::get<std::int64_t>(m_Value);
}

float Json::AsFloat() const {
  const double value = AsDouble();
  // Written as a negated test so that NaN fails too. 1e39 throws here instead of becoming
  // infinity.
  if (!(std::abs(value) <= std::numeric_limits<float>::max())) {
    throw DataError("the number is out of range");
  }
  return static_cast<float>(value);
}

double Json::AsDouble() const {
  Expect(IsNumber(), "a number", *this);
  // Whole numbers are accepted as well, so 7 reads as 7.0. Beyond 2^53 they may be rounded.
  return IsInteger() ? static_cast<double>(AsInt64()) : std::get<double>(m_Value);
}

const std::string& Json::AsString() const {
  Expect(IsString(), "a text", *this);
  return std::get<std::string>(m_Value);
}

const Json::Array& Json::AsArray() const {
  Expect(IsArray(), "a list", *this);
  return std::get<Array>(m_Value);
}

// The const overload does the check; casting its result is allowed because this object is not
// const.
Json::Array& Json::AsArray() { return const_cast<Array&>(std::as_const(*this).AsArray()); }

const Json::Object& Json::AsObject() const {
  Expect(IsObject(), "an object", *this);
  return std::get<Object>(m_Value);
}

Json::Object& Json::AsObject() { return const_cast<Object&>(std::as_const(*this).AsObject()); }

std::size_t Json::Size() const {
  if (IsArray()) return AsArray().size();
  return IsObject() ? AsObject().size() : 0;
}

// The pointer holds until members are added or erased, since either may move them within the
// vector.
const Json* Json::Find(std::string_view key) const {
  if (!IsObject()) return nullptr;
  for (const auto& [name, value] : AsObject()) {
    if (name == key) return &value;
  }
  return nullptr;
}

Json* Json::Find(std::string_view key) { return const_cast<Json*>(std::as_const(*this).Find(key)); }

const Json& Json::operator[](std::string_view key) const {
  const Json* member = Find(key);
  // A missing member and one that is null look alike here; Has tells them apart.
  return member ? *member : Null();
}

const Json& Json::operator[](std::size_t index) const {
  return IsArray() && index < Size() ? AsArray()[index] : Null();
}

Json& Json::Set(std::string_view key, Json value) {
  if (IsNull()) m_Value = Object();
  if (Json* member = Find(key)) return *member = std::move(value);
  // Any other kind of value throws in AsObject, as Find found nothing in it. The reference
  // returned may dangle after the next member is added.
  return AsObject().emplace_back(key, std::move(value)).second;
}

void Json::Erase(std::string_view key) {
  if (!IsObject()) return;
  std::erase_if(AsObject(), [&](const Member& member) { return member.first == key; });
}

void Json::Append(Json value) {
  if (IsNull()) m_Value = Array();
  AsArray().push_back(std::move(value));
}

// The kinds must match too, so 1 and 1.0 differ, and so do objects with the same members in
// another order.
bool Json::operator==(const Json& other) const { return m_Value == other.m_Value; }

}  // namespace engine
