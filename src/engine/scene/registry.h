// The names that scene data may use: component types, layers and shorthands.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

inline namespace engine {

class Registry {
 public:
  // Turns the value of a lower-case key of an object into more keys of that object.
  using Shorthand = Json (*)(const Json& value);

  // The arguments go to the constructor, so one class can serve under many names. A name can be
  // registered only once.
  template <class T, class... Args>
  void Add(std::string name, Args... args) {
    AddType(std::move(name), ComponentType::Of<T>(std::move(args)...));
  }
  void AddLayer(Layer layer) { m_Layers.insert(layer.Name()); }
  void AddShorthand(std::string key, Shorthand expand);

  // Null for an unknown name.
  std::shared_ptr<const ComponentType> FindType(std::string_view name) const;
  Shorthand FindShorthand(std::string_view key) const;
  bool HasLayer(std::string_view name) const;

 private:
  void AddType(std::string name, std::shared_ptr<const ComponentType> type);

  std::map<std::string, std::shared_ptr<const ComponentType>, std::less<>> m_Types;
  std::map<std::string, Shorthand, std::less<>> m_Shorthands;
  std::set<std::string, std::less<>> m_Layers{"Default"};
};

}  // namespace engine
