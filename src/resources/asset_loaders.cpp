/*
 * Turns a record into loaded objects and puts them, with a result code, into the loader's handle.
 * The free functions pick a way to read from the record's kind and from whether the file is built
 * in or lies in a bundle. They report trouble by throwing, and LoadBuiltIn, Extract and the two
 * Open functions turn that into an AssetErrorCode. Loaders that work with bundles do so in Run,
 * which starts in the first update after Load. DownloadedAssetLoader starts a child loader for
 * each listed dependency, waits for them, and then extracts its asset with those bundles mounted.
 */
#include "resources/asset_loaders.h"

#include <algorithm>
#include <list>

#include "engine/audio/audio.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/graphics/sprite.h"
#include "engine/io/bundle.h"
#include "engine/io/encoding.h"
#include "engine/scene/template.h"
#include "framework/debug.h"
#include "resources/asset_load_manager.h"
#include "resources/asset_util.h"

namespace jp::co::trevosk::resman::res::loader {
namespace {

using util::ObjectKind;
using enum AssetErrorCode;

ObjectKind KindOf(const AssetInformation& info) {
  return AssetUtil::GetKrandelObjectType(info.assetType);
}

// Built-in files share the engine's cache. A bundle's do not: their paths are only unique within
// that bundle.
enum class Source { BuiltIn, Bundle };

template <class T>
Asset<T> LoadFrom(Source source, const std::string& path) {
  return source == Source::BuiltIn ? Assets::Load<T>(path) : T::Load(path);
}

// Throws DataError, as do the next two.
LoadedObject LoadObject(ObjectKind kind, Source source, const std::string& path) {
  // The JSON, bytes and bundle cases ignore `source`, for they read through Assets in both cases.
  // Pack and None leave the switch and end in the throw below it.
  switch (kind) {
    case ObjectKind::Template:
      return LoadFrom<Template>(source, path);
    case ObjectKind::Sprite:
      return LoadFrom<Sprite>(source, path);
    case ObjectKind::AudioClip:
      return LoadFrom<AudioClip>(source, path);
    case ObjectKind::Manifest:
      return LoadFrom<BundleManifest>(source, path);
    case ObjectKind::Catalogue:
      return LoadFrom<AllAssetInformations>(source, path);
    case ObjectKind::DataObject:
    case ObjectKind::MasterData:
      return std::make_shared<const Json>(Assets::ReadJson(path));
    case ObjectKind::Bytes:
      return std::make_shared<const std::string>(Assets::Read(path));
    case ObjectKind::Bundle:
      return Bundle::FromBytes(Assets::Read(path), path);
    case ObjectKind::Pack:
    case ObjectKind::None:
      break;
  }
  throw DataError(path + ": its record names no kind of asset that can be loaded");
}

// The sprites of a sheet, or else the file's one object.
std::vector<LoadedObject> LoadObjects(ObjectKind kind, Source source, const std::string& path) {
  // Only a sprite record whose path ends in ".json" is a sheet. A sprite at "a.png" gives a list
  // of one.
  if (kind != ObjectKind::Sprite || !path.ends_with(".json")) {
    return {LoadObject(kind, source, path)};
  }
  const Asset<SpriteSheet> sheet = LoadFrom<SpriteSheet>(source, path);
  return {sheet->Sprites().begin(), sheet->Sprites().end()};
}

void LoadInto(GameAsset& asset, const AssetInformation& info, Source source,
              const std::string& path) {
  // Exactly one of the two fields is filled, so a user must read the one that matches the record's
  // asArrayAssets.
  if (info.asArrayAssets) {
    asset.AllAssets = LoadObjects(KindOf(info), source, path);
  } else {
    asset.Asset = LoadObject(KindOf(info), source, path);
  }
}

std::vector<LoadedObject> LoadEvery(ObjectKind kind, const Bundle& bundle) {
  std::vector<LoadedObject> objects;
  for (const std::string& path : bundle.Paths()) {
    try {
      // A bundle may mix kinds, so a DataError skips that file alone. Any other exception leaves
      // the loop and is handled in Extract.
      objects.push_back(LoadObject(kind, Source::Bundle, path));
    } catch (const DataError&) {
      // A file of another kind.
    }
  }
  return objects;
}

// Bad content is worth a line in every build, since the Result cannot say what is wrong with it.
AssetErrorCode Reported(const std::exception& error) {
  WriteLog(LogLevel::Warning, error.what());
  return NOT_FOUND;
}

// A plain function rather than a routine, so the mounts are gone when it returns and are never
// held across a frame.
AssetErrorCode Extract(GameAsset& asset, const AssetInformation& info, const Asset<Bundle>& bundle,
                       const std::vector<Asset<Bundle>>& dependencies) {
  // The dependencies are mounted in reverse and the bundle itself last: for dependencies A, B the
  // order is B, A, bundle. The list builds each mount in its own node and has no need to move it
  // afterwards.
  std::list<ScopedMount> mounts(dependencies.rbegin(), dependencies.rend());
  mounts.emplace_back(bundle);
  try {
    // A list of any kind but sprites means every fitting file in the bundle, and an empty list
    // counts as NOT_FOUND. A list of sprites comes from the one file called assetName, so it takes
    // the path below.
    if (info.asArrayAssets && KindOf(info) != ObjectKind::Sprite) {
      asset.AllAssets = LoadEvery(KindOf(info), *bundle);
      return asset.AllAssets.empty() ? NOT_FOUND : NONE;
    }
    const std::optional<std::string> path = bundle->Find(info.assetName);
    if (!path) return NOT_FOUND;
    LoadInto(asset, info, Source::Bundle, *path);
    return NONE;
  } catch (const std::exception& error) {
    return Reported(error);
  }
}

// A manifest or a bundle qualifies whatever its file type, the next four kinds only when packed in
// a bundle. For the rest, sprites and raw bytes among them, StreamingAssetsLoader fails with
// UNKNWON.
bool IsReadFromStreamingBundle(const AssetInformation& info) {
  switch (KindOf(info)) {
    case ObjectKind::Manifest:
    case ObjectKind::Bundle:
      return true;
    case ObjectKind::Catalogue:
    case ObjectKind::AudioClip:
    case ObjectKind::Template:
    case ObjectKind::DataObject:
      return info.fileType == FileType::AssetBundle;
    default:
      return false;
  }
}

}  // namespace

void AbstractAssetLoader::SetAssetInformation(const AssetInformation& info) {
  // Two copies, because the loader goes on reading its own while the handle is in the hands of its
  // users.
  info.CopyTo(m_Information);
  info.CopyTo(m_Asset->AssetInformation);
}

void AbstractAssetLoader::Finish(AssetErrorCode result) {
  // The result is written before the finished flag, so whoever sees Finished set finds the final
  // Result beside it.
  m_Asset->Result = m_Result = result;
  m_Asset->Finished = m_Finished = true;
}

void AbstractAssetLoader::Fail(AssetErrorCode result, std::string_view message) {
  Debug::LogError(message);
  Finish(result);
}

void AbstractAssetLoader::LoadBuiltIn() {
  try {
    LoadInto(*m_Asset, m_Information, Source::BuiltIn, m_Information.assetPath);
    Finish(NONE);
  } catch (const std::exception& error) {
    Finish(Reported(error));
  }
}

// Bundles are taken by value because the routine may outlive the caller's variables while it is
// suspended.
Routine AbstractAssetLoader::LoadAssetFromAssetBundle(Asset<Bundle> bundle,
                                                      std::vector<Asset<Bundle>> dependencies) {
  // The bundle is itself the asset here, so nothing is mounted or extracted.
  if (m_Information.assetType == AssetType::AssetBundle) {
    m_Asset->Asset = bundle;
    Finish(NONE);
    co_return;
  }
  // Stands in the handle until Finish. As a single asset is extracted before the wait, the handle
  // already holds it for a frame while Finished is still false; a list finishes without that wait.
  m_Asset->Result = UNKNWON;
  const AssetErrorCode result = Extract(*m_Asset, m_Information, bundle, dependencies);
  if (!m_Information.asArrayAssets) co_await NextFrame();
  Finish(result);
}

Asset<Bundle> AbstractAssetLoader::OpenDownloadedBundle() {
  try {
    return Bundle::FromFile(AssetUtil::GetDownloadedAssetPath(m_Information));
  } catch (const std::runtime_error& error) {
    Fail(NOT_FOUND, std::string("LoadAssetbundleFromMemory: ") + error.what());
    return nullptr;
  }
}

Asset<Bundle> AbstractAssetLoader::OpenStreamingBundle() {
  try {
    return Bundle::FromFile(AssetUtil::GetStreamingAssetsPath(m_Information.assetPath));
  } catch (const DataError& error) {
    // Handlers are tried in order, so DataError must come before the broader runtime_error. It
    // gives NOT_FOUND, and other runtime errors give UNKNWON.
    Fail(NOT_FOUND, std::string("LoadAssetbundleFromMemory: ") + error.what());
  } catch (const std::runtime_error& error) {
    Fail(UNKNWON, std::string("Failed to StreamingAssets Loading : ") + error.what());
  }
  return nullptr;
}

void LocalAssetAsyncLoader::Update() {
  if (IsFinished()) return;
  if (GetAssetInformation().asArrayAssets) {
    Fail(NOT_SUPPORTED, "Loading several built-in assets asynchronously is not supported");
  } else if (std::exchange(m_Requested, true)) {
    LoadBuiltIn();
  }
}

void RoutineLoader::Update() {
  // Clearing the flag while reading it makes one Load start one routine.
  if (std::exchange(m_RoutineForLoadReady, false)) StartRoutine(Run());
}

Routine StreamingAssetsLoader::Run() {
  const AssetInformation& info = GetAssetInformation();
  if (info.fileType == FileType::Asset && KindOf(info) == ObjectKind::AudioClip) {
    // Read here just to tell a missing file, which ends as UNKNWON, from one with bad content,
    // which LoadBuiltIn ends as NOT_FOUND.
    if (Assets::TryRead(info.assetPath)) {
      LoadBuiltIn();
    } else {
      Fail(UNKNWON, "Failed to StreamingAssets Loading : " + info.assetPath);
    }
  } else if (!IsReadFromStreamingBundle(info)) {
    Fail(UNKNWON, "StreamingAssets not support : " + NameOf(info.assetType));
  } else if (const Asset<Bundle> bundle = OpenStreamingBundle()) {
    Routine extraction = LoadAssetFromAssetBundle(bundle, {});
    co_await std::move(extraction);
  }
}

Routine DependencyAssetbundleLoader::Run() {
  const AssetLocation location = GetAssetInformation().assetLocation;
  if (location != AssetLocation::Downloaded && location != AssetLocation::StreamingAssets) {
    Fail(NOT_SUPPORTED, "NOT SUPPORT LOCATION TO AssetBundle loading : " + NameOf(location));
    co_return;
  }
  const Asset<Bundle> bundle =
      location == AssetLocation::Downloaded ? OpenDownloadedBundle() : OpenStreamingBundle();
  if (bundle) {
    GetAsset()->Asset = bundle;
    Finish(NONE);
  } else {
    // The handle has been finished by the Open function; this line adds which dependency it was.
    Debug::LogError(GetAssetInformation().assetPath + ": NOT FOUND");
  }
}

void DownloadedAssetLoader::Load() {
  const AssetInformation& info = GetAssetInformation();
  if (info.fileType != FileType::AssetBundle) {
    return Fail(NOT_SUPPORTED, "DownloadedAssetLoader: Supported AssetBundle only");
  }
  const AssetLoadManager& manager = *AssetLoadManager::Instance();
  std::vector<std::string> needed;
  // Without a manifest `needed` stays empty, and the bundle is loaded as if it had no
  // dependencies.
  if (manager.AssetbundleManifest) {
    needed = manager.AssetbundleManifest->AllDependencies(ToLower(info.assetPath));
  }
  for (const std::string& path : needed) {
    // Both sides are compared in lower case, the form in which the manifest is asked for its
    // paths.
    const auto found =
        std::ranges::find(manager.AssetBundleFileList, path,
                          [](const AssetRecord& record) { return ToLower(record->assetPath); });
    if (found == manager.AssetBundleFileList.end()) continue;
    const AssetInformation& record = **found;
    // Made on a child object of this loader and started directly, so it does not pass through the
    // manager's queue.
    m_DependenciesLoader.push_back(
        Create<DependencyAssetbundleLoader>("Dependency: " + record.assetName, Object(), record));
    m_DependenciesLoader.back()->Load();
  }
  // A needed path that the catalogue lacks is skipped above; loading is refused only when none was
  // found. With two needed and one listed, it goes on with that one.
  if (!needed.empty() && m_DependenciesLoader.empty()) {
    return Fail(NOT_FOUND, "AssetbundleLoader : DEPENDENCY FILES(S) NOT FOUND");
  }
  RoutineLoader::Load();
}

Routine DownloadedAssetLoader::Run() {
  std::vector<Asset<Bundle>> dependencies;
  // The children run side by side, so waiting for them in turn takes about as long as the slowest.
  // The first that failed ends the whole load.
  for (const Ref<DependencyAssetbundleLoader>& loader : m_DependenciesLoader) {
    while (!loader->IsFinished()) co_await NextFrame();
    if (loader->GetResult() != NONE) {
      Fail(UNKNWON, "Failed to load dependency file(s) @ " + GetAssetInformation().assetName);
      co_return;
    }
    // This reference keeps the dependency's bundle alive until the extraction is over.
    dependencies.push_back(loader->GetAsset()->Get<Bundle>());
  }
  if (const Asset<Bundle> bundle = OpenDownloadedBundle()) {
    Routine extraction = LoadAssetFromAssetBundle(bundle, std::move(dependencies));
    co_await std::move(extraction);
  }
}

}  // namespace jp::co::trevosk::resman::res::loader
