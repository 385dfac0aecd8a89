// The mirror of the progress in a platform's cloud key-value store.
//
// One record holds the take-over document and the flag lists. A desktop has no such store: the
// bridge keeps nothing, and records arrive only if something sends it the messages below.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace jp::co::vesko::icloud {

class iCloudKrandelBridge : public Component {
 public:
  static constexpr char ICLOUD_NULL_STRING[] = "(null)";

  enum class iCloudNotificationStatus {
    IC_INITIALIZE_SYNC = 0,
    IC_DID_CHANGE_EXTERNALLY_NOTIFICATION = 1,
    IC_KEY_VALUE_STORE_ACCOUNT_CHANGE = 2,
    UNKNOWN = 3,
  };

  struct iCloudData {
    std::string ToJson() const;
    // A member that is no text reads as empty. Throws DataError when `json` is not JSON.
    static iCloudData FromJson(std::string_view json);
    bool operator==(const iCloudData&) const = default;

    std::string Key;
    std::string Value;
  };
  using Records = std::vector<iCloudData>;

  // Made at first use and kept across scene loads.
  static Ref<iCloudKrandelBridge> Instance();
  static void Describe(Fields<iCloudKrandelBridge>& fields);

  // Skips a part that has no separator between key and value.
  static Records ParseiCloudData(std::string_view text);

  void iCloudManagerInitializeKrandel() { OnICInitializeFinished(); }
  void iCloudSaveDataKrandel(const iCloudData& /*record*/) {}
  std::string GetiCloudValueKrandel(const std::string& /*key*/) const { return {}; }
  void RemoveiCloudDataKrandel(const std::string& /*key*/) {}
  void RemoveiCloudDataAllKrandel() {}

  Listeners<const Records&> OnICWriteiCloudBeforeInitializeSync;
  Listeners<> OnICInitializeFinished;
  Listeners<const Records&> OnICDidChangeExternallyNotification;
  Listeners<const Records&> OnICKeyValueStoreAccountChange;

 private:
  void SendMessage_OnICInitializeSync(const std::string& text);
  void SendMessage_OnICInitializeFinished();
  void SendMessage_OnICDidChangeExternallyNotification(const std::string& text);
  void SendMessage_OnICKeyValueStoreAccountChange(const std::string& text);
};

}  // namespace jp::co::vesko::icloud

using jp::co::vesko::icloud::iCloudKrandelBridge;

// A broken record is logged and skipped, and changes nothing.
namespace iCloudDataManager {

inline constexpr char ICLOUD_SAVE_KEY[] = "jp.co.vesko.physics.savedata";

// The progress as it is now.
iCloudKrandelBridge::iCloudData CreateRecord();
void iCloudDataUpload();

// Adds what the same user has achieved elsewhere.
void DataMerge(const iCloudKrandelBridge::Records& records);
// Wipes the whole settings store and rebuilds the progress from the records, whoever's they are.
// One broken record calls all of it off.
void DataReplace(const iCloudKrandelBridge::Records& records);
void iCloudDataSynchronize();

}  // namespace iCloudDataManager
