// Every file that the game loads or downloads is named by a record: where the file lives, what it
// holds, its path, its CRC-32 and its size. Records are shared and never changed: a field that
// holds one is an AssetRecord.
//
// In data, a record is an object with the fields below, or just a path under content/:
//   "templates/ui/dialog.json"   "questions/0007.json#scene"   "sounds/button.json"
//   "art/logo.svg"               "art/system.json" (a sheet: all its sprites)
// Such a path is a built-in record that loads at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/assets.h"
#include "engine/scene/describe.h"

namespace jp::co::trevosk::resman::res {

enum class FileType { AssetBundle, Asset, PackedAssetBundle, Binary };

enum class AssetLocation {
  Local,            // built in: a path under content/
  Downloaded,       // under the download root
  StreamingAssets,  // a bundle that is shipped in content/
};

enum class AssetType {
  AllAssetInformations = 1,
  PackedAsset,
  AssetBundleManifest,
  AssetBundle,
  DataObject,
  Binary,
  UI,
  Question,
  Audio,
  Sprite,
  StageComposition,
  CraftPartsMaster,
  CraftParts,
  CraftAudioMaster,
};

EnumNames NamesOf(FileType);
EnumNames NamesOf(AssetLocation);
EnumNames NamesOf(AssetType);

// The enumerator's name, or the digits of a value that has none.
template <OneOf<FileType, AssetLocation, AssetType> Enum>
std::string NameOf(Enum value) {
  for (const auto& [name, number] : NamesOf(value)) {
    if (number == static_cast<int>(value)) return std::string(name);
  }
  return std::to_string(static_cast<int>(value));
}

struct AssetInformation;
struct PackedAssetInformations;
using AssetRecord = std::shared_ptr<const AssetInformation>;

struct AssetInformation {
  static void Describe(Fields<AssetInformation>& fields);

  // The record that a bare path stands for. Its folder and ending tell what the file holds.
  static AssetRecord BuiltIn(const std::string& path);
  // One of content/records.json, such as "AssetInformation/StageComposition". Throws DataError.
  static AssetRecord Named(const std::string& name);

  // Copies all but `parent` and the sizes.
  static void Copy(const AssetInformation& source, AssetInformation& destination);
  void CopyTo(AssetInformation& destination) const { Copy(*this, destination); }

  virtual ~AssetInformation() = default;
  virtual bool HaveChildrenSupported() const { return false; }
  std::int64_t assetFileSize() const { return assetFileSizeAndroid; }
  Json ToJson() const;

  // The pack that carries this file, if any. A member's AssetRecord keeps its pack alive.
  std::weak_ptr<const PackedAssetInformations> parent;
  std::string version;
  FileType fileType = FileType::AssetBundle;
  std::string assetName;  // of the asset inside its bundle
  std::string assetPath;
  AssetLocation assetLocation = AssetLocation::Local;
  AssetType assetType{};
  std::uint32_t crc32 = 0;
  std::int64_t assetFileSizeiOS = 0;
  std::int64_t assetFileSizeAndroid = 0;  // the size that this build goes by
  bool asArrayAssets = false;
  bool enabledLoadAsync = true;
};

// Files that are served as one archive. The pack has no file of its own on the device.
struct PackedAssetInformations : AssetInformation {
  bool HaveChildrenSupported() const override { return true; }

  std::vector<AssetInformation> assetList;
};

// The catalogue: {"format": 1, "assetInformations": [record, ...]}, where a pack's record holds its
// members under "assetList".
struct AllAssetInformations {
  // Both throw DataError.
  static Asset<AllAssetInformations> Load(const std::string& path);
  static Asset<AllAssetInformations> Parse(const Json& document, const std::string& origin);

  // Appends the pack and then its members, and makes it their parent.
  void AddPack(PackedAssetInformations pack);
  Json ToJson() const;

  std::vector<AssetRecord> assetInformations;
};

}  // namespace jp::co::trevosk::resman::res

namespace resman = jp::co::trevosk::resman;
using resman::res::AllAssetInformations;
using resman::res::AssetInformation;
using resman::res::AssetLocation;
using resman::res::AssetRecord;
using resman::res::AssetType;
using resman::res::FileType;
using resman::res::PackedAssetInformations;

template <>
struct engine::FieldCodec<AssetRecord> {
  static void Read(AssetRecord& field, const Json& value, FieldReader& reader);
};
