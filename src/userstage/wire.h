// The JSON of the user-stage service and its documents. A record lists its keys once, in the order
// in which they are written:
//
//   void Keys(auto& wire) {
//     wire("craft_id", CraftID);
//     wire.Optional("title", Title);  // an absent key leaves the field as it is
//     wire.Stamp("version", Version, [] { return 1; });  // what is written whatever was read
//   }
//
// Reading is strict about kinds, and throws DataError: an int takes only a number without a decimal
// point (and keeps its low 32 bits), a float only one with, and a string also null. A Json field is
// an object or null that its user reads later.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/json.h"

namespace jp::co::vesko::physics::craft {

void ReadWire(const Json& json, bool& value);
void ReadWire(const Json& json, int& value);
void ReadWire(const Json& json, std::int64_t& value);
void ReadWire(const Json& json, float& value);
void ReadWire(const Json& json, std::string& value);
void ReadWire(const Json& json, Json& value);

template <class Record>
void ReadWire(const Json& json, Record& record);
template <class T>
Json ToWire(const T& value);

template <class T>
void ReadWire(const Json& json, std::optional<T>& value) {
  value.reset();
  if (!json.IsNull()) ReadWire(json, value.emplace());
}

template <class T>
void ReadWire(const Json& json, std::vector<T>& values) {
  values.clear();
  for (const Json& element : json.AsArray()) ReadWire(element, values.emplace_back());
}

class WireReader {
 public:
  explicit WireReader(const Json& object);

  template <class T>
  void operator()(std::string_view key, T& field) const {
    if (!m_Object.Has(key)) throw DataError("the key \"" + std::string(key) + "\" is missing");
    Optional(key, field);
  }
  template <class T>
  void Optional(std::string_view key, T& field) const {
    if (const Json* value = m_Object.Find(key)) ReadWire(*value, field);
  }
  // Optional, and not written when null.
  template <class T>
  void IfPresent(std::string_view key, T& field) const {
    Optional(key, field);
  }
  // Optional, and written as what `make` gives at the time of writing.
  template <class T, class Make>
  void Stamp(std::string_view key, T& field, const Make&) const {
    Optional(key, field);
  }

 private:
  const Json& m_Object;
};

class WireWriter {
 public:
  template <class T>
  void operator()(std::string_view key, const T& field) {
    object.Set(key, ToWire(field));
  }
  template <class T>
  void Optional(std::string_view key, const T& field) {
    (*this)(key, field);
  }
  template <class T>
  void IfPresent(std::string_view key, const T& field) {
    if (Json value = ToWire(field); !value.IsNull()) object.Set(key, std::move(value));
  }
  template <class T, class Make>
  void Stamp(std::string_view key, const T&, const Make& make) {
    (*this)(key, make());
  }

  Json object = Json::Object();
};

// A record with rules of its own has ParseFromJSON, which reading then prefers to Keys.
template <class Record>
void ReadWire(const Json& json, Record& record) {
  if constexpr (requires { record.ParseFromJSON(json); }) {
    record.ParseFromJSON(json);
  } else {
    const WireReader reader(json);
    record.Keys(reader);
  }
}

template <class T>
T FromWire(const Json& json) {
  T value{};
  ReadWire(json, value);
  return value;
}

template <class T>
Json ToWire(const T& value) {
  if constexpr (std::is_convertible_v<T, Json>) {
    return value;
  } else if constexpr (requires { value.has_value(); }) {
    return value ? ToWire(*value) : Json();
  } else if constexpr (requires { value.begin(); }) {
    Json::Array elements;
    for (const auto& element : value) elements.push_back(ToWire(element));
    return elements;
  } else {
    WireWriter writer;
    const_cast<T&>(value).Keys(writer);  // the writer only reads
    return std::move(writer.object);
  }
}

}  // namespace jp::co::vesko::physics::craft
