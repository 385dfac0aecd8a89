// A page's own pictures and music are loaded together as a StageselectResource. Two holders keep
// such records: the resource manager has a ring of pages around the first one, loaded at start-up,
// and the cache has the pages that the question select has lately centred.
#pragma once

#include <deque>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/singleton_script.h"
#include "progress/stage_composition.h"
#include "resources/game_asset.h"

// Every asset holds one reference of the load manager from Load until Dispose. A load that failed
// counts as finished, and its asset is empty.
class StageselectResource {
 public:
  using StageRef = jp::co::vesko::physics::data::StageRef;

  // Makes all requests at once; they finish over the following frames.
  static std::shared_ptr<StageselectResource> Load(StageRef stage);

  // What the menus need: the background, its mask and the menu music.
  bool IsReady() const;
  bool IsLoadComplete() const;
  void Dispose();

  // Null until loaded.
  Asset<AudioClip> MenuMusic() const { return menuBgm ? menuBgm->Get<AudioClip>() : nullptr; }

  StageRef stage;
  GameAssetPtr defaultViewBG;
  GameAssetPtr maskForDefaultViewBG;     // null when the page has none
  std::vector<GameAssetPtr> thumbnails;  // by slot; null where a question has none
  GameAssetPtr menuBgm;
  GameAssetPtr gameBgm;
};

using StageselectResourcePtr = std::shared_ptr<StageselectResource>;

// Placed in the init scene, and kept for the rest of the run.
class StageselectResourceManager : public SingletonScript<StageselectResourceManager> {
 public:
  // "cacheSize": the pages in the ring, an odd number
  static void Describe(Fields<StageselectResourceManager>& fields);

  // Loads the ring around the first page, and ends when every page of it is ready.
  Routine Init();
  // Turns the ring by one page, and ends when the new current page is ready.
  Routine LoadNextNode(bool go_head);

  // Skips event pages whose event is not available.
  const StageComposition::Data& GetNextPage(const StageComposition::Data& current,
                                            bool go_head) const;
  // Null for no such page.
  const StageComposition::Data* GetStageFromComposition(int stage_uid) const;

  StageselectResourcePtr currentResource;  // null until Init has ended

 private:
  void OnCreate() override;
  void Update() override;
  void Extend(bool go_head);

  int cacheSize = 7;
  Asset<StageComposition> compositionData;
  std::list<StageselectResourcePtr> resourceList;
  std::list<StageselectResourcePtr>::iterator cursor;
  std::deque<StageselectResourcePtr> disposeQueue;  // out of the ring, perhaps still loading
};

// Keyed by a page's displayedStageName. A full cache evicts its first slot, which the newcomer then
// takes: so the pages cached second to fifth stay for good.
class CacheListScript {
 public:
  static constexpr int CACHE_MAX = 5;

  // Null when the page is not cached.
  StageselectResourcePtr GetData(std::string_view key) const;
  // For a key that GetData has just not found.
  void AddCacheList(std::string key, StageselectResourcePtr data);
  // A key that is present leaves the cache as it is.
  void AddData(std::string key, StageselectResourcePtr data);
  void DeleteFirstCache();
  bool IsEmpty() const { return Count() == 0; }

 private:
  struct Slot {
    std::string key;
    StageselectResourcePtr data;  // null while the slot is free
  };

  int Count() const { return static_cast<int>(m_CacheList.size() - m_FreeSlots.size()); }

  std::vector<Slot> m_CacheList;
  std::vector<std::size_t> m_FreeSlots;  // the most recently freed last
};

namespace GameData {

CacheListScript& GameAssetCacheList();

}  // namespace GameData
