// A JSON value whose objects keep their members in order.
//
// Reading is forgiving about structure and strict about types: a missing member or element reads
// as null, and As...() throws DataError when the value is of another kind.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

inline namespace engine {

class Json {
 public:
  using Array = std::vector<Json>;
  using Member = std::pair<std::string, Json>;
  using Object = std::vector<Member>;

  static constexpr int MAX_DEPTH = 128;

  Json();
  Json(bool value);
  template <std::integral T>
  Json(T value) : m_Value(static_cast<std::int64_t>(value)) {}
  Json(double value);
  Json(float value);  // kept as the shortest decimal that reads back as the same float
  Json(const char* value);
  Json(std::string_view value);
  Json(std::string value);
  Json(Array elements);
  Json(Object members);  // Json::Object{{"id", 7}, {"name", "cup"}}
  Json(const Json&);
  Json(Json&&) noexcept;
  Json& operator=(const Json&);
  Json& operator=(Json&&) noexcept;
  ~Json();

  // Throws DataError, naming `origin` with line and column. Of two members with one name, the
  // later value is kept. Nesting beyond MAX_DEPTH is an error.
  static Json Parse(std::string_view text, std::string_view origin = "JSON");

  // With no white space at all, or one value a line when `indent` is positive.
  std::string Dump(int indent = 0) const;

  bool IsNull() const { return std::holds_alternative<std::monostate>(m_Value); }
  bool IsBool() const { return std::holds_alternative<bool>(m_Value); }
  // A number written without a fraction or an exponent.
  bool IsInteger() const { return std::holds_alternative<std::int64_t>(m_Value); }
  bool IsNumber() const { return IsInteger() || std::holds_alternative<double>(m_Value); }
  bool IsString() const { return std::holds_alternative<std::string>(m_Value); }
  bool IsArray() const { return std::holds_alternative<Array>(m_Value); }
  bool IsObject() const { return std::holds_alternative<Object>(m_Value); }

  bool AsBool() const;
  int AsInt() const;  // throws when out of range
  std::int64_t AsInt64() const;
  float AsFloat() const;  // throws when out of range
  double AsDouble() const;
  const std::string& AsString() const;
  const Array& AsArray() const;
  Array& AsArray();
  const Object& AsObject() const;
  Object& AsObject();

  // Elements or members; 0 for any other value.
  std::size_t Size() const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  const Json* Find(std::string_view key) const;
  Json* Find(std::string_view key);
  const Json& operator[](std::string_view key) const;
  const Json& operator[](std::size_t index) const;

  // Replaces the member or adds it at the end, and returns it. Null becomes an object first.
  Json& Set(std::string_view key, Json value);
  void Erase(std::string_view key);
  // Null becomes an array first.
  void Append(Json value);

  bool operator==(const Json& other) const;

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> m_Value;
};

}  // namespace engine
