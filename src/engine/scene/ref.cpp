/*
 * Backs Ref with one table of slots, each holding an entity and its id. A new entity takes a
 * vacant slot and a fresh id; retiring clears the slot and offers it again, so an older Ref to
 * that slot no longer matches.
 */
#include "engine/scene/ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/error.h"

inline namespace engine {

// The table is never freed, so a Ref can be read at any point of the process's life.
struct Entity::Table {
  static Table& Get() {
    static Table& table = *new Table;
    return table;
  }

  std::vector<Slot> slots{Slot{}};
  std::vector<int> vacant;
  int last_id = 0;

  // Lets an empty Ref read slot 0 before the first entity makes the table.
  static inline Slot before_first_entity{};
};

Entity::Slot* Entity::s_Slots = &Table::before_first_entity;

Entity::Entity() {
  Table& table = Table::Get();
  if (table.vacant.empty()) {
    table.vacant.push_back(static_cast<int>(table.slots.size()));
    table.slots.emplace_back();
    // Growing may have moved the slots.
    s_Slots = table.slots.data();
  }
  m_Slot = table.vacant.back();
  table.vacant.pop_back();
  m_Id = ++table.last_id;
  s_Slots[m_Slot] = {this, m_Id};
}

Entity::~Entity() { Retire(); }

void Entity::Retire() {
  // The destructor comes here again after an early Retire and must not offer the slot twice.
  if (m_Slot == 0) return;
  s_Slots[m_Slot] = {};
  Table::Get().vacant.push_back(m_Slot);
  m_Slot = 0;
}

void Entity::ThrowEmptyRef(const std::type_info& pointer_type) {
  const std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(pointer_type.name(), nullptr, nullptr, nullptr), &std::free);
  const std::string name = readable ? readable.get() : pointer_type.name();
  throw UsageError("used an empty Ref<" + name.substr(0, name.rfind('*')) + ">");
}

}  // namespace engine
