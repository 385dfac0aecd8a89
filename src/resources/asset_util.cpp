/*
 * Answers three questions about a record: which kind of object it yields, where its file lies, and
 * what its bundle file is called. Kinds and extensions come from one table, so the loaders and the
 * content build agree on them. Downloaded and shipped paths both pass through Inside, which
 * refuses a path that is not safe before joining it to its root. The download root depends on
 * whether the external folder exists, which is looked up once in a world and then remembered.
 */
#include "resources/asset_util.h"

#include <fmt/format.h>

#include "engine/base/error.h"
#include "engine/io/data_folders.h"
#include "engine/io/encoding.h"
#include "engine/io/file.h"
#include "engine/scene/world.h"
#include "framework/debug.h"

namespace fs = std::filesystem;

namespace jp::co::trevosk::resman::util {
namespace {

struct TypeTraits {
  AssetType type;
  std::string_view extension;
  ObjectKind kind;
};

// TraitsOf searches this by type, so the order of the rows does not matter as long as each type
// has one. A type without a row can be neither loaded nor given an extension.
constexpr TypeTraits TYPE_TRAITS[] = {
    {AssetType::AllAssetInformations, "infos", ObjectKind::Catalogue},
    {AssetType::PackedAsset, "pak", ObjectKind::Pack},
    {AssetType::AssetBundleManifest, "abmanifest", ObjectKind::Manifest},
    {AssetType::AssetBundle, "", ObjectKind::Bundle},
    {AssetType::DataObject, "sobj", ObjectKind::DataObject},
    {AssetType::Binary, "bin", ObjectKind::Bytes},
    {AssetType::UI, "uiobj", ObjectKind::Template},
    {AssetType::Question, "zindo", ObjectKind::Template},
    {AssetType::Audio, "aud", ObjectKind::AudioClip},
    {AssetType::Sprite, "spr", ObjectKind::Sprite},
    {AssetType::StageComposition, "stagecomposition", ObjectKind::MasterData},
    {AssetType::CraftPartsMaster, "cp", ObjectKind::MasterData},
    {AssetType::CraftParts, "parts", ObjectKind::Template},
    {AssetType::CraftAudioMaster, "ca", ObjectKind::MasterData},
};

TypeTraits TraitsOf(AssetType type) {
  for (const TypeTraits& traits : TYPE_TRAITS) {
    if (traits.type == type) return traits;
  }
  // The None kind makes LoadObject throw, so an unlisted type ends as a failed load instead of
  // being read as something else.
  return {type, "", ObjectKind::None};
}

struct ExternalStorage {
  ExternalStorage() : path(DataFolders::External()) {
    std::error_code ignored;
    // With an error code, is_directory gives false instead of throwing when the folder is missing
    // or cannot be read. The download root is then the persistent folder.
    is_mounted = fs::is_directory(path, ignored);
  }

  fs::path path;
  bool is_mounted;
};

fs::path Inside(const fs::path& folder, std::string_view path) {
  // The check has to come before the join: with std::filesystem, an absolute right-hand path
  // replaces the folder altogether, and ".." parts would climb out of it.
  if (!IsSafeRelativePath(path)) throw DataError(fmt::format("unsafe asset path \"{}\"", path));
  return folder / path;
}

}  // namespace

bool AndroidExternalPathDetector::IsMounted() { return World::State<ExternalStorage>().is_mounted; }

fs::path AndroidExternalPathDetector::Path() { return World::State<ExternalStorage>().path; }

fs::path AssetUtil::GetDownloadedAssetPath() {
  return AndroidExternalPathDetector::IsMounted() ? AndroidExternalPathDetector::Path()
                                                  : DataFolders::Persistent() / "dl";
}

fs::path AssetUtil::GetDownloadedAssetPath(const AssetInformation& info) {
  return Inside(GetDownloadedAssetPath(), info.assetPath);
}

bool AssetUtil::ExistDownloadedAsset(const AssetInformation& info) {
  if (info.assetLocation != AssetLocation::Downloaded) {
    throw UsageError("info.assetLocation is invalid : " + NameOf(info.assetLocation));
  }
  // The path check comes first and stops there, so an unsafe path means "not there".
  // GetDownloadedAssetPath would throw DataError for it.
  return IsSafeRelativePath(info.assetPath) && FileExists(GetDownloadedAssetPath(info));
}

bool AssetUtil::DeleteDownloadedAssetDir() {
  std::error_code error;
  // remove_all does not treat a missing folder as an error, so deleting twice, or before any
  // download, gives true.
  fs::remove_all(GetDownloadedAssetPath(), error);
  if (error) Debug::LogError("rmdir Error: " + error.message());
  return !error;
}

fs::path AssetUtil::GetStreamingAssetsPath(std::string_view resource_path) {
  return Inside(World::Current().Options().assets, resource_path);
}

ObjectKind AssetUtil::GetKrandelObjectType(AssetType type) { return TraitsOf(type).kind; }

std::string AssetUtil::GetSubFolderName(AssetType type) { return NameOf(type); }

std::string AssetUtil::GetAssetBundleFileExtension(AssetType type) {
  const std::string_view extension = TraitsOf(type).extension;
  if (extension.empty()) Debug::LogWarning("Unknown Type: " + NameOf(type));
  return std::string(extension);
}

std::string AssetUtil::ToAssetBundleName(const AssetInformation& info) {
  const std::string name = ToLower(info.assetName);
  if (info.fileType != FileType::AssetBundle) return name;
  // A Question named "Q01" becomes "q01.zindo" when it is a bundle, and just "q01" with any other
  // file type.
  return name + "." + GetAssetBundleFileExtension(info.assetType);
}

void AssetUtil::ConvertRelativePath(AssetInformation& info) {
  const std::string folder = GetSubFolderName(info.assetType) + "/";
  // A local path keeps its case and has no extension: the type's name, a slash and the asset's
  // name. For a bundle the folder is put in lower case as well, as in "question/q01.zindo". Any
  // other record keeps the assetPath it came with, so callers must set the location and file type
  // first.
  if (info.assetLocation == AssetLocation::Local) {
    info.assetPath = folder + info.assetName;
  } else if (info.fileType == FileType::AssetBundle) {
    info.assetPath = ToLower(folder + ToAssetBundleName(info));
  }
}

}  // namespace jp::co::trevosk::resman::util

namespace jp::co::trevosk::resman::constants::AssetInformationConstants {
namespace {

std::string ProjectFolder(std::string_view branch, AssetType type, AssetLocation location) {
  // A local asset of the "AssetFiles" branch lies under
  // "Assets/ZindoAssets/AssetFiles/Resources/", in a folder named after its type; one of any other
  // location has "External" in place of "Resources".
  return fmt::format("{}/{}/{}/{}", ZINDOASSETS_BASEDIR_IN_PROJECT, branch,
                     location == AssetLocation::Local ? "Resources" : "External",
                     AssetUtil::GetSubFolderName(type));
}

}  // namespace

std::string GetAssetInformationDirectory(AssetType type, AssetLocation location) {
  return ProjectFolder("AssetInformations", type, location);
}

std::string GetAssetFileDirectory(AssetType type, AssetLocation location) {
  return ProjectFolder("AssetFiles", type, location);
}

}  // namespace jp::co::trevosk::resman::constants::AssetInformationConstants
