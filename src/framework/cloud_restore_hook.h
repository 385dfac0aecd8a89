// Decides what becomes of progress that arrives from a cloud store. A device that has progress of
// its own merges or replaces it at once. On one that has none yet, the records are parked in the
// settings store, with what is to be done with them. A desktop has no such store, so this stays
// idle.
#pragma once

#include "progress/icloud.h"

// The utility manager adds it. At its creation it subscribes to the cloud bridge and starts that.
class CloudRestoreHook : public Component {
 public:
  static constexpr char IC_RESTORE_DATA_KEY[] = "jp.co.vesko.physics.icloud.restore_data_key";

  // Takes up what an earlier run parked. Throws DataError for a broken record.
  void LoadiCloudRestoreData();
  // Merges or replaces with what is parked, and deletes the record. When to do that is up to a
  // platform that has a cloud store.
  void RunPendingAction();

 private:
  using Records = iCloudKrandelBridge::Records;
  using Status = iCloudKrandelBridge::iCloudNotificationStatus;

  void OnCreate() override;

  void OnICWriteiCloudBeforeInitializeSync(const Records& records);
  void OnICDidChangeExternallyNotification(const Records& records);
  void OnICKeyValueStoreAccountChange(const Records& records);

  bool ParkIfFresh(const Records& records, Status status);
  void SaveiCloudRestoreData() const;

  Records m_iCloudEventData;
  Status m_ParkedBy = Status::UNKNOWN;
};
