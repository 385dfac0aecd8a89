/*
 * Runs the options screen: a pressed button becomes one call, and the data transfer walks through
 * dialogs that hang from one root object. The caution dialog leads either to issuing a code or to
 * entering one, and the server's acknowledgement of either code arrives in the same callback,
 * which saves and loads the init scene. m_OptionState follows the open dialog and decides what the
 * header's back button does. The root must exist before a transfer dialog opens, so
 * OpenTransferDialogs comes first, and CloseTransferDialogs takes its work back.
 */
#include "screens/option_layer_script.h"

#include "bridges/links.h"
#include "bridges/utility_plugin.h"
#include "engine/io/settings_store.h"
#include "engine/scene/fields.h"
#include "framework/input_manager_script.h"
#include "framework/layer_manager_script.h"
#include "framework/settings.h"
#include "framework/sound_manager_script.h"
#include "framework/utility_manager_script.h"
#include "progress/game_data.h"
#include "progress/network_manager_script.h"
#include "progress/system_assets.h"
#include "progress/transfer_caution.h"
#include "resources/asset_util.h"
#include "screens/menu_links.h"

namespace {

using SystemAssetsEnum::UI;

constexpr int MAX_RESENDS = 4;
constexpr char HEADER_CAPTION[] = "MENU";
constexpr int MESSAGE_FONT_SIZE = 20;
constexpr int CAUTION_GROUPS = 5;
// The groups are numbered from 0, so review mode stops after group 3 and leaves out group 4.
constexpr int CAUTION_GROUPS_IN_REVIEW = 4;

void SetInputLayer(const char* layer) { InputManagerScript::Instance()->ChangeCheckLayer(layer); }

// The numbered groups make up the caution dialog's text, and CHECK_KEY holds the question asked
// before a code is issued.
const std::vector<CautionString>& CautionGroup(const std::string& key) {
  return SavedataTransferCaution::GetInstance().CautionText[key];
}

std::string InDeviceLanguage(const CautionString& caution) {
  // The screens speak Japanese or English, whatever the device's language.
  const auto text =
      caution.String.find(SystemLanguageManager::IsJapanese() ? SystemLanguageManager::INDEX_JP
                                                              : SystemLanguageManager::INDEX_EN);
  // A caution without text in the chosen language gives an empty string rather than failing.
  return text == caution.String.end() ? "" : text->second;
}

std::string CautionText() {
  const int groups = GameData::State().IsReviewMode ? CAUTION_GROUPS_IN_REVIEW : CAUTION_GROUPS;
  std::string text;
  for (int group = 0; group < groups; ++group) {
    // Lines end in a break of their own, so this extra one leaves a blank line between groups: "A"
    // in group 0 and "B" in group 1 give "A\n\nB\n".
    if (group > 0) text += "\n";
    for (const CautionString& caution : CautionGroup(std::to_string(group))) {
      const std::string line = InDeviceLanguage(caution);
      // The test is for exactly WHITE, so any other colour name comes out red.
      text += caution.StringColor == "WHITE" ? line : "<color=\"red\">" + line + "</color>";
      text += "\n";
    }
  }
  return text;
}

}  // namespace

void TransferCautionDialogScript::Describe(Fields<TransferCautionDialogScript>& fields) {
  fields("text", &TransferCautionDialogScript::m_DialogText);
  fields("publishId", &TransferCautionDialogScript::m_PublishId);
  fields("enterId", &TransferCautionDialogScript::m_EnterId);
}

// The label is looked up on the button's own object, so the UiLabel has to sit beside the UiButton
// in the dialog.
void TransferCautionDialogScript::SetPublishIdButtonLabel(std::string text) {
  m_PublishId->GetComponent<UiLabel>()->SetText(std::move(text));
}

void TransferCautionDialogScript::SetEnterIdButtonLabel(std::string text) {
  m_EnterId->GetComponent<UiLabel>()->SetText(std::move(text));
}

OptionLayerScript::OptionLayerScript()
    : TransferScreen(InputManagerScript::DIALOG_LAYER, MAX_RESENDS) {}

void OptionLayerScript::Describe(Fields<OptionLayerScript>& fields) {
  fields("headerLabel", &OptionLayerScript::m_HeaderLabel);
  fields("version", &OptionLayerScript::m_VersionText);
}

void OptionLayerScript::Initialize() {
  // This works with no dialog open as well, and also resets the input layer, the state and the
  // header caption.
  CloseTransferDialogs();
  m_TransferId.clear();
  m_VersionText->SetText("Zindo " + UtilityPlugin::GetApplicationVersionName());
  Object().FindChild("Mirrativ")->SetActive(GameData::State().ShowMirrativFlag);
}

// Buttons of the screen and of its transfer dialogs both arrive here as labels. A label without a
// case is ignored.
void OptionLayerScript::ButtonFunction(ButtonLabel label) {
  const Settings& settings = Settings::Current();
  switch (label) {
    case ButtonLabel::OPT_SOUND:
      return SoundManagerScript::Instance()->ChangeMuteSound();
    case ButtonLabel::OPT_VESKO_GAME:
      // This link and the official one change under review. The follow and privacy links below
      // open their own address in either mode.
      return OpenOfficialPage(settings.catalog_link_url);
    case ButtonLabel::OPT_OFFICIAL_LINK:
      return OpenOfficialPage(settings.official_link_url);
    case ButtonLabel::OPT_FOLLOW:
      return Links::Open(settings.follow_link_url);
    case ButtonLabel::OPT_PRIVACYPOLICY:
      return Links::Open(settings.privacy_policy_url);
    case ButtonLabel::OPT_MIRRATIV:
      return UtilityManagerScript::CallMirrativDeepLink();
    case ButtonLabel::OPT_SEND_FEEDBACK:
      return SendFeedbackMail();
    case ButtonLabel::OPT_CLOSE:
      return LayerManagerScript::Instance()->ChangePrevLayer();
    case ButtonLabel::OPT_ASSETBUNDLE_DELETE:
      return AskToDeleteDownloads();
    case ButtonLabel::OPT_SAVE_MIGRATION:
      return OpenTransferDialogs();
    case ButtonLabel::OPT_TRANSFER_CAUTION_CLOSE:
      return CloseTransferDialogs();
    case ButtonLabel::OPT_TRANSFER_ID_PUBLISH:
      return CreateTransferCheckDialog();
    case ButtonLabel::OPT_TRANSFER_CHECK_YES:
      return Publish();
    case ButtonLabel::OPT_TRANSFER_CHECK_NO:
    // Declining to issue a code and closing the code entry both lead back to the caution dialog.
    case ButtonLabel::OPT_MIGRATION_DIALOG_CLOSE:
      return CreateTransferCautionDialog();
    case ButtonLabel::OPT_TRANSFER_ID_RESULT:
      return TransferEnd();
    case ButtonLabel::OPT_TRANSFER_ENTER_ID:
      return CreateSavedataMigrationDialog();
    case ButtonLabel::OPT_MIGRATION_CODE_INPUT:
      return OpenKeyboard();
    case ButtonLabel::OPT_MIGRATION_CODE_SEND:
      return SendCode();
    default:
      return;
  }
}

void OptionLayerScript::OnPressHeaderBackButton() {
  if (IsMessageOpen()) return;  // the header is drawn above it
  // Back goes one level at a time: from code entry or the check to the caution dialog, from there
  // to the plain screen, and from that to the previous layer.
  switch (m_OptionState) {
    case OptionState::IDLE:
      return LayerManagerScript::Instance()->ChangePrevLayer();
    case OptionState::SHOW_CAUTION_DIALOG:
      return CloseTransferDialogs();
    default:
      return CreateTransferCautionDialog();
  }
}

void OptionLayerScript::AskToDeleteDownloads() {
  SetInputLayer(InputManagerScript::COMMON_DIALOG_LAYER);
  // Of the two answers, No hands input back to the normal layer. Yes leaves the layer as it is,
  // since the deletion ends on a message without a button.
  UtilityManagerScript::Instance()->CreateCommonDialogCanvas(
      SystemLanguageManager::GetText(TextIndex::RE_DOWNLOAD_MSG), "YES",
      {this, [this] { StartRoutine(DeleteDownloads()); }}, "NO",
      [] { SetInputLayer(InputManagerScript::NORMAL_LAYER); }, MESSAGE_FONT_SIZE, false);
}

// The game cannot go on without its downloads, so the last message has no button.
Routine OptionLayerScript::DeleteDownloads() {
  AssetUtil::DeleteDownloadedAssetDir();
  co_await NextFrame();  // for the question's dialog to go
  UtilityManagerScript::Instance()->CreateCommonDialogCanvas(
      SystemLanguageManager::GetText(TextIndex::RE_DOWNLOAD_COMPLETE_MSG), MESSAGE_FONT_SIZE,
      false);
}

void OptionLayerScript::OpenTransferDialogs() {
  m_HeaderLabel->SetText("");
  SetInputLayer(InputManagerScript::DIALOG_LAYER);
  // The dimming background and the dialogs are parented to this root, so destroying it later
  // removes whatever still hangs there.
  m_DialogRoot = SceneObject::Create("ROOT", Object());
  UtilityManagerScript::CreateBlackBG(DIM_ORDER, 1)->SetParent(m_DialogRoot);
  CreateTransferCautionDialog();
}

void OptionLayerScript::CloseTransferDialogs() {
  CloseDialog();
  // The member is emptied before the object is destroyed, so a repeated call, or one from
  // Initialize before any transfer, finds nothing to destroy.
  if (m_DialogRoot) std::exchange(m_DialogRoot, nullptr)->Destroy();
  SetInputLayer(InputManagerScript::NORMAL_LAYER);
  m_OptionState = OptionState::IDLE;
  m_HeaderLabel->SetText(HEADER_CAPTION);
}

// Start of the transfer, and the place that declined, closed and failed steps return to. It
// dereferences m_DialogRoot, so OpenTransferDialogs must have run.
void OptionLayerScript::CreateTransferCautionDialog() {
  m_OptionState = OptionState::SHOW_CAUTION_DIALOG;
  const auto dialog = OpenDialog(UI::TransferCautionDialog, *m_DialogRoot)
                          .GetComponent<TransferCautionDialogScript>();
  dialog->SetString(CautionText());
  dialog->SetEnterIdButtonLabel(SystemLanguageManager::GetText(TextIndex::ENTER_ID));
  dialog->SetPublishIdButtonLabel(SystemLanguageManager::GetText(TextIndex::ISSUE_ID));
  dialog->EnterIdButton()->OnClick.Add({this, &OptionLayerScript::OnClickEnterId});
  dialog->PublishIdButton()->OnClick.Add({this, &OptionLayerScript::OnClickPublishId});
}

// The caution dialog's two buttons are wired straight to these handlers, not through
// ButtonFunction, so the handlers play the click sound themselves.
void OptionLayerScript::OnClickEnterId() {
  SoundManagerScript::PlayButtonSound();
  CreateSavedataMigrationDialog();
}

void OptionLayerScript::OnClickPublishId() {
  SoundManagerScript::PlayButtonSound();
  CreateTransferCheckDialog();
}

void OptionLayerScript::CreateTransferCheckDialog() {
  m_OptionState = OptionState::SHOW_CHECK_DIALOG;
  OpenDialog(UI::TransferCheckDialog, *m_DialogRoot);
  // Only the first entry of the group is used, and at(0) throws if the group is empty.
  SetDialogTitle(InDeviceLanguage(CautionGroup(SavedataTransferCaution::CHECK_KEY).at(0)));
}

void OptionLayerScript::CreateSavedataMigrationDialog() {
  m_OptionState = OptionState::SHOW_INPUT_DIALOG;
  OpenDialog(UI::TransferEnterIdDialog, *m_DialogRoot);
  SetUpCodeEntry();
}

void OptionLayerScript::Publish() {
  // Only the check dialog goes. The root and its dimming stay behind the request, ready for the
  // caution dialog if it fails.
  CloseDialog();
  NetworkManagerScript::Instance()->SavedataTransferIdPublish(
      {this, &OptionLayerScript::OnSavedataTransferIdPublish});
}

void OptionLayerScript::OnSavedataTransferIdPublish(const std::string& server_code, int status,
                                                    const std::string& code) {
  // Three ways on: success acknowledges the code, an empty server code goes back to the caution
  // dialog without a message, and any other code shows its failure text first.
  if (IsSuccess(server_code)) {
    // Kept in a member because the acknowledgement's callback is not given the code.
    m_TransferId = code;
    NetworkManagerScript::Instance()->SavedataTransferReceivedCode(
        code, {this, &OptionLayerScript::OnSavedataTransferRecievedCode});
  } else if (server_code.empty()) {
    FreeInput();
    CreateTransferCautionDialog();
  } else {
    ShowMessage(FailureText(server_code), status,
                {this, &OptionLayerScript::CreateTransferCautionDialog});
  }
}

void OptionLayerScript::OnSavedataTransferRecievedCode(const std::string& server_code, int status) {
  // A failed acknowledgement leaves the settings untouched and returns to the caution dialog.
  if (!IsSuccess(server_code)) {
    return ShowMessage(FailureText(server_code), status,
                       {this, &OptionLayerScript::CreateTransferCautionDialog});
  }
  // The code is stored and flushed before the scene changes, because the init scene reads it to
  // show it to the player.
  SettingsStore::SetString(GameData::SAVEDATA_TRANSFER_ID_KEY, m_TransferId);
  GameData::RequestFlush();
  GameData::Flush();
  FreeInput();
  CloseTransferDialogs();
  LayerManagerScript::Instance()->DisableLayerManager();
  World::Current().LoadScene(GameData::INITIALIZE_SCENE_NAME);
}

// Sends the code the player typed, where publishing sends the one the server issued.
void OptionLayerScript::AcknowledgeCode() {
  NetworkManagerScript::Instance()->SavedataTransferReceivedCode(
      m_InputString, {this, &OptionLayerScript::OnSavedataTransferRecievedCode});
}

void OptionLayerScript::OnTransferFinished() {
  ShowMessage(TextIndex::DATA_HAS_BEEN_TRANSFER, NO_STATUS,
              {this, &OptionLayerScript::TransferEnd});
}

// Runs after the finishing message or from OPT_TRANSFER_ID_RESULT. It moves to the layer INIT and
// loads no scene itself.
void OptionLayerScript::TransferEnd() {
  CloseTransferDialogs();
  m_InputString.clear();  // a code works once
  LayerManagerScript::Instance()->SetNextLayer(LayerManagerScript::MainLayer::INIT);
}

void OptionHeaderScript::Describe(Fields<OptionHeaderScript>& fields) {
  fields("screen", &OptionHeaderScript::m_OptionLayerScript);
  fields.Message("OnClick", &OptionHeaderScript::OnClick);
}

void OptionHeaderScript::OnClick(const std::string& button) {
  SoundManagerScript::PlayButtonSound();
  // Any header button makes the sound, but only BACK has an effect.
  if (button == BACK) m_OptionLayerScript->OnPressHeaderBackButton();
}
