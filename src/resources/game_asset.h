#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "resources/asset_information.h"

inline namespace engine {
class AudioClip;
class Bundle;
class BundleManifest;
class Sprite;
class Template;
}  // namespace engine

namespace jp::co::trevosk::resman::res {

enum class AssetErrorCode { NONE, UNKNWON, NOT_FOUND, NOT_SUPPORTED, BROKEN };

// What a load can yield. Data objects and master data are Json; raw text and bytes are a string.
using LoadedObject = std::variant<std::monostate, Asset<Template>, Asset<Sprite>, Asset<AudioClip>,
                                  Asset<Json>, Asset<std::string>, Asset<Bundle>,
                                  Asset<BundleManifest>, Asset<AllAssetInformations>>;

// The handle of one asset, which its loader fills in over the following frames.
class GameAsset {
 public:
  // Null until loaded, after a failure, and when the asset is no T.
  template <class T>
  engine::Asset<T> Get() const {
    const auto* object = std::get_if<engine::Asset<T>>(&Asset);
    return object ? *object : nullptr;
  }
  // Of a record that asks for an array, in order: GetAll<Sprite>() gives a sheet's sprites.
  template <class T>
  std::vector<engine::Asset<T>> GetAll() const {
    std::vector<engine::Asset<T>> found;
    for (const LoadedObject& loaded : AllAssets) {
      if (const auto* object = std::get_if<engine::Asset<T>>(&loaded)) found.push_back(*object);
    }
    return found;
  }

  // Loaded, and with success.
  bool Available() const;
  void Reset();
  // Lets go of the asset, unless protected.
  void Dispose();

  bool Protect = false;  // never counted, released or disposed
  LoadedObject Asset;
  std::vector<LoadedObject> AllAssets;
  res::AssetInformation AssetInformation;  // a copy of the request, without parent and sizes
  AssetErrorCode Result = AssetErrorCode::NONE;
  bool Finished = false;  // whatever the outcome
  int RefCount = 0;
};

using GameAssetPtr = std::shared_ptr<GameAsset>;

}  // namespace jp::co::trevosk::resman::res

using resman::res::AssetErrorCode;
using resman::res::GameAsset;
using resman::res::GameAssetPtr;
