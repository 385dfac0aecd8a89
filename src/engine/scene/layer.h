// Layers sort objects for collisions, queries and cameras. An object is on exactly one.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

inline namespace engine {

class Layer {
 public:
  static constexpr int MAX_COUNT = 32;

  Layer() = default;  // "Default"
  // A name gets its index when first used. Scene data may use only the registry's layers.
  Layer(std::string_view name);
  Layer(const std::string& name) : Layer(std::string_view(name)) {}
  Layer(const char* name) : Layer(std::string_view(name)) {}

  int Index() const { return m_Index; }
  const std::string& Name() const;

  bool operator==(const Layer&) const = default;

 private:
  int m_Index = 0;
};

class LayerMask {
 public:
  constexpr LayerMask() = default;  // no layer
  LayerMask(Layer layer) : m_Bits(1u << layer.Index()) {}
  LayerMask(std::initializer_list<Layer> layers) {
    for (const Layer layer : layers) m_Bits |= LayerMask(layer).m_Bits;
  }

  static constexpr LayerMask All() { return ~LayerMask(); }

  bool Contains(Layer layer) const { return (m_Bits >> layer.Index()) & 1; }
  constexpr LayerMask operator~() const { return FromBits(~m_Bits); }
  constexpr LayerMask operator|(LayerMask other) const { return FromBits(m_Bits | other.m_Bits); }
  constexpr LayerMask operator&(LayerMask other) const { return FromBits(m_Bits & other.m_Bits); }

  bool operator==(const LayerMask&) const = default;

 private:
  static constexpr LayerMask FromBits(std::uint32_t bits) {
    LayerMask mask;
    mask.m_Bits = bits;
    return mask;
  }

  std::uint32_t m_Bits = 0;
};

}  // namespace engine
