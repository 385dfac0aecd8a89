/*
 * Turns Json into the fields that a Describe lists and says where in the data a problem lies.
 * ReadSlots matches members to slots and ReadSlot runs the slot's codec; plain types end in a
 * ReadValue overload, while lists and structs come back to the reader one level deeper. The
 * overloads throw a DataError without a place, and ReadSlot adds it. References are resolved by
 * searching outwards from the referring object. The Unpack overloads and SceneEvent serve messages
 * at run time.
 */
#include "engine/scene/fields.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/base/error.h"
#include "engine/scene/assets.h"
#include "engine/scene/registry.h"

inline namespace engine {
namespace {

// Already says where it happened.
class PlacedError : public DataError {
 public:
  using DataError::DataError;
};

// The file is parsed when the Palette is made, not for each colour. A missing palette.json is no
// error at that point.
struct Palette {
  Json colors = Assets::TryRead("palette.json") ? Assets::ReadJson("palette.json") : Json();
};

// Checks the list and its length only; whether each element is a number is left to the caller's
// AsFloat.
const Json::Array& Numbers(const Json& value, std::size_t least, std::size_t most) {
  if (!value.IsArray() || value.Size() < least || value.Size() > most) {
    throw DataError(least == most
                        ? fmt::format("expected a list of {} numbers", least)
                        : fmt::format("expected a list of {} or {} numbers", least, most));
  }
  return value.AsArray();
}

Color HexColor(std::string_view text) {
  std::uint32_t bits = 0;
  const char* end = text.data() + text.size();
  // The size is tested first, so text[0] is not read from an empty string. from_chars stops at the
  // first character that is no hex digit, so "#12x456" leaves ptr short of the end and is refused.
  const bool well_formed = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                           std::from_chars(text.data() + 1, end, bits, 16).ptr == end;
  if (!well_formed) throw DataError(fmt::format("\"{}\" is no colour", text));
  // Six digits lack an alpha: "#ff8000" gives 0xff8000, which becomes 0xff8000ff, fully opaque.
  if (text.size() == 7) bits = bits << 8 | 0xff;
  return Color::FromBytes(bits >> 24, bits >> 16 & 0xff, bits >> 8 & 0xff, bits & 0xff);
}

// "goal:0.3" looks up "goal" and replaces the alpha of that entry with 0.3. Entries go straight to
// HexColor, so one entry cannot name another.
Color NamedColor(std::string_view text) {
  const std::size_t colon = text.find(':');
  const Json& entry = World::State<Palette>().colors[text.substr(0, colon)];
  if (!entry.IsString()) throw DataError(fmt::format("the palette has no colour \"{}\"", text));
  const Color color = HexColor(entry.AsString());
  if (colon == text.npos) return color;
  return color.WithAlpha(Json::Parse(text.substr(colon + 1), "alpha").AsFloat());
}

void ReadValue(bool& field, const Json& value) { field = value.AsBool(); }
void ReadValue(int& field, const Json& value) { field = value.AsInt(); }
void ReadValue(std::int64_t& field, const Json& value) { field = value.AsInt64(); }
void ReadValue(float& field, const Json& value) { field = value.AsFloat(); }
void ReadValue(std::string& field, const Json& value) { field = value.AsString(); }
void ReadValue(Json& field, const Json& value) { field = value; }

void ReadValue(unsigned& field, const Json& value) {
  // Going through 64 bits lets the upper half of the unsigned range in and keeps -1 from wrapping
  // round to a huge number.
  if (!std::in_range<unsigned>(value.AsInt64())) throw DataError("the number is out of range");
  field = static_cast<unsigned>(value.AsInt64());
}

void ReadValue(Vec2& field, const Json& value) {
  const auto& n = Numbers(value, 2, 2);
  field = {n[0].AsFloat(), n[1].AsFloat()};
}

void ReadValue(Vec3& field, const Json& value) {
  const auto& n = Numbers(value, 2, 3);
  // Two numbers leave z as it was: [1, 2] read into a field with z = 5 gives (1, 2, 5).
  field = {n[0].AsFloat(), n[1].AsFloat(), n.size() == 3 ? n[2].AsFloat() : field.z};
}

void ReadValue(Rect& field, const Json& value) {
  const auto& n = Numbers(value, 4, 4);
  field = {{n[0].AsFloat(), n[1].AsFloat()}, {n[2].AsFloat(), n[3].AsFloat()}};
}

void ReadValue(Color& field, const Json& value) {
  if (value.IsString()) {
    const std::string& text = value.AsString();
    field = text.starts_with('#') ? HexColor(text) : NamedColor(text);
  } else {
    const auto& n = Numbers(value, 3, 4);
    field = {n[0].AsFloat(), n[1].AsFloat(), n[2].AsFloat(), n.size() == 4 ? n[3].AsFloat() : 1};
  }
}

void ReadValue(Layer& field, const Json& value) {
  const std::string& name = value.AsString();
  // The check comes before the assignment, so a misspelt layer leaves the field unchanged.
  if (!World::Current().Types().HasLayer(name)) throw DataError("unknown layer \"" + name + "\"");
  field = name;
}

void ReadValue(LayerMask& field, const Json& value) {
  if (value == "all") {
    field = LayerMask::All();
    return;
  }
  // Starting afresh makes the list replace the field's default instead of adding to it.
  field = LayerMask();
  for (const Json& name : value.AsArray()) {
    Layer layer;
    ReadValue(layer, name);
    field = field | layer;
  }
}

void ReadValue(MessageValue& field, const Json& value) {
  if (value.IsNull()) {
    field = {};
  } else if (value.IsBool()) {
    field = value.AsBool();
  } else if (value.IsInteger()) {
    field = value.AsInt();
  } else if (value.IsNumber()) {
    field = value.AsFloat();
  } else {
    field = value.AsString();
  }
}

using Accepts = bool (*)(Entity&);

// The object itself is tried before its components, and the first component that fits wins. A null
// object gives null without a call to accepts.
Entity* Accepted(Ref<SceneObject> object, Accepts accepts) {
  if (!object || accepts(*object)) return object.Get();
  for (Component* component : object->ComponentView()) {
    if (accepts(*component)) return component;
  }
  return nullptr;
}

// Takes one step at a time; an empty path gives the object itself, and a step that leads nowhere
// ends the walk with null.
Ref<SceneObject> Follow(Ref<SceneObject> object, std::string_view path) {
  while (object && !path.empty()) {
    const std::string_view step = path.substr(0, path.find('/'));
    // The last step has no '/' after it, so the minimum keeps the removal within the path: for
    // "lamp" it removes 4 characters, not 5.
    path.remove_prefix(std::min(step.size() + 1, path.size()));
    if (step != ".") object = step == ".." ? object->Parent() : object->FindChild(step);
  }
  return object;
}

// Depth first, with the scope itself before its children. A matching name is not enough: for
// "door/handle", a door without a fitting handle is passed over and the search goes on.
Entity* SearchBelow(SceneObject& scope, std::string_view name, std::string_view rest,
                    Accepts accepts) {
  if (scope.Name() == name) {
    if (Entity* found = Accepted(Follow(scope, rest), accepts)) return found;
  }
  for (SceneObject* child : scope.ChildView()) {
    if (Entity* found = SearchBelow(*child, name, rest, accepts)) return found;
  }
  return nullptr;
}

template <class T>
void UnpackExactly(const MessageValue& value, T& out) {
  if (!std::holds_alternative<T>(value)) throw UsageError("a message's value is of the wrong kind");
  out = std::get<T>(value);
}

}  // namespace

template <PlainField T>
void FieldCodec<T>::Read(T& field, const Json& value, FieldReader&) {
  ReadValue(field, value);
}

// The body of Read is in this file, so each type in PlainField needs its line here, or code that
// reads such a field fails to link.
template struct FieldCodec<bool>;
template struct FieldCodec<int>;
template struct FieldCodec<unsigned>;
template struct FieldCodec<std::int64_t>;
template struct FieldCodec<float>;
template struct FieldCodec<std::string>;
template struct FieldCodec<Vec2>;
template struct FieldCodec<Vec3>;
template struct FieldCodec<Rect>;
template struct FieldCodec<Color>;
template struct FieldCodec<Layer>;
template struct FieldCodec<LayerMask>;
template struct FieldCodec<Json>;
template struct FieldCodec<MessageValue>;

void FieldReader::Fail(std::string_view problem) const {
  // A place that is only an origin, such as "Door:", already ends in a colon and gets no second
  // one.
  throw PlacedError(fmt::format("{}{} {}", m_Place, m_Place.ends_with(':') ? "" : ":", problem));
}

void FieldReader::ReadSlot(const FieldSlot& slot, const Json& value) {
  // The place grows in a copy, so the slots read next are unaffected. The first name follows a
  // space and deeper ones a dot, as in "Door: path.0"; an empty name adds nothing.
  FieldReader inner = *this;
  if (!slot.name.empty())
    inner.m_Place.append(m_Place.ends_with(':') ? " " : ".").append(slot.name);
  // PlacedError is itself a DataError, so it must be caught first. Otherwise every outer level
  // would add its own place to a message that already has the innermost one.
  try {
    slot.type->read(slot.address, value, inner);
  } catch (const PlacedError&) {
    throw;
  } catch (const DataError& error) {
    inner.Fail(error.what());
  }
}

// Fields that the data does not mention keep their values. Members are written one by one, so
// those before a faulty one have already changed when the error is thrown.
void FieldReader::ReadSlots(std::span<const FieldSlot> slots, const Json& members) {
  if (!members.IsObject()) Fail("expected an object");
  for (const auto& [name, value] : members.AsObject()) {
    const auto slot = std::ranges::find(slots, name, &FieldSlot::name);
    if (slot == slots.end()) Fail("unknown field \"" + name + "\"");
    ReadSlot(*slot, value);
  }
}

Entity& FieldReader::Resolve(const Json& path, Accepts accepts) const {
  const std::string_view text = path.AsString();
  // "door/handle" splits into the name "door" and the rest "handle"; without a '/', the rest is
  // empty.
  const std::string_view name = text.substr(0, text.find('/'));
  const std::string_view rest = text.substr(std::min(name.size() + 1, text.size()));
  Entity* found = nullptr;
  if (name == "." || name == "..") {
    found = Accepted(Follow(m_Object, text), accepts);
  } else {
    // Searches the referring object's own subtree, then its parent's, and so on up to the root, so
    // the nearest match wins. Without an object the loop does not run, and the lookup fails.
    for (Ref<SceneObject> scope = m_Object; scope && !found; scope = scope->Parent()) {
      found = SearchBelow(*scope, name, rest, accepts);
    }
  }
  if (!found) Fail(fmt::format("\"{}\" names no object of the right kind", text));
  return *found;
}

int FieldReader::EnumValue(const Json& value, const EnumNames& names) const {
  std::string choices;
  for (const auto& [name, number] : names) {
    // A number counts only if the table lists it, while an enum without names accepts any integer
    // that AsInt does.
    if (value == name || value == number) return number;
    choices.append(choices.empty() ? "" : ", ").append(name);
  }
  Fail(fmt::format("{} is none of {}", value.Dump(), choices));
}

void Unpack(const MessageValue& value, bool& out) { UnpackExactly(value, out); }

void Unpack(const MessageValue& value, int& out) {
  if (!std::holds_alternative<float>(value)) return UnpackExactly(value, out);
  // The cast drops the fraction: 2.7 becomes 2 and -2.7 becomes -2.
  out = static_cast<int>(std::get<float>(value));
}

void Unpack(const MessageValue& value, float& out) {
  if (!std::holds_alternative<int>(value)) return UnpackExactly(value, out);
  out = static_cast<float>(std::get<int>(value));
}

void Unpack(const MessageValue& value, std::string& out) { UnpackExactly(value, out); }

void Unpack(const MessageValue& value, Ref<SceneObject>& out) { UnpackExactly(value, out); }

// These names are the keys of one call in scene data. Being described also lets the vector codec
// read and remap a list of calls.
void SceneEvent::Call::Describe(Fields<Call>& fields) {
  fields("target", &Call::target);
  fields("message", &Call::message);
  fields("value", &Call::value);
}

void SceneEvent::operator()(const MessageValue& value) const {
  // Walks a copy, since a message may change the list or destroy the event. The target is tested
  // just before its turn, as an earlier call may have destroyed it. A call's own value takes
  // precedence over the one passed in.
  for (const Call& call : std::vector(calls)) {
    const bool has_own = !std::holds_alternative<std::monostate>(call.value);
    if (call.target) call.target->SendMessage(call.message, has_own ? call.value : value);
  }
}

void FieldCodec<SceneEvent>::Read(SceneEvent& field, const Json& value, FieldReader& reader) {
  // The empty key adds nothing to the place, so an error in the first call of a field "opened"
  // reads "opened.0.target".
  reader.Read("", value, field.calls);
  for (const SceneEvent::Call& call : field.calls) {
    // Checking here makes a misspelt message an error at loading. The target must therefore
    // already have the components that take the message.
    if (!call.target || !call.target->TakesMessage(call.message)) {
      reader.Fail("the target does not take the message \"" + call.message + "\"");
    }
  }
}

void FieldCodec<SceneEvent>::Remap(SceneEvent& field, const CopyMap& map) {
  // Targets inside the copied subtree are exchanged for their copies; those outside it are not in
  // the map and stay as they are.
  RemapField(field.calls, map);
}

}  // namespace engine
