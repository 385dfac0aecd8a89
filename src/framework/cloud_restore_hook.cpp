/*
 * Routes each event of the cloud bridge to a merge, a replacement or a parking place. The handlers
 * first ask ParkIfFresh; when it returns true, the records sit in the members and in the settings
 * store, and the handler does nothing more. LoadiCloudRestoreData refills the members from the
 * store, and RunPendingAction applies and clears them. m_ParkedBy carries the choice between
 * merging and replacing across both steps, with UNKNOWN meaning that nothing is parked.
 */
#include "framework/cloud_restore_hook.h"

#include "engine/base/error.h"
#include "engine/io/encoding.h"
#include "engine/io/settings_store.h"
#include "framework/debug.h"
#include "progress/game_data.h"

namespace {

// By iCloudNotificationStatus.
constexpr std::string_view STATUS_NAMES[] = {"IC_INITIALIZE_SYNC",
                                             "IC_DID_CHANGE_EXTERNALLY_NOTIFICATION",
                                             "IC_KEY_VALUE_STORE_ACCOUNT_CHANGE"};

}  // namespace

void CloudRestoreHook::OnCreate() {
  const auto bridge = iCloudKrandelBridge::Instance();
  bridge->OnICWriteiCloudBeforeInitializeSync.Add(
      {this, &CloudRestoreHook::OnICWriteiCloudBeforeInitializeSync});
  bridge->OnICInitializeFinished.Add([] { Debug::Log("OnICInitializeFinished"); });
  bridge->OnICDidChangeExternallyNotification.Add(
      {this, &CloudRestoreHook::OnICDidChangeExternallyNotification});
  bridge->OnICKeyValueStoreAccountChange.Add(
      {this, &CloudRestoreHook::OnICKeyValueStoreAccountChange});
  // Comes last, so that whatever the bridge raises while starting finds its handlers in place.
  bridge->iCloudManagerInitializeKrandel();
}

void CloudRestoreHook::OnICWriteiCloudBeforeInitializeSync(const Records& records) {
  if (ParkIfFresh(records, Status::IC_INITIALIZE_SYNC)) return;
  iCloudDataManager::DataMerge(records);
  iCloudDataManager::iCloudDataUpload();
}

void CloudRestoreHook::OnICDidChangeExternallyNotification(const Records& records) {
  if (ParkIfFresh(records, Status::IC_DID_CHANGE_EXTERNALLY_NOTIFICATION)) return;
  iCloudDataManager::DataMerge(records);
}

void CloudRestoreHook::OnICKeyValueStoreAccountChange(const Records& records) {
  if (ParkIfFresh(records, Status::IC_KEY_VALUE_STORE_ACCOUNT_CHANGE)) return;
  iCloudDataManager::DataReplace(records);
}

bool CloudRestoreHook::ParkIfFresh(const Records& records, Status status) {
  // A count of 1 is already enough to let the handler go on; only 0 parks.
  if (GameData::ClearFlagCount() > 0) return false;
  // Overwrites what an earlier event parked: only the latest records and status survive.
  m_iCloudEventData = records;
  m_ParkedBy = status;
  SaveiCloudRestoreData();
  return true;
}

void CloudRestoreHook::SaveiCloudRestoreData() const {
  Json::Array texts;
  for (const auto& record : m_iCloudEventData) texts.push_back(record.ToJson());
  // The status value is the index into STATUS_NAMES, so that table must keep the enum's order. The
  // record holds the name, not the number.
  const Json parked = Json::Object{{"icd_json_data", texts},
                                   {"ic_func_str", STATUS_NAMES[static_cast<int>(m_ParkedBy)]}};
  SettingsStore::SetString(IC_RESTORE_DATA_KEY, ToBase64(parked.Dump()));
  SettingsStore::Commit();
}

void CloudRestoreHook::LoadiCloudRestoreData() {
  const std::string stored = SettingsStore::GetString(IC_RESTORE_DATA_KEY);
  if (stored.empty()) return;
  const std::optional<std::string> text = FromBase64(stored);
  if (!text) throw DataError("the cloud restore record is not Base64");
  const Json parked = Json::Parse(*text, "the cloud restore record");

  // Filled locally first: if a record fails to parse, the members keep what they had.
  Records records;
  for (const Json& record : parked["icd_json_data"].AsArray()) {
    // Each array element is a string that holds JSON of its own, hence the second parse.
    records.push_back(iCloudKrandelBridge::iCloudData::FromJson(record.AsString()));
  }
  const auto name = std::ranges::find(STATUS_NAMES, parked["ic_func_str"].AsString());
  m_iCloudEventData = std::move(records);
  // An unrecognised name falls back to the status that merges.
  m_ParkedBy = name == std::end(STATUS_NAMES) ? Status::IC_DID_CHANGE_EXTERNALLY_NOTIFICATION
                                              : static_cast<Status>(name - STATUS_NAMES);
}

void CloudRestoreHook::RunPendingAction() {
  // Taking the status out makes a second call return at the next line.
  const Status status = std::exchange(m_ParkedBy, Status::UNKNOWN);
  if (status == Status::UNKNOWN) return;

  const Records records = std::exchange(m_iCloudEventData, {});
  if (status == Status::IC_DID_CHANGE_EXTERNALLY_NOTIFICATION) {
    iCloudDataManager::DataMerge(records);
  } else {
    iCloudDataManager::DataReplace(records);
  }
  // Deleted only after the records were applied, so an exception before this leaves the stored
  // copy for a later load.
  SettingsStore::DeleteKey(IC_RESTORE_DATA_KEY);
  SettingsStore::Commit();
}
