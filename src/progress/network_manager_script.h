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
#include "framework/held_asset.h"
#include "framework/singleton_script.h"

struct GameServerRequest;
struct GameServerReply;

class NetworkManagerScript : public SingletonScript<NetworkManagerScript> {
 public:
  static constexpr int TIME_OUT = 600;  // frames
  static constexpr char MAINTENANCE_PARAM[] = "isMaintenance";
  static constexpr char CREATE_HEADER_PLATFORM[] = "google";

  // The transfer callbacks begin with the HTTP status as text, which is "200" or "202" on success
  // and empty when the player gave up, and the server's status number, -1 when there is none. A
  // maintenance reply gives "503" and a malformed one "500".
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

  // Publishing and starting leave the connecting view up when they get a proper reply. A code goes
  // out as the server wrote it however it was typed: without spaces, in capitals.
  void SavedataTransferIdPublish(OnTransferIdPublish callback);
  void SavedataTransferReceivedCode(const std::string& pass, OnTransfer callback);
  void SavedataTransferCancel(const std::string& transfer_id, OnTransfer callback);
  void SavedataTransferStart(const std::string& transfer_id, OnSavedataTransferStart callback);
  void SavedataTransferEnd(const std::string& transfer_id, const std::string& session_key,
                           OnTransfer callback);

  // For the older menu and the friends screen, which nothing leads to. The local game server does
  // not answer these. The texts are the replies', and empty on failure.
  void GetStageSummary(Action<> callback);
  void GetStageSummary(int offset, int count, Action<> callback);
  void GetFriendClearInfo(int stage, const std::vector<std::string>& friends, OnText callback);
  void GetFriendClearInfo(const std::vector<std::string>& friends, OnText callback);
  void PostRegisterFBUserId(const std::string& fb_user_id);
  void GetStageComposition(OnText callback);

  // Overlays. Each show of the connecting view pushes an input lock and each hide pops one.
  void ShowConnectView();
  void HideConnectView();
  void ShowConnectSmallView();
  void HideConnectSmallView();
  void HideConnectAll();
  bool IsConnecting() const;

  // The failure dialog's sprite buttons: 901 is Retry and 902 Cancel.
  void ButtonFunction(int label);

 private:
  enum class FailedState { IDLE, RETRY, FAILED };
  using OnReply = Action<const GameServerReply&>;

  void OnCreate() override;

  void Send(GameServerRequest request, OnReply on_reply);
  Routine Exchange(GameServerRequest request, OnReply on_reply);
  // Send between a show of the connecting view and a hide, which comes before or after `on_reply`.
  void SendThenHide(GameServerRequest request, OnReply on_reply);
  void SendAndHideFirst(GameServerRequest request, OnReply on_reply);
  void SendForText(GameServerRequest request, OnText callback);
  void SendForSummary(GameServerRequest request, Action<> callback);

  // Opens the dialog unless it is up. The result stays IDLE until the player has chosen.
  std::shared_ptr<const FailedState> CreateConnectFailedDialog();
  void DeleteConnectFailedDialog(FailedState choice);

  std::optional<HeldAsset> m_IndicatorAsset;
  std::optional<HeldAsset> m_IndicatorSmallAsset;
  std::optional<HeldAsset> m_Connection_FailedAsset;
  Ref<SceneObject> m_ConnectBG;
  Ref<SceneObject> m_Indicator;
  Ref<SceneObject> m_IndicatorSmall;
  Ref<SceneObject> m_FailedDialog;
  std::shared_ptr<FailedState> m_DialogChoice;  // null while no dialog is up
};
