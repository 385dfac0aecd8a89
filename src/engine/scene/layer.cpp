/*
 * Keeps one process-wide list of layer names, in which a layer's index is the position of its
 * name.
 */
#include "engine/scene/layer.h"

#include <algorithm>
#include <deque>

#include "engine/base/error.h"

inline namespace engine {
namespace {

// A deque, because emplace_back leaves references to its strings valid, and Name() hands such
// references out.
std::deque<std::string>& LayerNames() {
  static std::deque<std::string> names{"Default"};
  return names;
}

}  // namespace

Layer::Layer(std::string_view name) {
  auto& names = LayerNames();
  m_Index = static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
  if (m_Index == MAX_COUNT) throw UsageError("no room for the layer " + std::string(name));
  if (m_Index == std::ssize(names)) names.emplace_back(name);
}

const std::string& Layer::Name() const { return LayerNames()[m_Index]; }

}  // namespace engine
