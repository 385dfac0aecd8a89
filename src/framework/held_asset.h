#pragma once

#include <memory>

#include "engine/graphics/sprite.h"
#include "engine/scene/template.h"

namespace SystemAssetsEnum {
enum class UI;
enum class Sprite;
}  // namespace SystemAssetsEnum

namespace jp::co::trevosk::resman::res {
class AssetLoadManager;
class GameAsset;
}  // namespace jp::co::trevosk::resman::res

// One reference to an entry of the system asset table, taken from the resource loader and given
// back when this goes. Keep it in a std::optional for as long as the asset is in use.
class HeldAsset {
 public:
  explicit HeldAsset(SystemAssetsEnum::UI slot);
  explicit HeldAsset(SystemAssetsEnum::Sprite slot);
  HeldAsset(const HeldAsset&) = delete;
  HeldAsset& operator=(const HeldAsset&) = delete;
  ~HeldAsset();

  Ref<SceneObject> Instantiate(const Placement& placement = {}) const;
  Asset<Sprite> GetSprite() const;

 private:
  Ref<jp::co::trevosk::resman::res::AssetLoadManager> m_Loader;
  std::shared_ptr<jp::co::trevosk::resman::res::GameAsset> m_Asset;
};
