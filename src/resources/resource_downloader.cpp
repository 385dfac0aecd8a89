/*
 * Runs the update as coroutines that look once a frame whether transfers and asset loads have
 * ended. The initial phase reads the catalogue on the device, fetches the catalogue and the
 * manifest, and hands the chosen catalogue's records to AssetLoadManager, whose difference list
 * the next phase works from. The difference phase shrinks the caller's list as files arrive, and
 * the finish phase moves the new catalogue over the old one. InitAssetInformation must come first,
 * since the first and last phases use the three records it sets; a successful finish clears them.
 */
#include "resources/resource_downloader.h"

#include <algorithm>

#include "engine/io/bundle.h"
#include "engine/io/file.h"
#include "framework/debug.h"
#include "progress/game_data.h"
#include "resources/asset_load_manager.h"
#include "resources/asset_util.h"

namespace {

constexpr int PARALLEL_TRANSFERS = 2;
// Indexed by the number of a DownloadQueue::ErrorCode, so the order must be that of the enum's
// values.
constexpr std::string_view ERROR_CODE_NAMES[] = {"OK", "FAILED", "BROKEN", "ABORTED"};

// The catalogue or the manifest. No record can hold their CRCs, so their bytes are kept back until
// they have proved sound.
struct IndexFile {
  explicit IndexFile(AssetRecord record)
      : entry(std::make_shared<DownloadQueue>(std::move(record))) {
    entry->EnableCRCCheck = false;
    entry->EnableAutoSave = false;
    // The callback holds its own share of the buffer, so the buffer lasts as long as either the
    // entry's callback or this object needs it.
    entry->callback.OnDownloadSuccessful.Add(
        [bytes = bytes](DownloadQueue&, const std::string& data) { *bytes = data; });
    Downloader::Instance()->Queue(entry);
  }

  // Throws DataError.
  template <class T>
  void Check() const {
    // The loaded asset is dropped: what counts is that reading the bytes as a bundle, and the
    // asset as a T, did not throw.
    Bundle::FromBytes(*bytes, entry->Url())->Load<T>(entry->Information->assetName);
  }

  Downloader::Entry entry;
  std::shared_ptr<std::string> bytes = std::make_shared<std::string>();
};

// False, with the reason logged, if `work` meets a bad file or cannot write one.
bool Attempt(const std::function<void()>& work) {
  // Only runtime_error is caught. That takes in std::filesystem::filesystem_error, so failed moves
  // and removals end here too; other exceptions pass on to the caller.
  try {
    work();
    return true;
  } catch (const std::runtime_error& error) {
    Debug::LogError(std::string("Resource Download Error: ") + error.what());
    return false;
  }
}

bool StoreIndexFiles(const IndexFile& catalogue, const AssetInformation& catalogue_place,
                     const IndexFile& manifest) {
  return Attempt([&] {
    // Both are checked before either is written, so a broken manifest cannot leave a new catalogue
    // behind. The manifest then goes straight to its own place, while the catalogue goes to the
    // place it is given.
    catalogue.Check<AllAssetInformations>();
    manifest.Check<BundleManifest>();
    WriteFile(AssetUtil::GetDownloadedAssetPath(catalogue_place), *catalogue.bytes);
    WriteFile(AssetUtil::GetDownloadedAssetPath(*manifest.entry->Information), *manifest.bytes);
  });
}

}  // namespace

void ResourceDownloader::InitAssetInformation(AssetRecord catalogue, AssetRecord manifest) {
  const auto tmp = std::make_shared<AssetInformation>();
  // The suffix goes on a copy, so the record of the catalogue in force keeps its path.
  catalogue->CopyTo(*tmp);
  tmp->assetPath += TMP_SUFFIX;
  m_AaiInfo = std::move(catalogue);
  m_AaiInfoTmp = tmp;
  m_ManifestInfo = std::move(manifest);
}

// With 3 of 8 files counted this is 0.375. The total is 0 until the difference phase has started,
// and stays so if nothing differs; the test keeps that from being a division by zero.
float ResourceDownloader::Progress() const {
  return m_TotalDiffCount == 0 ? 0 : static_cast<float>(m_DownloadedDiffCount) / m_TotalDiffCount;
}

Routine ResourceDownloader::DownloadInitialFiles(Report report) {
  DownloadQueue::SetBaseUrl(GameData::State().AssetBundleBaseURL);
  AssetLoadManager::Instance()->InitVariables();
  co_await LoadLocalAllAssetInformation();

  const Ref<Downloader> downloader = Downloader::Instance();
  downloader->poolSize = PARALLEL_TRANSFERS;
  const IndexFile catalogue(m_AaiInfo);
  const IndexFile manifest(m_ManifestInfo);
  while (!downloader->QueueEmpty()) co_await NextFrame();

  // One success and one failure is reported as false, to be tried again. Only when both transfers
  // failed in the same way are the local files considered.
  if (catalogue.entry->Result != manifest.entry->Result) {
    Debug::LogError("Resource Download Error: Invalid download results.");
    report(false);
  } else if (catalogue.entry->Result != DownloadQueue::ErrorCode::OK) {
    co_await FallBackToLocalFiles(report);
  } else if (StoreIndexFiles(catalogue, *m_AaiInfoTmp, manifest)) {
    co_await SetDownloadedInitialData(m_AaiInfoTmp, report);
  } else {
    report(false);
  }
}

Routine ResourceDownloader::LoadLocalAllAssetInformation() {
  // If this is still empty afterwards, no catalogue could be loaded, and FallBackToLocalFiles has
  // nothing to fall back on.
  m_LocalAssetList.reset();
  if (!AssetUtil::ExistDownloadedAsset(*m_AaiInfo)) {
    // After an interrupted first download, "_tmp" is all that says which edition the files on the
    // device are of. The next catalogue is about to take its place.
    Attempt([this] { PromoteTmpCatalogue(); });
    if (!AssetUtil::ExistDownloadedAsset(*m_AaiInfo)) co_return;
  }
  const Ref<AssetLoadManager> manager = AssetLoadManager::Instance();
  const GameAssetPtr handle = manager->GetAsset(m_AaiInfo);
  while (!handle->Finished) co_await NextFrame();
  const Asset<AllAssetInformations> catalogue = handle->Get<AllAssetInformations>();
  manager->ReleaseAssetRef(handle);
  if (!catalogue) co_return;
  m_LocalAssetList = catalogue->assetInformations;
  co_await manager->SetAllDownloadedAssetInformationList(*m_LocalAssetList);
}

Routine ResourceDownloader::FallBackToLocalFiles(Report report) {
  if (!m_LocalAssetList || !AssetUtil::ExistDownloadedAsset(*m_ManifestInfo)) {
    Debug::LogError("Resource Download Error: Can not find downloaded files.");
    report(false);
  } else if (!ValidateLocalFiles()) {
    Debug::LogError("Resource Download Error: Require fource re download.");
    report(false);
  } else {
    // The finish phase must not promote the catalogue of an update that never completed.
    DeleteAllAssetInformationTmpFile();
    co_await SetDownloadedInitialData(m_AaiInfo, report);
  }
}

// Needs m_LocalAssetList to be set, which FallBackToLocalFiles tests first. Records that are not
// of the Downloaded location, or for which HaveChildrenSupported holds, are passed over; one
// absent file among the rest gives false.
bool ResourceDownloader::ValidateLocalFiles() const {
  return std::ranges::all_of(*m_LocalAssetList, [](const AssetRecord& record) {
    return record->assetLocation != AssetLocation::Downloaded || record->HaveChildrenSupported() ||
           AssetUtil::ExistDownloadedAsset(*record);
  });
}

Routine ResourceDownloader::SetDownloadedInitialData(AssetRecord catalogue_info, Report report) {
  const Ref<AssetLoadManager> manager = AssetLoadManager::Instance();
  // Both loads are requested before the wait, so neither has to end before the other begins.
  const GameAssetPtr manifest = manager->GetAsset(m_ManifestInfo);
  const GameAssetPtr handle = manager->GetAsset(catalogue_info);
  while (!manifest->Finished || !handle->Finished) co_await NextFrame();
  manager->AssetbundleManifest = manifest->Get<BundleManifest>();
  manifest->Protect = true;

  const Asset<AllAssetInformations> catalogue = handle->Get<AllAssetInformations>();
  manager->ReleaseAssetRef(handle);
  if (catalogue) {
    co_await manager->SetAllDownloadedAssetInformationList(catalogue->assetInformations);
  }
  // Without the manifest a bundle would load without the bundles that it needs.
  if (!manager->AssetbundleManifest) Debug::LogError("Resource Download Error: No manifest.");
  report(catalogue != nullptr && manager->AssetbundleManifest != nullptr);
}

Routine ResourceDownloader::DownloadDiffFiles(RecordList diff, Report report) {
  const Ref<Downloader> downloader = Downloader::Instance();
  m_DiffFailed = false;
  // The total comes from the manager's list, not from `diff`, which is shorter on a second run. If
  // 10 files differ and 4 came before a failure, the retry queues 6 but still counts from 4
  // towards 10.
  m_TotalDiffCount = std::ssize(AssetLoadManager::Instance()->DiffAssetInformationList());
  for (const AssetRecord& record : *diff) downloader->Queue(DiffEntry(record, diff));

  while (!downloader->QueueEmpty() && !m_DiffFailed) co_await NextFrame();
  // One failure ends the phase early. Records that did not arrive stay in `diff`, so it is not
  // empty, false is reported, and a retry queues just those.
  if (m_DiffFailed) downloader->ClearDownloadingQueue();
  report(diff->empty());
}

Downloader::Entry ResourceDownloader::DiffEntry(const AssetRecord& record, const RecordList& diff) {
  const auto on_failure = [this](DownloadQueue& entry) {
    Debug::LogWarning(ERROR_CODE_NAMES[static_cast<int>(entry.Result)]);
    Debug::LogWarning(entry.Information->assetPath);
    m_DiffFailed = true;
  };
  // Counts by the list: a pack that was dropped while being unpacked can arrive twice.
  const auto on_success = [this, diff](DownloadQueue& entry, const std::string&) {
    // std::erase returns how many records it took out: 1 at the first arrival, 0 at a repeat, so
    // the count cannot pass the total through repeats.
    m_DownloadedDiffCount += static_cast<int>(std::erase(*diff, entry.Information));
  };
  const auto entry = std::make_shared<DownloadQueue>(record);
  entry->callback.OnDownloadFailed.Add({this, on_failure});
  entry->callback.OnDownloadSuccessful.Add({this, on_success});
  return entry;
}

Routine ResourceDownloader::FinishDownloding(Report report) {
  co_await NextFrame();
  // The records are cleared last, so if a step throws, they are still there for another run. Once
  // they are cleared, a further call reports true without doing anything.
  report(!m_AaiInfo || Attempt([this] {
    PromoteTmpCatalogue();
    MigretionLagacyFiles();
    AssetLoadManager::Instance()->AssetBundleFileList.push_back(m_AaiInfo);
    m_AaiInfo = m_AaiInfoTmp = m_ManifestInfo = nullptr;
  }));
}

void ResourceDownloader::PromoteTmpCatalogue() {
  // Without a "_tmp" file the catalogue in force stays. That is the case after a fallback to local
  // files, or when a rerun follows a move that had already succeeded.
  if (!AssetUtil::ExistDownloadedAsset(*m_AaiInfoTmp)) return;
  MoveFile(AssetUtil::GetDownloadedAssetPath(*m_AaiInfoTmp),
           AssetUtil::GetDownloadedAssetPath(*m_AaiInfo));
}

void ResourceDownloader::MigretionLagacyFiles() {
  const std::filesystem::path folder = GameData::GetSaveExternalPath() / "cd/";
  if (!std::filesystem::is_directory(folder)) return;
  Debug::Log("ResourceDownloader : MigretionFromLagacy Delete path -> " + folder.string());
  std::filesystem::remove_all(folder);
}

void ResourceDownloader::DeleteAllAssetInformationTmpFile() {
  if (!m_AaiInfoTmp) return;
  // Removing a file that is not there is no error for std::filesystem::remove, so this may be
  // called whether or not a new catalogue was stored.
  Attempt([this] { std::filesystem::remove(AssetUtil::GetDownloadedAssetPath(*m_AaiInfoTmp)); });
}
