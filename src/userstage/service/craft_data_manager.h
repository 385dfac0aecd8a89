// Keeps the stages' models: those met most recently, and the device's own copy of the my list,
// which is stored with enough of each stage to show it before the service has answered.
#pragma once

#include "userstage/service/craft_connect_manager.h"
#include "userstage/service/craft_data_info.h"

namespace jp::co::vesko::physics::craft {

class CraftDataManager : public LazyManager<CraftDataManager> {
 public:
  static constexpr char NAME[] = "CraftDataManager";
  static constexpr std::size_t MAX_CACHE_SIZE = 500;

  // Null for an unknown stage, unless one is to be made.
  static CraftInfo GetCraftDataInfo(int craft_id, bool or_create);
  static CraftInfo UpdateCraftDataInfo(const CraftSummaryData& row);
  static CraftInfo UpdateCraftDataInfo(const CraftDetailData& detail);

  // False for no stage, or one that is in the list. Writes the list.
  static bool AddMylist(const CraftInfo& info);
  // Adds those that are missing.
  static void SetMylistIDList(const std::vector<int>& ids);
  // These two change the list in memory only. The sync never adds.
  static bool RemoveMylist(int craft_id);
  static void MylistDataSync(const CraftConnectManager::ServiceMylist& on_service);
  static void SaveMylist();

  static bool ContainsMylist(int craft_id);
  static int CountMylist() { return std::ssize(Instance()->m_Mylist); }
  static CraftInfo GetMylist(int index);  // null beyond the list
  static std::vector<int> GetMylistIDList();

  // The stages chosen for removal. Applying it writes the list.
  static void SetDeleteList(std::vector<CraftInfo> list) {
    Instance()->m_DeleteList = std::move(list);
  }
  static int CountDeleteList() { return std::ssize(Instance()->m_DeleteList); }
  static void ApplyDeleteList();

 private:
  void OnCreate() override { LoadMylist(); }
  void LoadMylist();

  std::vector<CraftInfo> m_CraftDataInfoList;  // oldest first
  std::vector<CraftInfo> m_Mylist;             // in the order added
  std::vector<CraftInfo> m_DeleteList;
};

// The account and the my list as they travel in a data transfer: {"uuid": "", "mylist": [7, 12]}.
namespace CraftMigrationManager {

Json SaveObject();
// Replaces the account and adds to the my list. A malformed snapshot changes nothing.
void Load(const Json& snapshot);
// Joins the main game's transfer and cloud copy.
void Install();

}  // namespace CraftMigrationManager
}  // namespace jp::co::vesko::physics::craft
