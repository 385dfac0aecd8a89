/*
 * Enters the runtime components of a user stage in the caller's registry, each under a string
 * name, and adds one layer to it.
 */
#include "userstage/runtime/components.h"

#include "userstage/runtime/craft_bgm_manager.h"
#include "userstage/runtime/craft_zindo.h"
#include "userstage/runtime/effector_objects.h"
#include "userstage/runtime/floor_manager.h"
#include "userstage/runtime/goal_displays.h"
#include "userstage/runtime/parts_manager.h"
#include "userstage/runtime/physics_draw_manager.h"

namespace jp::co::vesko::physics::craft {

// The strings repeat the class names by hand: renaming a class leaves its string as it was, and a
// lookup by name follows the string.
void RegisterRuntimeComponents(Registry& registry) {
  registry.AddLayer(define::Layer::OTHER_LAYER);

  registry.Add<PhysicsPersonalManager>("PhysicsPersonalManager");
  registry.Add<PartsManager>("PartsManager");
  registry.Add<PhysicsDrawManager>("PhysicsDrawManager");
  registry.Add<GoalManager>("GoalManager");
  registry.Add<HitCheckWall>("HitCheckWall");
  registry.Add<GoalCaption>("GoalCaption");
  registry.Add<ClearCount>("ClearCount");
  registry.Add<ClearImage>("ClearImage");
  registry.Add<FloorManager>("FloorManager");
  registry.Add<CraftBGMManager>("CraftBGMManager");
  // PointEffectorObject and AreaEffectorObject are not entered here; they take their settings in
  // code, through Init.
  registry.Add<AreaEffectorDirectionDisplay>("AreaEffectorDirectionDisplay");
  registry.Add<AreaOutline>("AreaOutline");
  registry.Add<CraftZindo>("CraftZindo");
  registry.Add<CraftZindoDialog>("CraftZindoDialog");
  registry.Add<CraftZindoQuestion>("CraftZindoQuestion");
}

}  // namespace jp::co::vesko::physics::craft
