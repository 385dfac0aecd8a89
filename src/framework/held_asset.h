#pragma once

#include <memory>

#include "engine/graphics/sprite.h"
#include "engine/scene/template.h"

namespace SystemAssetsEnum {
enum class UI;
enum class Sprite;
}  // namespace SystemAssetsEnum

namespace jp::co::trevosk::resman::res {
struct AssetInformation;
class AssetLoadManager;
class GameAsset;
}  // namespace jp::co::trevosk::resman::res

// One reference to an asset, taken from the resource loader and given back when this goes. Entries
// of the system asset table are there at once; for other records, watch Handle. Keep it in a
// std::optional for as long as the asset is in use.
class HeldAsset {
 public:
  explicit HeldAsset(SystemAssetsEnum::UI slot);
  explicit HeldAsset(SystemAssetsEnum::Sprite slot);
  explicit HeldAsset(const jp::co::trevosk::resman::res::AssetInformation& record);
  HeldAsset(const HeldAsset&) = delete;
  HeldAsset& operator=(const HeldAsset&) = delete;
  ~HeldAsset();

  const jp::co::trevosk::resman::res::GameAsset& Handle() const { return *m_Asset; }
  Ref<SceneObject> Instantiate(const Placement& placement = {}) const;
  Asset<Sprite> GetSprite() const;

 private:
  Ref<jp::co::trevosk::resman::res::AssetLoadManager> m_Loader;
  std::shared_ptr<jp::co::trevosk::resman::res::GameAsset> m_Asset;
};
