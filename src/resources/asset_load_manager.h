// The one place through which the game loads assets. Handles are cached under a virtual path and
// counted, so an asset is loaded once however many hold it:
//
//   m_Dialog = AssetLoadManager::Instance()->GetAsset(record);
//   while (!m_Dialog->Finished) co_await NextFrame();  // a built-in path has finished already
//   Instantiate(m_Dialog->Get<Template>());
//   ...
//   m_Dialog = AssetLoadManager::Instance()->ReleaseAssetRef(m_Dialog);
//
// The manager also knows which files have been downloaded, and finds out from a new catalogue which
// must be fetched.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/component.h"
#include "resources/game_asset.h"

namespace jp::co::trevosk::resman::res {

namespace loader {
class AbstractAssetLoader;
}

class AssetLoadManager : public Component {
 public:
  static constexpr std::string_view ASSET_SCEME_LOCAL = "local://";
  static constexpr std::string_view ASSET_SCEME_STREAMING_ASSETS = "streamingassets://";
  static constexpr std::string_view ASSET_SCEME_DOWNLOADED = "downloaded://";
  static constexpr int DEFAULT_LOAD_THRESHOLD = 4;

  // The scene's, or a new one. It survives scene loads.
  static Ref<AssetLoadManager> Instance();
  static std::string GetVirtualPathName(const AssetInformation& info);

  // Forgets the cache, the loads under way and the downloaded files.
  void InitVariables();

  // Takes one reference. A failed load ends in the handle's Result; null means that the record's
  // location is unknown. Throws UsageError for no record.
  GameAssetPtr GetAsset(const AssetRecord& info);
  GameAssetPtr GetAsset(const AssetInformation& info);
  // Gives one reference back. Returns the handle, or null if that was the last.
  GameAssetPtr ReleaseAssetRef(GameAssetPtr asset);
  // Drops the cached handles that have no reference.
  void GC();
  // Logs the cache.
  void Dump() const;

  int QueueCount() const { return static_cast<int>(m_Queue.size()); }
  int PendingQueueCount() const { return static_cast<int>(m_PendingQueue.size()); }
  bool IsLoadingFinished() const { return m_Queue.empty() && m_PendingQueue.empty(); }

  // The first catalogue since InitVariables says what is on the device; a later one is compared
  // with it. May take several frames.
  Routine SetAllDownloadedAssetInformationList(std::vector<AssetRecord> list);
  // What must be downloaded. A pack stands for its members.
  const std::vector<AssetRecord>& DiffAssetInformationList() const { return m_DiffList; }
  // Sorted by name.
  const std::vector<AssetRecord>& QuestionAssetList() const { return m_QuestionList; }

  std::vector<AssetRecord> AssetBundleFileList;  // the last catalogue's bundles
  Asset<BundleManifest> AssetbundleManifest;
  int LoadingThreshold = 0;  // loaders started in a frame; at least one is

 private:
  void OnCreate() override;
  void Update() override;

  Ref<loader::AbstractAssetLoader> CreateLoader(const AssetInformation& info);
  void StartPendingLoaders();
  void DisposeFinishedLoaders();
  int LoadersPerFrame() const;
  AssetRecord FileToUpdate(const AssetRecord& record) const;

  std::unordered_map<std::string, AssetRecord> m_DownloadedTable;  // by virtual path
  std::vector<AssetRecord> m_DiffList;
  std::vector<AssetRecord> m_QuestionList;
  std::vector<Ref<loader::AbstractAssetLoader>> m_Queue;
  std::deque<Ref<loader::AbstractAssetLoader>> m_PendingQueue;
  std::map<std::string, GameAssetPtr> m_Loaded;  // by virtual path
};

}  // namespace jp::co::trevosk::resman::res

using resman::res::AssetLoadManager;
