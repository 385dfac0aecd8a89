/*
 * Sets the world's gravity from a table of named presets indexed by the enum. The same table
 * supplies the enum's names, so the two cannot drift apart. Going back to DEFAULT also restores
 * the scale and removes the backdrop.
 */
#include "puzzle/gravity_manager_script.h"

#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "progress/game_constants.h"

namespace {

using GameData::GRAVITY_HALF;
using GameData::GRAVITY_NORMAL;

struct Preset {
  std::string_view name;
  Vec2 gravity;
};

// In the order of the enum.
constexpr Preset PRESETS[] = {
    {"DEFAULT", {0, -GRAVITY_NORMAL}},
    {"TOP", {0, GRAVITY_NORMAL}},
    {"TOP_RIGHT", {GRAVITY_HALF, GRAVITY_HALF}},
    {"RIGHT", {GRAVITY_NORMAL, 0}},
    {"BOTTOM_RIGHT", {GRAVITY_HALF, -GRAVITY_HALF}},
    {"BOTTOM", {0, -GRAVITY_NORMAL}},
    {"BOTTOM_LEFT", {-GRAVITY_HALF, -GRAVITY_HALF}},
    {"LEFT", {-GRAVITY_NORMAL, 0}},
    {"TOP_LEFT", {-GRAVITY_HALF, GRAVITY_HALF}},
    {"ZERO_GRAVITY", {0, 0}},
    {"UNKNOWN", {0, -GRAVITY_NORMAL}},
};

}  // namespace

EnumNames NamesOf(GravityManagerScript::Gravity) {
  EnumNames names;
  // The size before each insertion is the number: DEFAULT gets 0, TOP gets 1. Moving a row
  // therefore changes both its number and its gravity.
  for (const Preset& preset : PRESETS) names.emplace_back(preset.name, names.size());
  return names;
}

void GravityManagerScript::Describe(Fields<GravityManagerScript>& fields) {
  fields("backdrop", &GravityManagerScript::m_BG);
}

void GravityManagerScript::SetGravity(Gravity preset) {
  const auto index = static_cast<std::size_t>(preset);
  // A value outside the table falls back to the first row.
  Physics::SetGravity(PRESETS[index < std::size(PRESETS) ? index : 0].gravity);
  // Compares the preset, not the vector: BOTTOM pulls just like DEFAULT but counts as abnormal,
  // and keeps scale and backdrop.
  m_IsAbnormalGravity = preset != Gravity::DEFAULT;
  if (m_IsAbnormalGravity) return;
  m_GravityScale = 1;
  DeleteBlackHole();
}

void GravityManagerScript::DeleteBlackHole() {
  if (m_BG) m_BG->Destroy();
  // Clearing the reference makes a second call do nothing.
  m_BG = nullptr;
}
