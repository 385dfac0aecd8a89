/*
 * Gives out one shared model per stage, so that records arriving from different lists merge into
 * the same object. GetCraftDataInfo is the way in for lookups and updates, and it also keeps the
 * recent list in order. The my list holds its models separately from that cache; it is read from
 * the settings when the manager is created and written back as a whole by SaveMylist. The
 * migration functions at the end pass the account's UUID and the my list's IDs through the
 * progress hooks.
 */
#include "userstage/service/craft_data_manager.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/io/settings_store.h"
#include "framework/debug.h"
#include "progress/hooks.h"

namespace jp::co::vesko::physics::craft {
namespace {

using Preference = webapi::ZindoCraftWebApiPreference;

constexpr char MYLIST_KEY[] = "CRAFT_mylist_json";

CraftInfo Find(const std::vector<CraftInfo>& list, int craft_id) {
  const auto found = std::ranges::find(list, craft_id, &CraftDataInfo::CraftID);
  return found == list.end() ? nullptr : *found;
}

// SaveObject fills the members by position and Load unpacks them the same way, so their order
// matters to both.
struct Snapshot {
  void Keys(auto& wire) {
    wire("uuid", uuid);
    wire("mylist", mylist);
  }

  std::string uuid;
  std::vector<int> mylist;
};

}  // namespace

CraftInfo CraftDataManager::GetCraftDataInfo(int craft_id, bool or_create) {
  std::vector<CraftInfo>& recent = Instance()->m_CraftDataInfoList;
  // The my list is searched first because its models may have dropped out of the recent list.
  // Looking only there would create a second object for the same stage.
  CraftInfo info = Find(Instance()->m_Mylist, craft_id);
  if (!info) info = Find(recent, craft_id);
  if (!info && or_create) info = std::make_shared<CraftDataInfo>(craft_id);
  if (!info) return nullptr;
  // Removing the model before appending it moves it to the newest end without listing it twice. It
  // also comes before the size check, so a known model pushes nothing out: 500 entries become 499,
  // then 500 again. A new one in a full list drops the oldest, which lives on for whoever still
  // holds it.
  std::erase(recent, info);
  if (recent.size() >= MAX_CACHE_SIZE) recent.erase(recent.begin());
  return recent.emplace_back(info);
}

CraftInfo CraftDataManager::UpdateCraftDataInfo(const CraftSummaryData& row) {
  const CraftInfo info = GetCraftDataInfo(row.CraftID, true);
  info->UpdateFromSummaryData(row);
  return info;
}

CraftInfo CraftDataManager::UpdateCraftDataInfo(const CraftDetailData& detail) {
  const CraftInfo info = GetCraftDataInfo(detail.CraftID, true);
  info->UpdateFromDetailData(detail);
  return info;
}

bool CraftDataManager::AddMylist(const CraftInfo& info) {
  if (!info || ContainsMylist(info->CraftID)) return false;
  info->MylistFlag = true;
  Instance()->m_Mylist.push_back(info);
  SaveMylist();
  return true;
}

void CraftDataManager::SetMylistIDList(const std::vector<int>& ids) {
  // AddMylist turns down stages that are already listed, so repeated IDs have no effect. Each real
  // addition writes the whole list.
  for (const int id : ids) AddMylist(GetCraftDataInfo(id, true));
}

bool CraftDataManager::RemoveMylist(int craft_id) {
  std::vector<CraftInfo>& mylist = Instance()->m_Mylist;
  // Find gives null for a stage that is not listed. The list itself holds no null, so nothing is
  // erased then and the answer is false.
  return std::erase(mylist, Find(mylist, craft_id)) > 0;
}

void CraftDataManager::MylistDataSync(const CraftConnectManager::ServiceMylist& on_service) {
  std::erase_if(Instance()->m_Mylist, [&](const CraftInfo& info) {
    return std::ranges::none_of(on_service,
                                [&](const auto& entry) { return entry.CraftId == info->CraftID; });
  });
}

void CraftDataManager::SaveMylist() {
  std::vector<CraftMylistData> entries;
  for (const CraftInfo& info : Instance()->m_Mylist) entries.push_back(info->GetMylistData());
  SettingsStore::SetString(MYLIST_KEY, ToWire(entries).Dump());
}

bool CraftDataManager::ContainsMylist(int craft_id) {
  return Find(Instance()->m_Mylist, craft_id) != nullptr;
}

CraftInfo CraftDataManager::GetMylist(int index) {
  return index >= 0 && index < CountMylist() ? Instance()->m_Mylist[index] : nullptr;
}

std::vector<int> CraftDataManager::GetMylistIDList() {
  std::vector<int> ids;
  for (const CraftInfo& info : Instance()->m_Mylist) ids.push_back(info->CraftID);
  return ids;
}

void CraftDataManager::ApplyDeleteList() {
  // Stages that have left the my list meanwhile are passed over. The list is written once, after
  // the loop, and the delete list stays until SetDeleteList replaces it.
  for (const CraftInfo& info : Instance()->m_DeleteList) RemoveMylist(info->CraftID);
  SaveMylist();
}

void CraftDataManager::LoadMylist() {
  try {
    const Json stored = Json::Parse(SettingsStore::GetString(MYLIST_KEY, "[]"), MYLIST_KEY);
    // The whole text is converted before the first entry is added, so a DataError from a malformed
    // entry leaves the my list empty rather than half filled.
    for (const CraftMylistData& entry : FromWire<std::vector<CraftMylistData>>(stored)) {
      // GetCraftDataInfo reaches this object through Instance(), which therefore has to work while
      // OnCreate is still running.
      m_Mylist.push_back(GetCraftDataInfo(entry.CraftID, true));
      m_Mylist.back()->UpdateFromMylistData(entry);
    }
  } catch (const DataError& error) {
    WriteLog(LogLevel::Warning, std::string("the stored my list is unreadable: ") + error.what());
  }
}

Json CraftMigrationManager::SaveObject() {
  return ToWire(Snapshot{Preference::UUID().value_or(""), CraftDataManager::GetMylistIDList()});
}

void CraftMigrationManager::Load(const Json& snapshot) {
  try {
    const auto [uuid, mylist] = FromWire<Snapshot>(snapshot);
    // The session belongs to the account that is being replaced.
    if (uuid != Preference::UUID()) Preference::SetSessionId("");
    // Must follow the comparison above, which would otherwise find the two equal and keep the old
    // session.
    Preference::SetUUID(uuid);
    Debug::Log(fmt::format("!!!!!! Load : {}", Debug::WITHHELD));  // the UUID is a credential
    CraftDataManager::SetMylistIDList(mylist);
  } catch (const DataError& error) {
    WriteLog(LogLevel::Warning, std::string("a user-stage account is unreadable: ") + error.what());
  }
}

void CraftMigrationManager::Install() {
  ProgressHooks::Current().save_craft_account = SaveObject;
  ProgressHooks::Current().load_craft_account = Load;
}

}  // namespace jp::co::vesko::physics::craft
