// One declaration of a type's data serves loading, copying, checking and animating:
//
//   static void Describe(Fields<DoorSwitch>& fields) {
//     fields.Base<Switch>();                      // the base class's fields and messages
//     fields("door", &DoorSwitch::m_Door);
//     fields.Message("Open", &DoorSwitch::Open);  // no parameter, or one that a MessageValue holds
//   }
//
// A field can be                      and is written in data as
//   bool, int, unsigned, float, string  itself
//   Vec2, Vec3                          [x, y] or [x, y, z]
//   Rect                                [left, bottom, right, top]
//   Color                               "#rrggbb", "#rrggbbaa", [r, g, b, a] or a palette.json
//   name,
//                                       which may add an alpha: "goal:0.3"
//   Layer, LayerMask                    a name; a list of names or "all"
//   an enum                             its number, or its name if it has EnumNames (below)
//   Ref<SceneObject>, Ref<a component>  the object's name or path; the nearest match to the
//                                       referring object wins. "." is that object, ".." its parent
//   Asset<T>                            its path (see assets.h)
//   SceneEvent, Json                    see message.h; anything
//   a struct with its own Describe      an object
//   vector, optional, shared_ptr        a list; the value or null; the value
// Other types join by specialising FieldCodec. A class without a Describe uses its base's.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/math.h"
#include "engine/scene/describe.h"
#include "engine/scene/layer.h"
#include "engine/scene/message.h"
#include "engine/scene/ref.h"

inline namespace engine {

// Knows where in which file a value is being read, and what references there mean.
class FieldReader {
 public:
  explicit FieldReader(std::string place, SceneObject* object = nullptr)
      : m_Place(std::move(place)), m_Object(object) {}

  // Reads `value`, found under `key` of the current place. Throws DataError.
  template <class T>
  void Read(std::string_view key, const Json& value, T& field);

  [[noreturn]] void Fail(std::string_view problem) const;
  const std::string& Place() const { return m_Place; }

  // For codecs.
  void ReadSlot(const struct FieldSlot& slot, const Json& value);
  void ReadSlots(std::span<const FieldSlot> slots, const Json& members);
  Entity& Resolve(const Json& path, bool (*accepts)(Entity&)) const;
  int EnumValue(const Json& value, const EnumNames& names) const;

 private:
  std::string m_Place;
  SceneObject* m_Object;
};

template <class T>
void FieldReader::Read(std::string_view key, const Json& value, T& field) {
  ReadSlot({key, &field, &FIELD_TYPE<T>}, value);
}

// Reads any field type from a document that is no scene, such as master data. Throws DataError.
template <class T>
T ReadData(const Json& value, std::string origin) {
  T data{};
  FieldReader(std::move(origin) + ":").Read("", value, data);
  return data;
}

template <class T>
concept PlainField = OneOf<T, bool, int, unsigned, std::int64_t, float, std::string, Vec2, Vec3,
                           Rect, Color, Layer, LayerMask, Json, MessageValue>;

template <PlainField T>
struct FieldCodec<T> {
  static void Read(T& field, const Json& value, FieldReader& reader);
};

template <class T>
requires std::is_enum_v<T>
struct FieldCodec<T> {
  static void Read(T& field, const Json& value, FieldReader& reader) {
    if constexpr (requires { NamesOf(field); }) {
      field = static_cast<T>(reader.EnumValue(value, NamesOf(field)));
    } else {
      field = static_cast<T>(value.AsInt());
    }
  }
};

template <Described T>
struct FieldCodec<T> {
  static void Read(T& field, const Json& value, FieldReader& reader) {
    reader.ReadSlots(Slots(field), value);
  }
  static void Remap(T& field, const CopyMap& map) {
    for (const FieldSlot& slot : Slots(field)) slot.type->remap(slot.address, map);
  }
  static std::vector<FieldSlot> Slots(T& field) {
    std::vector<FieldSlot> slots;
    FieldQuery query{.slots = &slots};
    RunDescribe(field, query);
    return slots;
  }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(Ref<T>& field, const Json& value, FieldReader& reader) {
    const auto accepts = [](Entity& entity) { return dynamic_cast<T*>(&entity) != nullptr; };
    field = value.IsNull() ? nullptr : static_cast<T*>(&reader.Resolve(value, accepts));
  }
  static void Remap(Ref<T>& field, const CopyMap& map) {
    const auto copy = map.find(field.Get());
    if (copy != map.end()) field = static_cast<T*>(copy->second);
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(std::vector<T>& field, const Json& value, FieldReader& reader) {
    field.clear();
    for (const Json& element : value.AsArray()) {
      T item{};
      reader.Read(std::to_string(field.size()), element, item);
      field.push_back(std::move(item));
    }
  }
  static void Remap(std::vector<T>& field, const CopyMap& map) {
    if constexpr (!std::is_same_v<T, bool>) {
      for (T& item : field) RemapField(item, map);
    }
  }
};

template <class T>
struct FieldCodec<std::optional<T>> {
  static void Read(std::optional<T>& field, const Json& value, FieldReader& reader) {
    field.reset();
    if (!value.IsNull()) FieldCodec<T>::Read(field.emplace(), value, reader);
  }
  static void Remap(std::optional<T>& field, const CopyMap& map) {
    if (field) RemapField(*field, map);
  }
};

// A record that a component shares with others at run time. A copy gets a record of its own.
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
  static void Read(std::shared_ptr<T>& field, const Json& value, FieldReader& reader) {
    if (!field) field = std::make_shared<T>();
    FieldCodec<T>::Read(*field, value, reader);
  }
  static void Remap(std::shared_ptr<T>& field, const CopyMap& map) {
    if (!field) return;
    field = std::make_shared<T>(*field);
    RemapField(*field, map);
  }
};

template <>
struct FieldCodec<SceneEvent> {
  static void Read(SceneEvent& field, const Json& value, FieldReader& reader);
  static void Remap(SceneEvent& field, const CopyMap& map);
};

}  // namespace engine
