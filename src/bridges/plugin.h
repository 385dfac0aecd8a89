// The plugin bridge: how the game reaches what only the device can do.
//
// A plugin is a named class with named methods. The game binds a PluginHandle by the class's name
// and calls synchronously; arguments and results are JSON values, whose strings may hold any bytes.
// A plugin answers later by posting a message to a named scene object. Messages arrive at the start
// of the next frame, never inside a call, so a caller may subscribe after it has asked.
//
// A class that is not installed leaves its handle unbound: calls then do nothing and give null.
// src/desktop/ has the desktop's plugins.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/base/json.h"
#include "engine/scene/message.h"

// The plugin has no such method, or could not do what was asked.
class PluginError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Plugin {
 public:
  Plugin() = default;
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;
  virtual ~Plugin() = default;

  // Runs the exposed method of that name and number of arguments.
  virtual Json Call(std::string_view method, const Json::Array& arguments);
  // A new object of the class, for the classes that have objects.
  virtual std::shared_ptr<Plugin> Construct();

 protected:
  // Parameters can be bool, int, float and strings; the result, if any, whatever a Json holds.
  template <class Result, class Self, class... Parameters>
  void Expose(std::string name, Result (Self::*method)(Parameters...)) {
    ExposeFunction<Parameters...>(std::move(name),
                                  std::bind_front(method, static_cast<Self*>(this)));
  }
  template <class... Parameters, class Function>
  void ExposeFunction(std::string name, Function function) {
    m_Methods[{std::move(name), sizeof...(Parameters)}] = [function](const Json::Array& arguments) {
      return Apply<Parameters...>(function, arguments, std::index_sequence_for<Parameters...>());
    };
  }

 private:
  template <class T>
  static T Argument(const Json& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value.AsBool();
    } else if constexpr (std::is_same_v<T, int>) {
      return value.AsInt();
    } else if constexpr (std::is_same_v<T, float>) {
      return value.AsFloat();
    } else {
      return value.AsString();
    }
  }

  template <class... Parameters, class Function, std::size_t... I>
  static Json Apply(const Function& function, [[maybe_unused]] const Json::Array& arguments,
                    std::index_sequence<I...>) {
    const auto call = [&] { return function(Argument<std::decay_t<Parameters>>(arguments[I])...); };
    if constexpr (std::is_void_v<decltype(call())>) {
      call();
      return {};
    } else {
      return call();
    }
  }

  using Signature = std::pair<std::string, std::size_t>;
  std::map<Signature, std::function<Json(const Json::Array&)>> m_Methods;
};

class PluginHandle {
 public:
  PluginHandle() = default;

  static PluginHandle Bind(std::string_view class_name);
  // A new object of the class.
  static PluginHandle Construct(std::string_view class_name);

  explicit operator bool() const { return m_Plugin != nullptr; }

  template <class... Arguments>
  Json Call(std::string_view method, const Arguments&... arguments) const {
    return m_Plugin ? m_Plugin->Call(method, Json::Array{Json(arguments)...}) : Json();
  }

 private:
  explicit PluginHandle(std::shared_ptr<Plugin> plugin) : m_Plugin(std::move(plugin)) {}

  std::shared_ptr<Plugin> m_Plugin;
};

// The current world's plugins.
namespace Plugins {

// The class that stands for the running application itself.
inline constexpr char ACTIVITY[] = "Activity";

// Replaces an earlier class of that name for the handles bound from now on.
void Install(std::string class_name, std::shared_ptr<Plugin> plugin);
// Null when it is not installed.
std::shared_ptr<Plugin> Find(std::string_view class_name);

// A message for an object that is gone or inactive by the next frame is dropped.
void PostMessage(std::string object_name, std::string message, MessageValue value = {});

}  // namespace Plugins
