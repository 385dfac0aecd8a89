// Named messages: calls made by name, from animation clips, scene data and device bridges.
// A component lists those it takes in its Describe (see fields.h).
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/scene/ref.h"

inline namespace engine {

class SceneObject;
template <class>
class Fields;

using MessageValue = std::variant<std::monostate, bool, int, float, std::string, Ref<SceneObject>>;

// Calls that scene data binds to an event:
//   "onPressed": [{"target": "Door", "message": "Open", "value": 2}]
struct SceneEvent {
  struct Call {
    static void Describe(Fields<Call>& fields);

    Ref<SceneObject> target;
    std::string message;
    MessageValue value;
  };

  // A call without a value of its own passes `value` on.
  void operator()(const MessageValue& value = {}) const;

  std::vector<Call> calls;
};

}  // namespace engine
