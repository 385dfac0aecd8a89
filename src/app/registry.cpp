/*
 * Builds the one registry that worlds use by default, by passing an empty one through the
 * registration function of each part of the engine and the game.
 */
#include "app/registry.h"

#include "ads/components.h"
#include "bridges/components.h"
#include "collab/components.h"
#include "devtools/components.h"
#include "engine/components.h"
#include "framework/components.h"
#include "gimmicks/components.h"
#include "physics/components.h"
#include "progress/components.h"
#include "puzzle/components.h"
#include "screens/components.h"
#include "stages/components.h"
#include "userstage/components.h"

const Registry& GameRegistry() {
  // Filled on the first call and constant from then on. Being static, it lasts until the program
  // ends, so a runner that takes it by default cannot outlive it.
  static const Registry types = [] {
    Registry registry;
    RegisterEngineComponents(registry);
    RegisterFrameworkComponents(registry);
    RegisterProgressComponents(registry);
    RegisterPuzzleComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterGimmickComponents(registry);
    RegisterPropComponents(registry);
    RegisterStageComponents(registry);
    RegisterAdsComponents(registry);
    RegisterBridgesComponents(registry);
    RegisterCollabComponents(registry);
    RegisterScreenComponents(registry);
    RegisterUserStageComponents(registry);
    RegisterDevtoolsComponents(registry);
    return registry;
  }();
  return types;
}
