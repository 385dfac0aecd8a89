/*
 * Reads single JSON values into fields, the leaves at which the templates for records, lists and
 * optionals end.
 */
#include "userstage/wire.h"

namespace jp::co::vesko::physics::craft {

void ReadWire(const Json& json, bool& value) { value = json.AsBool(); }

// For example, 4294967297 becomes 1.
void ReadWire(const Json& json, int& value) { value = static_cast<int>(json.AsInt64()); }

void ReadWire(const Json& json, std::int64_t& value) { value = json.AsInt64(); }

void ReadWire(const Json& json, float& value) {
  // So 3 is refused where 3.0 is accepted.
  if (json.IsInteger()) throw DataError("expected a number with a decimal point");
  value = json.AsFloat();
}

void ReadWire(const Json& json, std::string& value) {
  value = json.IsNull() ? "" : json.AsString();
}

void ReadWire(const Json& json, Json& value) { value = json.IsNull() ? Json() : json.AsObject(); }

// Keeps only a reference, so the object must outlive the reader.
WireReader::WireReader(const Json& object) : m_Object(object) {
  if (!object.IsObject()) throw DataError("expected an object");
}

}  // namespace jp::co::vesko::physics::craft
