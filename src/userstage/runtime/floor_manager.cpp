/*
 * Switches the four side blocks of the play field on or off as a stage document asks, working on
 * the children of the one FloorManager.
 */
#include "userstage/runtime/floor_manager.h"

#include "userstage/wire.h"

namespace jp::co::vesko::physics::craft {

void FloorManager::ParseFromJSON(const Json& json) {
  constexpr std::pair<const char*, const char*> SIDES[] = {{"is_floor_top", "BlockTop"},
                                                           {"is_floor_bottom", "BlockBottom"},
                                                           {"is_floor_left", "BlockLeft"},
                                                           {"is_floor_right", "BlockRight"}};
  if (!Instance() || json.IsNull()) return;
  const WireReader wire(json);
  for (const auto& [key, name] : SIDES) {
    const Ref<SceneObject> block = Instance()->Object().FindChild(name);
    // The present state is the default, so a key that is absent just sets the same state again.
    bool is_used = block->IsActiveSelf();
    wire.Optional(key, is_used);
    block->SetActive(is_used);
  }
}

}  // namespace jp::co::vesko::physics::craft
