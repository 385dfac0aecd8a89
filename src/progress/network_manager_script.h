// The client of the game server, and the owner of the "connecting" overlays.
//
// Every operation returns at once and ends in exactly one call of its callback. A request that
// finds no network or takes more than TIME_OUT frames opens the Retry/Cancel dialog; all requests
// that fail while it is up share it and its answer. An answered request reaches its callback 0.4 s
// later. A failed, malformed or maintenance reply changes nothing that is stored.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/scene/component.h"
#include "framework/singleton_script.h"

class NetworkManagerScript : public SingletonScript<NetworkManagerScript> {
 public:
  static constexpr int TIME_OUT = 600;  // frames
  static constexpr char FAILED_CALLBACK_PARAM[] = "failed";
  static constexpr char MAINTENANCE_PARAM[] = "isMaintenance";
  static constexpr char CREATE_HEADER_PLATFORM[] = "google";

  // The transfer callbacks begin with the HTTP status as text, which is "200" or "202" on success
  // and empty when no reply came, and the server's status number, -1 when there is none.
  using OnTransfer = Action<const std::string& /*server_code*/, int /*status*/>;
  using OnTransferIdPublish =
      Action<const std::string& /*server_code*/, int /*status*/, const std::string& /*pass*/>;
  using OnSavedataTransferStart =
      Action<const std::string& /*server_code*/, const std::string& /*json*/,
             const std::string& /*md5*/, int /*status*/, const std::string& /*session_key*/>;
  using OnText = Action<const std::string&>;

  // Operations. Unless said otherwise they show the connecting view while they run.

  // Sets GameData's boot switches. Runs under the view that creation shows; the caller hides it.
  void GetContextData(const std::string& platform, const std::string& version, Action<> callback);
  // Has the server make a user, and stores its id.
  void GetUserInfo(Action<> callback);
  // Sent once, under the small indicator. `stage` is a question index.
  void PostCleared(int stage, int draw_count);
  // Fills GameData's StageSummary for these question indexes.
  void GetStageSummary(const std::vector<int>& ids, Action<> callback);
  // Hands each event to ProgressHooks::register_event.
  void GetEventInfo(Action<> callback);
  // Gives a list of {"url", "priority"}, or null on failure.
  void GetInfomationList(Action<const Json&> callback);
  // Both give the reply's text, which is empty on failure.
  void GetEventStageInfo(const std::vector<int>& cleared_list, int event_id, OnText callback);
  void GetSkelbaneCollaboInfo(OnText callback);
  void CheckAuthHeader();

  // Publishing and starting leave the connecting view up when they get a proper reply.
  void SavedataTransferIdPublish(OnTransferIdPublish callback);
  void SavedataTransferReceivedCode(const std::string& pass, OnTransfer callback);
  void SavedataTransferCancel(const std::string& transfer_id, OnTransfer callback);
  void SavedataTransferStart(const std::string& transfer_id, OnSavedataTransferStart callback);
  void SavedataTransferEnd(const std::string& transfer_id, const std::string& session_key,
                           OnTransfer callback);

  // Overlays. Each show of the connecting view pushes an input lock and each hide pops one.
  void ShowConnectView();
  void HideConnectView();
  void ShowConnectSmallView();
  void HideConnectSmallView();
  void HideConnectAll();
  bool IsConnecting() const;

  // The failure dialog's sprite buttons: 901 is Retry and 902 Cancel.
  void ButtonFunction(int label);
};
