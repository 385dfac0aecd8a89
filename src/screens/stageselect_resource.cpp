/*
 * Loads and releases the assets of whole pages. In the ring, Extend adds a page at one end,
 * LoadNextNode moves cursor onto its neighbour and queues the page at the far end, and Update
 * disposes of queued pages once their loads are over. Init must run before LoadNextNode, as it
 * sets compositionData and cursor. The cache is separate and disposes of a record when it evicts
 * it.
 */
#include "screens/stageselect_resource.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "framework/debug.h"
#include "progress/game_data.h"
#include "resources/asset_load_manager.h"

namespace {

GameAssetPtr Request(const AssetRecord& record) {
  return record ? AssetLoadManager::Instance()->GetAsset(record) : nullptr;
}

// The field is emptied as the asset is handed over, so a second Dispose of the same record
// releases nothing twice.
void Release(GameAssetPtr& asset) {
  if (asset) AssetLoadManager::Instance()->ReleaseAssetRef(std::exchange(asset, nullptr));
}

// No asset counts as settled; otherwise a page without a mask would never be ready.
bool IsSettled(const GameAssetPtr& asset) { return !asset || asset->Finished; }

}  // namespace

StageselectResourcePtr StageselectResource::Load(StageRef stage) {
  const auto resource = std::make_shared<StageselectResource>();
  resource->defaultViewBG = Request(stage->defaultViewBG);
  resource->maskForDefaultViewBG = Request(stage->maskForDefaultViewBG);
  resource->menuBgm = Request(stage->menuBgm);
  resource->gameBgm = Request(stage->gameBgm);
  for (const QuestionInformation& question : stage->questions) {
    resource->thumbnails.push_back(Request(question.thumbnail));
  }
  resource->stage = std::move(stage);
  return resource;
}

bool StageselectResource::IsReady() const {
  return IsSettled(defaultViewBG) && IsSettled(maskForDefaultViewBG) && IsSettled(menuBgm);
}

bool StageselectResource::IsLoadComplete() const {
  return IsReady() && IsSettled(gameBgm) && std::ranges::all_of(thumbnails, IsSettled);
}

void StageselectResource::Dispose() {
  for (GameAssetPtr* asset : {&defaultViewBG, &maskForDefaultViewBG, &menuBgm, &gameBgm}) {
    Release(*asset);
  }
  std::ranges::for_each(thumbnails, Release);
  thumbnails.clear();
  stage = nullptr;
  Assets::UnloadUnused();
}

void StageselectResourceManager::Describe(Fields<StageselectResourceManager>& fields) {
  fields("cacheSize", &StageselectResourceManager::cacheSize);
}

void StageselectResourceManager::OnCreate() {
  if (!ClaimInstance()) return;
  // An even size is logged but still used: 6 gives (6 - 1) / 2 = 2 pages on each side, a ring of
  // five.
  if (cacheSize % 2 == 0)
    Debug::LogError("[StageselectResourceManager] CacheSize must odd number.");
}

Routine StageselectResourceManager::Init() {
  disposeQueue.insert(disposeQueue.end(), resourceList.begin(), resourceList.end());
  compositionData = StageCompositionManager::Instance()->compositionData;
  resourceList = {StageselectResource::Load(compositionData->stageList.at(0).stage)};
  cursor = resourceList.begin();
  // Inserting into a std::list keeps its iterators valid, so cursor stays on the first page. With
  // cacheSize 7, three pages are added after it, then three before it.
  for (const bool go_head : {true, false}) {
    for (int step = 0; step < (cacheSize - 1) / 2; ++step) Extend(go_head);
  }

  while (!std::ranges::all_of(resourceList, &StageselectResource::IsReady)) co_await NextFrame();
  currentResource = *cursor;
}

// Adds the page that follows one end of the ring.
void StageselectResourceManager::Extend(bool go_head) {
  const StageselectResource& end = go_head ? *resourceList.back() : *resourceList.front();
  const auto& next = GetNextPage(*GetStageFromComposition(end.stage->stageUID), go_head);
  resourceList.insert(go_head ? resourceList.end() : resourceList.begin(),
                      StageselectResource::Load(next.stage));
}

Routine StageselectResourceManager::LoadNextNode(bool go_head) {
  // The new page comes before the step, so cursor has a neighbour to move to even in a ring of
  // one.
  Extend(go_head);
  std::advance(cursor, go_head ? 1 : -1);
  const auto dropped = go_head ? resourceList.begin() : std::prev(resourceList.end());
  disposeQueue.push_back(*dropped);
  resourceList.erase(dropped);

  while (!(*cursor)->IsReady()) co_await NextFrame();
  // The wait reads cursor afresh on each frame, so if the ring turns again meanwhile, both calls
  // end on the newest page.
  currentResource = *cursor;
}

const StageComposition::Data& StageselectResourceManager::GetNextPage(
    const StageComposition::Data& current, bool go_head) const {
  const int position = GameData::GetPageIndexFromStageCompositionData(*current.stage);
  const int next = StageCompositionManager::Instance()->GetNextPageIndex(position, go_head);
  return compositionData->stageList.at(next);
}

const StageComposition::Data* StageselectResourceManager::GetStageFromComposition(
    int stage_uid) const {
  return compositionData->FindByUID(stage_uid);
}

void StageselectResourceManager::Update() {
  // Only the front is tested: a page that is still loading holds back those behind it.
  while (!disposeQueue.empty() && disposeQueue.front()->IsLoadComplete()) {
    disposeQueue.front()->Dispose();
    disposeQueue.pop_front();
  }
}

StageselectResourcePtr CacheListScript::GetData(std::string_view key) const {
  for (const Slot& slot : m_CacheList) {
    // DeleteFirstCache leaves the key in a freed slot, so a matching key alone is no hit.
    if (slot.data && slot.key == key) return slot.data;
  }
  return nullptr;
}

void CacheListScript::AddCacheList(std::string key, StageselectResourcePtr data) {
  // The eviction comes before AddData looks for the key, so with a full cache even a key that is
  // present would cost the first slot.
  if (Count() >= CACHE_MAX) DeleteFirstCache();
  AddData(std::move(key), std::move(data));
}

void CacheListScript::AddData(std::string key, StageselectResourcePtr data) {
  if (GetData(key)) return;
  if (m_FreeSlots.empty()) {
    m_CacheList.push_back({std::move(key), std::move(data)});
    return;
  }
  m_CacheList[m_FreeSlots.back()] = {std::move(key), std::move(data)};
  m_FreeSlots.pop_back();
}

void CacheListScript::DeleteFirstCache() {
  for (std::size_t index = 0; index < m_CacheList.size(); ++index) {
    if (!m_CacheList[index].data) continue;
    // Dispose empties the shared record itself, so other holders of the pointer are left without
    // its assets.
    std::exchange(m_CacheList[index].data, nullptr)->Dispose();
    m_FreeSlots.push_back(index);
    return;
  }
}

CacheListScript& GameData::GameAssetCacheList() { return World::State<CacheListScript>(); }
