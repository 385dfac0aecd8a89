/*
 * Every constructor ends in the one that takes a record, which gets the loader first and asks it
 * for the asset, so m_Loader must stay declared before m_Asset.
 */
#include "framework/held_asset.h"

#include "progress/system_assets.h"
#include "resources/asset_load_manager.h"

HeldAsset::HeldAsset(SystemAssetsEnum::UI slot)
    : HeldAsset(*SystemAssets::Instance()->GetUIInfo(slot)) {}

HeldAsset::HeldAsset(SystemAssetsEnum::Sprite slot)
    : HeldAsset(*SystemAssets::Instance()->GetSpriteInfo(slot)) {}

HeldAsset::HeldAsset(const AssetInformation& record)
    : m_Loader(AssetLoadManager::Instance()), m_Asset(m_Loader->GetAsset(record)) {}

HeldAsset::~HeldAsset() {
  // The loader can be gone before this is, and then there is nothing to give back to.
  if (m_Loader) m_Loader->ReleaseAssetRef(m_Asset);
}

Ref<SceneObject> HeldAsset::Instantiate(const Placement& placement) const {
  return engine::Instantiate(m_Asset->Get<Template>(), placement);
}

Asset<Sprite> HeldAsset::GetSprite() const { return m_Asset->Get<Sprite>(); }
