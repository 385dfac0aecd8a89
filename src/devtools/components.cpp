/*
 * Adds the seven test scripts to the registry under their class names. The names are separate
 * strings, so renaming a class leaves its entry unchanged.
 */
#include "devtools/components.h"

#include "devtools/data_test_scenes.h"
#include "devtools/drawing_test_scenes.h"

void RegisterDevtoolsComponents(Registry& registry) {
  registry.Add<DrawTest>("DrawTest");
  registry.Add<ComplementTestScript>("ComplementTestScript");
  registry.Add<EditUtil>("EditUtil");
  registry.Add<SoundScript>("SoundScript");
  registry.Add<AssetBundleTest>("AssetBundleTest");
  registry.Add<NetworkHeaderCheckScript>("NetworkHeaderCheckScript");
  registry.Add<SaveDataCheckScript>("SaveDataCheckScript");
}
