// Where the file of a record lies, and how bundle files are named.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "resources/asset_information.h"

namespace jp::co::trevosk::resman::util {

// The kind of object that loading a record yields.
enum class ObjectKind {
  None,
  Catalogue,
  Pack,
  Manifest,
  Bundle,
  DataObject,
  MasterData,
  Bytes,
  Template,
  AudioClip,
  Sprite,
};

// Looks for the external files folder, once in a world. On a desktop the storage counts as mounted
// when that folder can be made.
namespace AndroidExternalPathDetector {

bool IsMounted();
std::filesystem::path Path();

}  // namespace AndroidExternalPathDetector

namespace AssetUtil {

// The download root: the external files folder, or "dl" in the persistent one when there is none.
std::filesystem::path GetDownloadedAssetPath();
// Throws DataError for a record whose path would lead out of the root.
std::filesystem::path GetDownloadedAssetPath(const AssetInformation& info);
// Throws UsageError for a record that is not a downloaded one.
bool ExistDownloadedAsset(const AssetInformation& info);
// Deletes the download root with all in it. A failure is logged.
bool DeleteDownloadedAssetDir();

// Of a file that is shipped with the game. Throws DataError for a path that leads elsewhere.
std::filesystem::path GetStreamingAssetsPath(std::string_view resource_path);

ObjectKind GetKrandelObjectType(AssetType type);
std::string GetSubFolderName(AssetType type);
std::string GetAssetBundleFileExtension(AssetType type);
std::string ToAssetBundleName(const AssetInformation& info);
// Gives a new record the path that its type and name call for, such as "question/a.zindo".
void ConvertRelativePath(AssetInformation& info);

}  // namespace AssetUtil
}  // namespace jp::co::trevosk::resman::util

namespace jp::co::trevosk::resman::constants::AssetInformationConstants {

constexpr std::string_view ZINDOASSETS_BASEDIR_IN_PROJECT = "Assets/ZindoAssets";
constexpr std::string_view ALL_ASSET_INFORMATION_NAME = "assetinformations";

// The authoring folders of records and of their files.
std::string GetAssetInformationDirectory(AssetType type, AssetLocation location);
std::string GetAssetFileDirectory(AssetType type, AssetLocation location);

}  // namespace jp::co::trevosk::resman::constants::AssetInformationConstants

namespace AssetUtil = resman::util::AssetUtil;
namespace AssetInformationConstants = resman::constants::AssetInformationConstants;
