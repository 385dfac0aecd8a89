/*
 * Hands out shared asset handles, counts their users and works out which downloaded files are out
 * of date. GetAsset answers from m_Loaded or makes a loader, which runs at once or waits in
 * m_PendingQueue; a handle can therefore be returned before its content is there. Update starts
 * waiting loaders, moves them to m_Queue and disposes of finished ones, within a bound per frame.
 * ReleaseAssetRef is the counterpart of GetAsset and drops an asset with its last user.
 * SetAllDownloadedAssetInformationList compares a new catalogue with m_DownloadedTable and fills
 * m_DiffList.
 */
#include "resources/asset_load_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_set>

#include "engine/base/error.h"
#include "framework/debug.h"
#include "resources/asset_loaders.h"
#include "resources/asset_util.h"
#include "resources/time_slice.h"

namespace jp::co::trevosk::resman::res {
namespace {

using namespace loader;

// The longest stretch of comparing records before the routine lets a frame pass.
constexpr std::chrono::milliseconds DIFFERENCE_SLICE{50};
// Dump indexes this by the number of an asset's Result, so the order must follow that enumeration.
constexpr std::string_view RESULT_NAMES[] = {"NONE", "UNKNWON", "NOT_FOUND", "NOT_SUPPORTED",
                                             "BROKEN"};

struct ManagerHolder {
  Ref<AssetLoadManager> instance;
};

std::string_view SchemeOf(AssetLocation location) {
  switch (location) {
    case AssetLocation::Local:
      return AssetLoadManager::ASSET_SCEME_LOCAL;
    case AssetLocation::Downloaded:
      return AssetLoadManager::ASSET_SCEME_DOWNLOADED;
    case AssetLocation::StreamingAssets:
      return AssetLoadManager::ASSET_SCEME_STREAMING_ASSETS;
  }
  return "";
}

std::string_view KindFolderOf(FileType type) {
  switch (type) {
    case FileType::AssetBundle:
      return "AssetBundle/";
    case FileType::Asset:
      return "KrandelAsset/";
    case FileType::Binary:
      return "Binary/";
    case FileType::PackedAssetBundle:
      // A pack has no folder of its own: its virtual path is the scheme followed directly by
      // assetPath.
      break;
  }
  return "";
}

bool IsSameEdition(const AssetInformation& a, const AssetInformation& b) {
  return a.crc32 == b.crc32 && a.version == b.version;
}

// What to download for `record` when nothing is known to be on the device, if anything.
AssetRecord FileToFetch(const AssetRecord& record) {
  if (record->assetLocation != AssetLocation::Downloaded) return nullptr;
  // A member arrives inside its pack, so the pack is what gets fetched.
  if (const AssetRecord pack = record->parent.lock()) return pack;
  // The pack's own record asks for nothing, since its members already name it.
  return record->HaveChildrenSupported() ? nullptr : record;
}

}  // namespace

// Looks in the remembered reference, then among the existing components, and creates a manager
// last. InitVariables runs only for one that is created here.
Ref<AssetLoadManager> AssetLoadManager::Instance() {
  Ref<AssetLoadManager>& instance = World::State<ManagerHolder>().instance;
  if (!instance) instance = FindComponent<AssetLoadManager>();
  if (!instance) {
    instance = SceneObject::Create("ResourceLoader")->AddComponent<AssetLoadManager>();
    instance->InitVariables();
  }
  return instance;
}

std::string AssetLoadManager::GetVirtualPathName(const AssetInformation& info) {
  return fmt::format("{}{}{}", SchemeOf(info.assetLocation), KindFolderOf(info.fileType),
                     info.assetPath);
}

void AssetLoadManager::OnCreate() { Object().KeepAcrossScenes(); }

void AssetLoadManager::InitVariables() {
  GC();
  // GC has disposed of the assets without users. Those still in use merely leave the cache, and
  // their holders keep the handles.
  m_Loaded.clear();
  m_Queue.clear();
  // Whoever waits for one of these would otherwise wait for ever.
  for (const auto& loader : std::exchange(m_PendingQueue, {})) loader->Load();
  // An empty table also makes the next SetAllDownloadedAssetInformationList run as a first one.
  m_DownloadedTable.clear();
  m_DiffList.clear();
  m_QuestionList.clear();
  LoadingThreshold = DEFAULT_LOAD_THRESHOLD;
}

GameAssetPtr AssetLoadManager::GetAsset(const AssetRecord& info) {
  if (!info) throw UsageError("GetAsset: no asset record");
  return GetAsset(*info);
}

GameAssetPtr AssetLoadManager::GetAsset(const AssetInformation& info) {
  const std::string key = GetVirtualPathName(info);
  if (const auto cached = m_Loaded.find(key); cached != m_Loaded.end()) {
    // A second request for the same virtual path gets the same handle, with a count of 2.
    // Protected assets are not counted, here or in ReleaseAssetRef.
    if (!cached->second->Protect) ++cached->second->RefCount;
    return cached->second;
  }
  const Ref<AbstractAssetLoader> loader = CreateLoader(info);
  if (!loader) {
    Debug::LogError("LOADER NOT FOUND : " + info.assetPath);
    return nullptr;
  }
  // Only a local record with enabledLoadAsync off is loaded before this returns; for the other
  // locations the flag does not matter here.
  if (info.enabledLoadAsync || info.assetLocation != AssetLocation::Local) {
    m_PendingQueue.push_back(loader);
  } else {
    loader->Load();
    loader->Dispose();
  }
  // The one user is the caller; the cache's own hold is not counted.
  loader->GetAsset()->RefCount = 1;
  return m_Loaded[key] = loader->GetAsset();
}

Ref<AbstractAssetLoader> AssetLoadManager::CreateLoader(const AssetInformation& info) {
  const std::string name = fmt::format("Loader({})", NameOf(info.assetLocation));
  switch (info.assetLocation) {
    case AssetLocation::StreamingAssets:
      return AbstractAssetLoader::Create<StreamingAssetsLoader>(name, Object(), info);
    case AssetLocation::Downloaded:
      return AbstractAssetLoader::Create<DownloadedAssetLoader>(name, Object(), info);
    case AssetLocation::Local:
      if (info.enabledLoadAsync) {
        return AbstractAssetLoader::Create<LocalAssetAsyncLoader>(name, Object(), info);
      }
      return AbstractAssetLoader::Create<LocalAssetLoader>(name, Object(), info);
  }
  // Reached only by a value outside the enumeration. GetAsset turns the empty reference into a
  // null handle.
  Debug::LogWarning("CreateLoader : NOT FOUND");
  return {};
}

// Returns what the caller may go on holding: the asset while others use it, or null once it is
// disposed of. A count of 2 falls to 1 and the asset comes back; a count of 1 falls to 0 and null
// does. Null, protected and already released assets come back unchanged.
GameAssetPtr AssetLoadManager::ReleaseAssetRef(GameAssetPtr asset) {
  if (!asset || asset->Protect || asset->RefCount <= 0) return asset;
  if (--asset->RefCount > 0) return asset;
  // A handle from before InitVariables must not take its successor out of the cache.
  const auto cached = m_Loaded.find(GetVirtualPathName(asset->AssetInformation));
  if (cached != m_Loaded.end() && cached->second == asset) m_Loaded.erase(cached);
  asset->Dispose();
  return nullptr;
}

// The count alone decides here, not Protect.
void AssetLoadManager::GC() {
  std::erase_if(m_Loaded, [](const auto& entry) {
    const auto& [key, asset] = entry;
    if (asset->RefCount > 0) return false;
    Debug::LogWarning("GC: " + key);
    asset->Dispose();
    return true;
  });
}

void AssetLoadManager::Dump() const {
  Debug::Log("------------------ DUMP BEGIN ------------------");
  for (const auto& [key, asset] : m_Loaded) {
    Debug::Log(fmt::format("{}=Stat:{} Ref:{}{}", key,
                           RESULT_NAMES[static_cast<int>(asset->Result)], asset->RefCount,
                           asset->Protect ? " *Protected" : ""));
  }
  Debug::Log("------------------ DUMP END ------------------");
}

void AssetLoadManager::Update() {
  // Starting comes before the sweep, so a loader that finishes within Load can be disposed of in
  // the same frame.
  StartPendingLoaders();
  DisposeFinishedLoaders();
}

int AssetLoadManager::LoadersPerFrame() const {
  // With a threshold of 5, 3 waiting loaders give 3 and 20 give 5. The lower limit of 1 keeps the
  // sweep going when nothing is waiting.
  return std::max(std::min(LoadingThreshold, PendingQueueCount()), 1);
}

void AssetLoadManager::StartPendingLoaders() {
  for (int count = LoadersPerFrame(); count > 0 && !m_PendingQueue.empty(); --count) {
    m_Queue.push_back(m_PendingQueue.front());
    m_PendingQueue.pop_front();
    m_Queue.back()->Load();
  }
}

void AssetLoadManager::DisposeFinishedLoaders() {
  const int scan_bound = LoadersPerFrame();
  int unfinished = 0;
  // The bound counts unfinished loaders passed over, not those disposed of. With a bound of 2 and
  // a queue of running, done, running, the middle one goes and the scan stops after the third.
  // Erasing brings the next loader to the same index, so the index stays.
  while (unfinished < std::min(scan_bound, QueueCount())) {
    if (m_Queue[unfinished]->IsFinished()) {
      m_Queue[unfinished]->Dispose();
      m_Queue.erase(m_Queue.begin() + unfinished);
    } else {
      ++unfinished;
    }
  }
}

// What to download for `record`, given the catalogue in the table, if anything.
AssetRecord AssetLoadManager::FileToUpdate(const AssetRecord& record) const {
  // Catalogues and manifests are left out of the difference, as is whatever is not downloaded.
  if (record->assetLocation != AssetLocation::Downloaded ||
      record->assetType == AssetType::AllAssetInformations ||
      record->assetType == AssetType::AssetBundleManifest) {
    return nullptr;
  }
  const AssetRecord pack = record->parent.lock();
  const auto known = m_DownloadedTable.find(GetVirtualPathName(*record));
  // A virtual path that the table does not know is new, and comes with its pack if it has one.
  if (known == m_DownloadedTable.end()) return pack ? pack : record;

  const AssetInformation& old = *known->second;
  // A pack has no file on the device to look for, so it counts as present.
  const bool is_present =
      record->HaveChildrenSupported() || AssetUtil::ExistDownloadedAsset(*record);
  if (const AssetRecord old_pack = old.parent.lock(); pack && old_pack) {
    // Between two packs, their editions decide: a member that did not change is still fetched when
    // its pack did.
    return is_present && IsSameEdition(*pack, *old_pack) ? nullptr : pack;
  }
  return is_present && IsSameEdition(*record, old) ? nullptr : record;
}

// The list is taken by value because the routine goes on in later frames, when a caller's list may
// be gone.
Routine AssetLoadManager::SetAllDownloadedAssetInformationList(std::vector<AssetRecord> list) {
  // Read once before the loop, which fills the table as it goes.
  const bool is_first = m_DownloadedTable.empty();
  m_DiffList.clear();
  m_QuestionList.clear();
  std::unordered_set<AssetRecord> listed;
  TimeSlice slice(DIFFERENCE_SLICE);
  for (const AssetRecord& record : list) {
    if (slice.IsOver()) {
      co_await NextFrame();
      slice.Restart();
    }
    if (record->assetType == AssetType::Question) m_QuestionList.push_back(record);
    const AssetRecord file = is_first ? FileToFetch(record) : FileToUpdate(record);
    // Many members name the same pack; the set lets it into m_DiffList once.
    const bool is_new = file && listed.insert(file).second;
    if (is_new) m_DiffList.push_back(file);
    if (is_first) {
      m_DownloadedTable[GetVirtualPathName(*record)] = record;
    } else if (is_new) {
      Debug::Log("Detected diff file: " + file->assetName);
      m_DownloadedTable[GetVirtualPathName(*record)] = file;
    }
  }
  // Names compare as text, so "10" comes before "9"; equal names keep the catalogue's order.
  std::ranges::stable_sort(m_QuestionList, {}, &AssetInformation::assetName);
  // The list is thinned out only now, as the loop above needs records of every file type.
  std::erase_if(list, [](const auto& record) { return record->fileType != FileType::AssetBundle; });
  AssetBundleFileList = std::move(list);
}

}  // namespace jp::co::trevosk::resman::res
