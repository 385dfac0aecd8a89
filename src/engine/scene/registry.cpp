/*
 * Stores what scene data may name and looks it up; the finders answer an unknown name with null or
 * false, not an exception.
 */
#include "engine/scene/registry.h"

#include "engine/base/error.h"

inline namespace engine {

void Registry::AddType(std::string name, std::shared_ptr<const ComponentType> type) {
  if (m_Types.contains(name)) throw UsageError(name + " is registered twice");
  m_Types.emplace(std::move(name), std::move(type));
}

void Registry::AddShorthand(std::string key, Shorthand expand) {
  // Unlike in AddType, a second shorthand for the same key replaces the first.
  m_Shorthands[std::move(key)] = expand;
}

std::shared_ptr<const ComponentType> Registry::FindType(std::string_view name) const {
  const auto found = m_Types.find(name);
  return found == m_Types.end() ? nullptr : found->second;
}

Registry::Shorthand Registry::FindShorthand(std::string_view key) const {
  const auto found = m_Shorthands.find(key);
  return found == m_Shorthands.end() ? nullptr : found->second;
}

// Knows "Default" and what went through AddLayer; making a Layer alone does not add it.
bool Registry::HasLayer(std::string_view name) const { return m_Layers.contains(name); }

}  // namespace engine
