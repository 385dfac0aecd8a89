// What a class needs in order to declare its data in a static Describe, and the engine in order to
// run one: the declaring side of fields.h. The codecs that read each kind of field, and the reader,
// are in fields.h, which the file that defines a Describe includes; a header that only declares one
// (or names an enum's values, or teaches a type of its own to be a field) needs this alone.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/math.h"
#include "engine/scene/layer.h"
#include "engine/scene/message.h"
#include "engine/scene/ref.h"

inline namespace engine {

class Component;
class FieldReader;

// Lets data name an enum's values. Beside the enum, or as a friend in its class:
//   friend EnumNames NamesOf(Mode) { return {{"Draw", 0}, {"Finger", 1}}; }
using EnumNames = std::vector<std::pair<std::string_view, int>>;

// True of a type that is one of the others.
template <class T, class... Any>
concept OneOf = (std::is_same_v<T, Any> || ...);

// While a subtree is copied: each original with its copy.
using CopyMap = std::unordered_map<const Entity*, Entity*>;

// Read(field, json, reader) loads a value. A type that holds references also has Remap(field, map).
template <class T>
struct FieldCodec;

template <class T>
void RemapField(T& field, const CopyMap& map) {
  if constexpr (requires { FieldCodec<T>::Remap(field, map); }) FieldCodec<T>::Remap(field, map);
}

struct FieldType {
  void (*read)(void* field, const Json& value, FieldReader& reader);
  void (*assign)(void* field, const void* source);
  void (*remap)(void* field, const CopyMap& map);
};

template <class T>
inline constexpr FieldType FIELD_TYPE = {
    [](void* field, const Json& value, FieldReader& reader) {
      FieldCodec<T>::Read(*static_cast<T*>(field), value, reader);
    },
    [](void* field, const void* source) {
      *static_cast<T*>(field) = *static_cast<const T*>(source);
    },
    [](void* field, const CopyMap& map) { RemapField(*static_cast<T*>(field), map); }};

// One declared field of one instance.
struct FieldSlot {
  std::string_view name;
  void* address;
  const FieldType* type;
};

// What the engine wants from one run of a Describe: the fields, or the delivery of a message.
struct FieldQuery {
  std::vector<FieldSlot>* slots = nullptr;
  std::string_view message;
  const MessageValue* value = nullptr;  // null only asks whether the message is taken
  bool taken = false;
};

// Throws UsageError when the value is of another kind; numbers convert. For the types below only.
void Unpack(const MessageValue& value, bool& out);
void Unpack(const MessageValue& value, int& out);
void Unpack(const MessageValue& value, float& out);
void Unpack(const MessageValue& value, std::string& out);
void Unpack(const MessageValue& value, Ref<SceneObject>& out);

template <class T>
class Fields {
 public:
  Fields(T& target, FieldQuery& query) : m_Target(target), m_Query(query) {}

  template <class Value, class Owner>
  void operator()(std::string_view name, Value Owner::*member) {
    if (m_Query.slots) m_Query.slots->push_back({name, &(m_Target.*member), &FIELD_TYPE<Value>});
  }

  template <class B>
  void Base();

  template <class Result, class Owner, class... Parameter>
  void Message(std::string_view name, Result (Owner::*method)(Parameter...)) {
    if (m_Query.taken || name != m_Query.message) return;
    m_Query.taken = true;
    if (m_Query.value) (m_Target.*method)(Argument<std::decay_t<Parameter>>()...);
  }

 private:
  template <class Value>
  Value Argument() const {
    Value argument{};
    Unpack(*m_Query.value, argument);
    return argument;
  }

  T& m_Target;
  FieldQuery& m_Query;
};

template <class T>
concept Described = requires {
  &T::Describe;
};

template <class T>
void RunDescribe(T& target, FieldQuery& query) {
  if constexpr (Described<T>) {
    [&]<class Declarer>(void (*describe)(Fields<Declarer>&)) {
      Fields<Declarer> fields(target, query);
      describe(fields);
    }(&T::Describe);
  }
}

template <class T>
template <class B>
void Fields<T>::Base() {
  RunDescribe<B>(m_Target, m_Query);
}

}  // namespace engine
