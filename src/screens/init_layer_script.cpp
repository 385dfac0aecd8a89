/*
 * Leads the player through start-up as a chain of dialogs and server requests. Each dialog comes
 * back through ButtonFunction and each request through a callback, and both lead to the next step.
 * Initialize chooses the entry from the stored settings, InitContextData and OnUserKnown bring the
 * branches together, and Next is the way out to the main scene. m_NotSuccessInit turns the hooks
 * of TransferScreen to the handling of a resumed transfer. The middle steps can be passed more
 * than once in a run, so m_GetContextData guards what may happen only once.
 */
#include "screens/init_layer_script.h"

#include <fmt/format.h>

#include "ads/ad_manager.h"
#include "ads/ad_utility.h"
#include "bridges/links.h"
#include "bridges/sns_manager.h"
#include "engine/io/settings_store.h"
#include "framework/input_manager_script.h"
#include "framework/layer_manager_script.h"
#include "framework/settings.h"
#include "framework/string_data.h"
#include "framework/utility_manager_script.h"
#include "progress/game_data.h"
#include "progress/network_manager_script.h"
#include "progress/system_assets.h"

namespace {

using SystemAssetsEnum::UI;

constexpr int MAX_RESENDS = 5;
constexpr int STATUS_TRANSFER_FINISHED = 553;
constexpr float SPENT_CODE_TITLE_SHIFT = 1.2f;
constexpr float DIM_ALPHA = 0.9f;

}  // namespace

InitLayerScript::InitLayerScript()
    : TransferScreen(InputManagerScript::NORMAL_LAYER, MAX_RESENDS) {}

// When the init scene is entered a second time, there is no download to start the gate.
void InitLayerScript::Start() {
  // m_HasRun keeps the gate from starting twice when Initialize has been called before Start.
  if (GameData::State().GameInitialize && !m_HasRun) Initialize();
}

void InitLayerScript::Initialize() {
  m_HasRun = true;
  const std::string pending = SettingsStore::GetString(GameData::SAVEDATA_TRANSFER_START_KEY);
  if (!pending.empty()) {
    // The stored value is the code and the session key, split at the last comma: "A,B,12" gives
    // "A,B" and "12". Without a comma the whole value is the code and the session key stays empty.
    const std::size_t comma = pending.rfind(',');
    // Set before the request goes out, because the handlers of its answer choose their way by it.
    m_NotSuccessInit = true;
    m_InputString = pending.substr(0, comma);
    m_SessionKey = comma == std::string::npos ? "" : pending.substr(comma + 1);
    SendFinish();
  } else if (GameData::State().UserID.empty()) {
    ShowCodeEntry();
  } else {
    InitContextData();
  }
}

void InitLayerScript::ButtonFunction(ButtonLabel label) {
  switch (label) {
    case ButtonLabel::INIT_UPDATE_YES:
      // Opening the store does not hold the player back: YES falls through and enters the game
      // just as NO does.
      Links::Open(Settings::Current().store_page_url);
      [[fallthrough]];
    case ButtonLabel::INIT_UPDATE_NO:
      return Next();
    case ButtonLabel::INIT_MIGRATION_CODE_INPUT:
      return OpenKeyboard();
    case ButtonLabel::INIT_MIGRATION_CODE_SEND:
      return SendCode();
    case ButtonLabel::INIT_MIGRATION_DIALOG_CLOSE:
      return InitContextData();
    case ButtonLabel::INIT_TRANSFER_CANCEL:
      // The dialog is made inactive, not closed, since a cancel that fails goes back to it through
      // ReturnToDialog.
      SetActiveDialog(false);
      return NetworkManagerScript::Instance()->SavedataTransferCancel(
          m_TransferId, {this, &InitLayerScript::OnSavedataTransferCancel});
    case ButtonLabel::INIT_SEND_SUPPORT:
      return SendSupportMail();
    default:
      return;
  }
}

void InitLayerScript::InitContextData() {
  CloseDialog();
  if (GameData::State().UserID.empty()) {
    NetworkManagerScript::Instance()->GetUserInfo({this, &InitLayerScript::OnUserKnown});
  } else {
    OnUserKnown();
  }
}

// Also when the server made no user: loading the progress asks again.
void InitLayerScript::OnUserKnown() {
  // The exchange returns the old value, so this is true on the first pass only, and the ads are
  // not started again when the gate is run through once more.
  const bool is_first_time = !std::exchange(m_GetContextData, true);
  if (is_first_time) jp::co::vesko::ad::AdManager::Instance().Init(AdUtility::AdSetting());

  // Read anew on each pass, because ForgetPublishedCode may have deleted the key since the last
  // one. With a code present, the first pass of a run offers the code entry.
  // INIT_MIGRATION_DIALOG_CLOSE then leads back here through InitContextData, and the second pass
  // shows the issued code instead.
  m_TransferId = SettingsStore::GetString(GameData::SAVEDATA_TRANSFER_ID_KEY);
  if (m_TransferId.empty()) {
    if (GameData::State().IsUpdateAnnouce) {
      ShowDialog(UI::UpdateAnnounceDialog);
    } else {
      Next();
    }
  } else if (is_first_time && !GameData::State().GameInitialize) {
    ShowCodeEntry();  // the progress may be coming back from the other device
  } else {
    CreateCheckTransferCodeDialog();
  }
}

void InitLayerScript::Next() {
  CloseDialog();
  Dispose();
  // From now on a new instance starts the gate from Start, and OnUserKnown goes straight to the
  // issued code without offering the code entry.
  GameData::State().GameInitialize = true;
  UtilityManagerScript::Instance()->GameDataLoad({this, &InitLayerScript::EnterMainScene});
}

void InitLayerScript::EnterMainScene() {
  World::Current().LoadScene(GameData::MAIN_SCENE_NAME);

  // The switcher outlives the load, and would stay on this screen.
  using MainLayer = LayerManagerScript::MainLayer;
  const auto screens = LayerManagerScript::Instance();
  if (screens && screens->ActiveLayer() == MainLayer::INIT) {
    screens->SetNextLayer(MainLayer::TITLE, false);
  }
}

void InitLayerScript::ShowDialog(UI slot) {
  FreeInput();
  SceneObject& dialog = OpenDialog(slot, Object());
  // As a child of the dialog, the dark plane needs no handling of its own here.
  UtilityManagerScript::CreateBlackBG(DIM_ORDER, DIM_ALPHA)->SetParent(dialog);
}

void InitLayerScript::ShowCodeEntry() {
  ShowDialog(UI::SavedataMigrationDialog);
  SetUpCodeEntry();

  // Closing it starts no new game on a device that is held on its code.
  const bool is_held = SettingsStore::HasKey(GameData::SAVEDATA_TRANSFER_ID_KEY);
  if (is_held) SetDialogText("CodeClose/text", SystemLanguageManager::GetText(TextIndex::CLOSE));
}

void InitLayerScript::CreateCheckTransferCodeDialog() {
  ShowDialog(UI::TransferCodeDialog);
  SetDialogText("ResultText", SystemLanguageManager::GetText(TextIndex::YOUR_ID_IS) + "\n\n" +
                                  std::string(LARGE_FONT_START) + m_TransferId + LARGE_FONT_END);
  SetDialogText("CautionText", SystemLanguageManager::GetText(TextIndex::PELASE_MEMO) + "\n" +
                                   SystemLanguageManager::GetText(TextIndex::CASE_SENSITIVE));
}

// The mail names m_InputString, the code being taken over, and not m_TransferId, the one this
// device has issued.
void InitLayerScript::SendSupportMail() const {
  const std::string body =
      fmt::format("{}\n\nTransferFinish Failed\n\nTransferId : {}\nSessionId : {}",
                  SystemLanguageManager::GetText(TextIndex::PLEASE_SEND_MAIL_AS_IS), m_InputString,
                  m_SessionKey);
  SNSManager::SendFeedback(StringData::MAIN_TITLE_TRANSFER_ERROR, StringData::MailAddress(), body);
}

void InitLayerScript::OnTransferFinished() {
  if (m_NotSuccessInit) return InitContextData();
  ShowMessage(TextIndex::DATA_HAS_BEEN_TRANSFER, NO_STATUS,
              {this, &InitLayerScript::InitContextData});
}

void InitLayerScript::OnFinishFailed(const std::string& server_code, int status) {
  if (!m_NotSuccessInit) return TransferScreen::OnFinishFailed(server_code, status);
  // Whatever the server's code or status, a resumed finish goes to CheckTimeout with SendFinish as
  // the action to run again.
  CheckTimeout({this, &InitLayerScript::SendFinish});
}

void InitLayerScript::OnResendsExhausted() {
  if (!m_NotSuccessInit) return TransferScreen::OnResendsExhausted();
  ShowDialog(UI::TransferSendSupportDialog);
  SetDialogTitle(SystemLanguageManager::GetText(TextIndex::TRANSFER_ERROR));
  SetDialogText("SupportText", SystemLanguageManager::GetText(TextIndex::TRANSFER_ERROR_EXPLAIN));
}

void InitLayerScript::OnSavedataTransferCancel(const std::string& server_code, int status) {
  // A negative status changes nothing and returns to the dialog. Status 553 shows the message for
  // a spent code and then forgets it, while any other refusal shows its message and returns to the
  // dialog with the code kept.
  if (status < 0) return ReturnToDialog();
  if (!IsSuccess(server_code)) {
    // The progress has gone with the code, so the code is of no more use, and the game goes on.
    const bool is_used = status == STATUS_TRANSFER_FINISHED;
    const TextIndex refusal =
        is_used ? TextIndex::ALL_FINISH_DATA_TRANSFER : TextIndex::INVALID_TRANSFER_CODE;
    return ShowMessage(FailureText(server_code, refusal), status,
                       is_used ? Action<>{this, &InitLayerScript::ForgetPublishedCode}
                               : Action<>{this, &InitLayerScript::ReturnToDialog},
                       is_used ? SPENT_CODE_TITLE_SHIFT : 0);
  }
  ForgetPublishedCode();
}

void InitLayerScript::ForgetPublishedCode() {
  m_Timeout = 0;
  CloseDialog();
  // The key must be gone before Initialize runs, or OnUserKnown would read the code again and hold
  // the device on it.
  SettingsStore::DeleteKey(GameData::SAVEDATA_TRANSFER_ID_KEY);
  GameData::RequestFlush();
  GameData::Flush();
  FreeInput();
  Initialize();
}
