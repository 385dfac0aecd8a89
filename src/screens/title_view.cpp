/*
 * Runs the title's menu, its dialogs and its sound. Each menu button sends a message to its
 * OnPress method, which plays the click first and then acts. The dialog manager remembers the open
 * dialog, so that opening another closes it, and a closing dialog switches itself off when its
 * animation ends. Whether clicks and music are played depends on the stored mute option, which is
 * read anew each time.
 */
#include "screens/title_view.h"

#include "bridges/links.h"
#include "engine/animation/animator.h"
#include "engine/io/settings_store.h"
#include "engine/scene/fields.h"
#include "framework/settings.h"
#include "framework/sound_manager_script.h"
#include "framework/system_language_manager.h"
#include "framework/utility_manager_script.h"
#include "progress/game_data.h"
#include "resources/asset_util.h"
#include "screens/menu_links.h"
#include "screens/stageselect_resource.h"

namespace {

using TextIndex = SystemLanguageManager::TextIndex;

// These are positions in the manager's "dialogs" field, so the order there must match.
constexpr int DELETE_QUESTION_DIALOG = 0;
constexpr int DELETE_RESULT_DIALOG = 1;

// From the settings store, since the title shows before the progress has been loaded.
bool IsMute() { return SettingsStore::GetString(GameData::OPTION_KEY) == "True"; }

}  // namespace

void TitleViewDialog::Describe(Fields<TitleViewDialog>& fields) {
  fields("texts", &TitleViewDialog::dialogTexts);
  fields.Message("OnCloseFinished", &TitleViewDialog::OnCloseFinished);
}

void TitleViewDialog::Open() { GetComponent<Animator>()->Play("Open"); }

void TitleViewDialog::Close() { GetComponent<Animator>()->Play("Close"); }

void TitleViewDialog::SetLocalizeText(const std::vector<std::string>& texts) {
  // The labels set the count: surplus texts are ignored, but with fewer texts than labels at()
  // throws.
  for (std::size_t i = 0; i < dialogTexts.size(); ++i) dialogTexts[i]->SetText(texts.at(i));
}

void TitleViewDialogManager::Describe(Fields<TitleViewDialogManager>& fields) {
  fields("dialogs", &TitleViewDialogManager::dialogList);
  fields("background", &TitleViewDialogManager::background);
}

void TitleViewDialogManager::SetText(int index, const std::vector<std::string>& texts) {
  dialogList.at(index)->SetLocalizeText(texts);
}

Ref<TitleViewDialog> TitleViewDialogManager::Open(int index) {
  // Closing comes first because it also hides the background, which the new dialog then shows
  // again.
  Close();
  currentDialog = dialogList.at(index);
  // OnCloseFinished switched the object off if the dialog was closed before, so it is switched on
  // ahead of its animation.
  currentDialog->Object().SetActive(true);
  currentDialog->Open();
  background->SetActive(true);
  return currentDialog;
}

void TitleViewDialogManager::Close() {
  if (!currentDialog) return;
  // The dialog is forgotten at once, so a second Close does nothing. Its object stays active until
  // the closing animation has ended, while the background goes immediately.
  std::exchange(currentDialog, nullptr)->Close();
  background->SetActive(false);
}

void TitleView::Describe(Fields<TitleView>& fields) {
  fields("dialogManager", &TitleView::dialogManager);
  fields("menuLayer", &TitleView::menuLayer);
  fields("soundButton", &TitleView::soundButton);
  fields("buttonSE", &TitleView::buttonSE);
  fields("bgm", &TitleView::bgm);
  fields("audioSource", &TitleView::audioSource);
  fields.Message("OnPressScreen", &TitleView::OnPressScreen);
  fields.Message("OnPressMenu", &TitleView::OnPressMenu);
  fields.Message("OnPressMenuClose", &TitleView::OnPressMenuClose);
  fields.Message("OnPressSound", &TitleView::OnPressSound);
  fields.Message("OnPressCacheClear", &TitleView::OnPressCacheClear);
  fields.Message("OnPressCacheClearConfirmed", &TitleView::OnPressCacheClearConfirmed);
  fields.Message("OnPressCacheClearCansel", &TitleView::OnPressCacheClearCansel);
  fields.Message("OnPressVeskoGame", &TitleView::OnPressVeskoGame);
  fields.Message("OnPressOfficial", &TitleView::OnPressOfficial);
  fields.Message("OnPressFollow", &TitleView::OnPressFollow);
  fields.Message("OnPressPrivacyPolicy", &TitleView::OnPressPrivacyPolicy);
  fields.Message("OnPressSendMail", &TitleView::OnPressSendMail);
}

void TitleView::PlayBGM() {
  // The sound manager is given the stored option in both cases, but no music is started while
  // muted. OnPressSound makes up for that later.
  SoundManagerScript::Instance()->SetMute(IsMute());
  if (!IsMute()) PlayBGMImpl();
}

void TitleView::PlayBGMImpl() {
  const auto resources = StageselectResourceManager::Instance();
  // The manager may be absent, and currentResource is null until Init has ended; in both cases the
  // view's own bgm is played.
  const StageselectResourcePtr page = resources ? resources->currentResource : nullptr;
  SoundManagerScript::Instance()->BGMPlay(page ? page->MenuMusic() : bgm);
}

void TitleView::PlayButtonSE() {
  if (!IsMute()) audioSource->PlayOnce(buttonSE);
}

void TitleView::OnPressMenu() {
  PlayButtonSE();
  menuLayer->SetActive(true);
  soundButton->OnValueChanged();
}

void TitleView::OnPressMenuClose() {
  PlayButtonSE();
  menuLayer->SetActive(false);
}

void TitleView::OnPressSound() {
  // Played before the switch, so the click follows the setting as it was before the press.
  PlayButtonSE();
  const auto sound = SoundManagerScript::Instance();
  sound->ChangeMuteSound();
  // After a muted start the source may have no clip yet, so the first unmuting has to start the
  // music. With a clip in place, it is not started again.
  if (!sound->Mute() && !sound->m_BGMSource->Clip()) PlayBGMImpl();
  soundButton->OnValueChanged();
}

void TitleView::OnPressCacheClear() {
  PlayButtonSE();
  // The text is set while the dialog is still closed, so it opens with the right words.
  dialogManager->SetText(DELETE_QUESTION_DIALOG,
                         {SystemLanguageManager::GetText(TextIndex::RE_DOWNLOAD_MSG)});
  dialogManager->Open(DELETE_QUESTION_DIALOG);
}

// The dialog that follows has no button: the game cannot go on without its content.
void TitleView::OnPressCacheClearConfirmed() {
  PlayButtonSE();
  AssetUtil::DeleteDownloadedAssetDir();
  dialogManager->SetText(DELETE_RESULT_DIALOG,
                         {SystemLanguageManager::GetText(TextIndex::RE_DOWNLOAD_COMPLETE_MSG)});
  // Open closes the question dialog by itself, so no separate Close is needed here.
  dialogManager->Open(DELETE_RESULT_DIALOG);
}

void TitleView::OnPressCacheClearCansel() {
  PlayButtonSE();
  dialogManager->Close();
}

void TitleView::OnPressVeskoGame() {
  PlayButtonSE();
  OpenOfficialPage(Settings::Current().catalog_link_url);
}

void TitleView::OnPressOfficial() {
  PlayButtonSE();
  OpenOfficialPage(Settings::Current().official_link_url);
}

void TitleView::OnPressFollow() {
  PlayButtonSE();
  const Settings& settings = Settings::Current();
  Links::Open(UtilityManagerScript::IsEnglish() ? settings.follow_link_en_url
                                                : settings.follow_link_url);
}

void TitleView::OnPressPrivacyPolicy() {
  PlayButtonSE();
  Links::Open(Settings::Current().privacy_policy_url);
}

void TitleView::OnPressSendMail() {
  PlayButtonSE();
  SendFeedbackMail();
}
