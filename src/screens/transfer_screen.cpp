/*
 * Takes a typed code through a two-request transfer and brings the user back to the dialog
 * whenever a step fails. The code goes from the text field into m_InputString; the start reply
 * supplies the session key and the document, and once that is applied the finish request sends
 * both strings back. Replies arrive in callbacks, which either start the next step or show a
 * message whose closing returns to m_Dialog. m_Timeout is shared by the steps and goes back to 0
 * when one succeeds, so that re-sends are counted per step. Subclasses come in through the virtual
 * hooks.
 */
#include "screens/transfer_screen.h"

#include "engine/graphics/renderer.h"
#include "engine/io/settings_store.h"
#include "framework/input_manager_script.h"
#include "framework/utility_manager_script.h"
#include "progress/game_data.h"
#include "progress/network_manager_script.h"
#include "progress/save_data.h"

namespace {

// The issuing device has not told the server that it got its code.
constexpr int STATUS_CODE_NOT_ACKNOWLEDGED = 330;

constexpr char INPUT_TEXT_PATH[] = "Input/InputText";
// Width kept free for the icon to the left of a title.
constexpr float TITLE_ICON_ROOM = 1.2f;  // units

}  // namespace

// An empty code is no success either.
bool TransferScreen::IsSuccess(const std::string& server_code) {
  return server_code == "200" || server_code == "202";
}

// Rule out success first: "200" would come out as UNKNOWN_ERROR, as an empty code does.
TransferScreen::TextIndex TransferScreen::FailureText(const std::string& server_code,
                                                      TextIndex bad_request) {
  if (server_code == "400") return bad_request;
  if (server_code == "401") return TextIndex::AUTH_FAILED;
  if (server_code == "500") return TextIndex::SERVER_ERROR;
  return TextIndex::UNKNOWN_ERROR;
}

// The input lock that ApplyDocument takes has no release there; it is dropped here, by way of
// ShowMessage or OnSavedataTransferEnd.
void TransferScreen::FreeInput() {
  NetworkManagerScript::Instance()->HideConnectAll();
  const auto input = InputManagerScript::Instance();
  input->InvalidModeForceClear();
  input->SetEventSystem(true);
}

SceneObject& TransferScreen::OpenDialog(SystemAssetsEnum::UI slot, SceneObject& parent) {
  CloseDialog();
  // The asset is constructed at the first use of a slot and found in the map afterwards, until
  // Dispose clears it.
  const HeldAsset& asset = m_Templates.try_emplace(slot, slot).first->second;
  m_Dialog = asset.Instantiate({.parent = parent});
  return *m_Dialog;
}

void TransferScreen::CloseDialog() {
  SetActiveDialog(false);
  // m_Dialog is null before Destroy runs, so nothing called from there finds a dying dialog, and a
  // second CloseDialog does nothing.
  if (m_Dialog) std::exchange(m_Dialog, nullptr)->Destroy();
}

void TransferScreen::SetActiveDialog(bool active) {
  if (m_Dialog) m_Dialog->SetActive(active);
}

// Needs an open dialog, unlike SetActiveDialog, which does nothing without one.
void TransferScreen::SetDialogText(std::string_view path, std::string text) const {
  m_Dialog->FindChild(path)->GetComponent<TextRenderer>()->SetText(std::move(text));
}

// The text is set first, because its measured width places the icon. With a width of 6 the icon
// goes to -3.6 within the root and the root moves right by 0.6: text centred on the root then ends
// at 3.6, and the icon's room begins at -3.6.
void TransferScreen::SetDialogTitle(std::string text) const {
  SetDialogText("root/text", std::move(text));
  SceneObject& root = *m_Dialog->FindChild("root");
  const float width = root.FindChild("text")->GetComponent<TextRenderer>()->Bounds().Size().x;
  root.FindChild("icon")->SetLocalPosition({-(width + TITLE_ICON_ROOM) / 2, 0});
  root.SetLocalPosition({TITLE_ICON_ROOM / 2, root.LocalPosition().y});
}

// `status` is NO_STATUS for messages that do not come from a server's reply.
void TransferScreen::ShowMessage(TextIndex text, int status, Action<> then, float title_shift) {
  FreeInput();
  m_IsMessageOpen = true;
  // `then` runs last, because it may open another message: clearing the flag or hiding the dialog
  // after it would hit the new one.
  const Action<> close{this, [this, then] {
                         m_IsMessageOpen = false;
                         UtilityManagerScript::Instance()->HideCommonDialog();
                         then();
                       }};
  UtilityManagerScript::Instance()->ShowCommonDialog(
      SystemLanguageManager::GetText(text), title_shift,
      SystemLanguageManager::GetText(TextIndex::CLOSE), close, m_InputLayer, status);
}

void TransferScreen::ReturnToDialog() {
  FreeInput();
  SetActiveDialog(true);
}

void TransferScreen::SetUpCodeEntry() {
  SetDialogText("dialogText", SystemLanguageManager::GetText(TextIndex::PLEASE_ENTER_YOUR_CODE));
  // The field's object is switched off except during editing, so the search has to include
  // inactive objects.
  m_Keyboard = m_Dialog->GetComponentInChildren<UiTextField>(Include::Inactive);
  m_Keyboard->OnEndEdit.Add({this, &TransferScreen::OnKeyboardDone});
  // Shows a code entered earlier, or the prompt if there is none, and switches the field off.
  OnKeyboardDone(m_InputString);
}

void TransferScreen::OpenKeyboard() {
  // While the field has focus a second tap is ignored, as it would replace the text being typed
  // with the last finished one.
  if (!m_Keyboard || m_Keyboard->HasFocus()) return;
  m_Keyboard->Object().SetActive(true);
  m_Keyboard->SetText(m_InputString);
  m_Keyboard->Focus();
}

void TransferScreen::OnKeyboardDone(const std::string& text) {
  // `text` may be m_InputString itself, as in SetUpCodeEntry; assigning a string to itself leaves
  // it as it is. The prompt below is for display and is not stored.
  m_InputString = text;
  SetDialogText(INPUT_TEXT_PATH,
                text.empty() ? SystemLanguageManager::GetText(TextIndex::TAP_TO_ENTER) : text);
  m_Keyboard->Object().SetActive(false);
}

// The dialog stays hidden until ReturnToDialog. Re-sends use SendStart directly, since it is
// hidden by then.
void TransferScreen::SendCode() {
  SetActiveDialog(false);
  SendStart();
}

void TransferScreen::SendStart() {
  NetworkManagerScript::Instance()->SavedataTransferStart(
      m_InputString, {this, &TransferScreen::OnSavedataTransferStart});
}

void TransferScreen::SendFinish() {
  NetworkManagerScript::Instance()->SavedataTransferEnd(
      m_InputString, m_SessionKey, {this, &TransferScreen::OnSavedataTransferEnd});
}

// With a limit of 3, the first three calls count 1, 2 and 3 and send; the fourth counts 4 and
// gives up. With a limit of 0 the first call gives up.
void TransferScreen::CheckTimeout(Action<> send) {
  const Action<> give_up{this, &TransferScreen::OnResendsExhausted};
  StartRoutine(NextFrameCall(++m_Timeout > m_MaxResends ? give_up : send));
}

// `call` is taken by value, so the coroutine has its own copy after the caller has returned.
Routine TransferScreen::NextFrameCall(Action<> call) {
  co_await NextFrame();
  call();
}

void TransferScreen::OnResendsExhausted() {
  // The user's next attempt gets the full number of re-sends again.
  m_Timeout = 0;
  ShowMessage(TextIndex::TRY_AGAIN_LATER, NO_STATUS, {this, &TransferScreen::ReturnToDialog});
}

void TransferScreen::OnSavedataTransferStart(const std::string& server_code,
                                             const std::string& body, const std::string& digest,
                                             int status, const std::string& session_key) {
  if (server_code.empty()) {
    // Without a server code the dialog comes back with no message.
    ReturnToDialog();
  } else if (IsSuccess(server_code)) {
    // Set before ApplyDocument, which stores the key and sends it with the finish request.
    m_SessionKey = session_key;
    ApplyDocument(body, digest);
  } else if (server_code == "400" && status == STATUS_CODE_NOT_ACKNOWLEDGED) {
    // Tested ahead of the general failure, which would report this "400" as INVALID_TRANSFER_CODE.
    AcknowledgeCode();
  } else {
    ShowMessage(FailureText(server_code, TextIndex::INVALID_TRANSFER_CODE), status,
                {this, &TransferScreen::ReturnToDialog});
  }
}

void TransferScreen::ApplyDocument(const std::string& body, const std::string& digest) {
  InputManagerScript::Instance()->ChangeInvalidMode(true);
  switch (SaveData::TransferSaveData(body, digest)) {
    case SaveData::TransferResultStatus::STATUS_SUCCESS:
      // Code and key are joined by a comma: "AB12" and "k9" give "AB12,k9". This is flushed before
      // the finish request goes out, so it is there if the process ends while waiting for the
      // reply.
      SettingsStore::SetString(GameData::SAVEDATA_TRANSFER_START_KEY,
                               m_InputString + "," + m_SessionKey);
      GameData::RequestFlush();
      GameData::Flush();
      m_Timeout = 0;
      SendFinish();
      break;
    case SaveData::TransferResultStatus::STATUS_NEED_UPDATE:
      ShowMessage(TextIndex::PLEASE_UPDATE_ZINDO, NO_STATUS,
                  {this, &TransferScreen::ReturnToDialog});
      break;
    default:
      // For other results the document is requested again with the same code, until the limit is
      // passed.
      CheckTimeout({this, &TransferScreen::SendStart});
  }
}

void TransferScreen::AcknowledgeCode() {
  NetworkManagerScript::Instance()->SavedataTransferReceivedCode(
      m_InputString, {this, &TransferScreen::OnCodeAcknowledged});
}

void TransferScreen::OnCodeAcknowledged(const std::string& server_code, int status) {
  if (!IsSuccess(server_code)) {
    ShowMessage(FailureText(server_code), status, {this, &TransferScreen::ReturnToDialog});
    return;
  }
  m_Timeout = 0;
  // Not from here: the client hides its connecting view after this call.
  StartRoutine(NextFrameCall({this, &TransferScreen::SendStart}));
}

void TransferScreen::OnSavedataTransferEnd(const std::string& server_code, int status) {
  // On failure both keys stay in the store; they are deleted once the server has confirmed.
  if (!IsSuccess(server_code)) {
    OnFinishFailed(server_code, status);
    return;
  }
  SettingsStore::DeleteKey(GameData::SAVEDATA_TRANSFER_START_KEY);
  SettingsStore::DeleteKey(GameData::SAVEDATA_TRANSFER_ID_KEY);
  GameData::RequestFlush();
  GameData::Flush();
  m_Timeout = 0;
  // Before the hook, so that locks or views which the subclass sets up there are not cleared
  // again.
  FreeInput();
  OnTransferFinished();
}

void TransferScreen::OnFinishFailed(const std::string& server_code, int status) {
  // A "400" reads INVALID_REQUEST here, not INVALID_TRANSFER_CODE: the code was accepted when the
  // transfer started.
  ShowMessage(FailureText(server_code), status, {this, &TransferScreen::ReturnToDialog});
}
