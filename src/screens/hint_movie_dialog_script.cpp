/*
 * Offers a hint with translated texts and a loop of pictures, and answers a button with one of two
 * registered actions. A press plays the closing animation under an input lock; the dialog is then
 * destroyed and the action runs last. RegisterButtonAction has to be called before a button can be
 * pressed.
 */
#include "screens/hint_movie_dialog_script.h"

#include "engine/scene/fields.h"
#include "framework/input_lock.h"
#include "framework/sound_manager_script.h"
#include "framework/system_language_manager.h"
#include "progress/system_assets.h"

namespace {

constexpr char CLOSE_STATE[] = "close";

}  // namespace

void HintMovieDialogScript::Describe(Fields<HintMovieDialogScript>& fields) {
  fields("image", &HintMovieDialogScript::m_HintImage);
  fields("animator", &HintMovieDialogScript::m_AnimatorScript);
  fields("title", &HintMovieDialogScript::m_DialogTitle);
  fields("topMessage", &HintMovieDialogScript::m_DialogTopMsg);
  fields("bottomMessage", &HintMovieDialogScript::m_DialogBotMsg);
  fields.Message("OnButtonClick", &HintMovieDialogScript::OnButtonClick);
}

void HintMovieDialogScript::OnCreate() {
  using enum SystemAssetsEnum::Sprite;
  for (const auto slot : {Hint_Anime_1, Hint_Anime_2, Hint_Anime_3, Hint_Anime_4}) {
    m_HintSpriteList.emplace_back(slot);
  }
  using TextIndex = SystemLanguageManager::TextIndex;
  m_DialogTitle->SetText(SystemLanguageManager::GetText(TextIndex::HINT_DIALOG_TITLE));
  m_DialogTopMsg->SetText(SystemLanguageManager::GetText(TextIndex::HINT_DIALOG_TOP_MSG));
  m_DialogBotMsg->SetText(SystemLanguageManager::GetText(TextIndex::HINT_DIALOG_BOT_MSG));
  // Started after the list is filled, as the routine indexes it at once and divides by its size.
  StartRoutine(TurnPictures());
}

Routine HintMovieDialogScript::TurnPictures() {
  for (std::size_t index = 0;; index = (index + 1) % m_HintSpriteList.size()) {
    m_HintImage->SetSprite(m_HintSpriteList[index].GetSprite());
    co_await Seconds(IMAGE_SWAP_TIME);
  }
}

void HintMovieDialogScript::RegisterButtonAction(Action<> yes, Action<> no) {
  m_YesAction = std::move(yes);
  m_NoAction = std::move(no);
}

void HintMovieDialogScript::OnButtonClick(const std::string& button) {
  // A second press during the closing would start another Close and run an action twice.
  if (m_AnimatorScript->IsInState(CLOSE_STATE)) return;
  SoundManagerScript::PlayButtonSound();
  // Any name but "yes" counts as no.
  StartRoutine(Close(button == "yes" ? m_YesAction : m_NoAction));
}

// The action is taken by value, so it doesn't depend on the dialog's members, which are gone when
// it is called.
Routine HintMovieDialogScript::Close(Action<> then) {
  const InputLock lock;
  m_AnimatorScript->Play(CLOSE_STATE);
  while (m_AnimatorScript->State().normalized_time < 1) co_await NextFrame();
  Object().Root().Destroy();
  then();
}
