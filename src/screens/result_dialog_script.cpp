/*
 * Fills the dialog after a clear and runs its buttons. Three of them share a text made from a
 * template and the current question, the tweet and the general share together with the screenshot;
 * the fourth closes the dialog through the game layer. LINE and the general share hand over at
 * once, while the tweet is a routine that may wait for access and for the screenshot file. A share
 * that has been handed over is followed by the unlock check.
 */
#include "screens/result_dialog_script.h"

#include <fmt/format.h>

#include "bridges/data_share_manager.h"
#include "bridges/sns_manager.h"
#include "engine/io/file.h"
#include "engine/net/http.h"
#include "engine/scene/fields.h"
#include "framework/input_lock.h"
#include "framework/input_manager_script.h"
#include "framework/settings.h"
#include "framework/string_data.h"
#include "framework/system_language_manager.h"
#include "framework/text_util.h"
#include "framework/utility_manager_script.h"
#include "progress/game_data.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/vocabulary.h"
#include "screens/game_layer_script.h"

namespace {

using SNSKind = ResultDialogScript::SNSKind;

constexpr int TWEET_PATIENCE_FRAMES = 60;  // for each of its preconditions

int DisplayedQuestionId() {
  const auto& questions = GameData::CurrentStage().stage->questions;
  return questions.at(GameData::State().PlayMenuItemIdx).displayedQuestionId;
}

std::string MessageTemplate(SNSKind kind) {
  switch (kind) {
    case SNSKind::FACEBOOK:
      return StringData::FacebookFeedMsg();
    case SNSKind::TWITTER:
      return StringData::TwitterMsg();
    case SNSKind::LINE:
      return StringData::LineMsg();
    case SNSKind::MORE:
      return StringData::MoreMsg();
    default:
      return "";
  }
}

bool HasScreenshot() { return FileExists(UtilityManagerScript::GetScreenShotPath()); }

// Waited for in this order, each with its own patience.
constexpr bool (*TWEET_PRECONDITIONS[])() = {SNSManager::IsAccessTwitter, HasScreenshot};

}  // namespace

void ResultDialogScript::Describe(Fields<ResultDialogScript>& fields) {
  fields("mark", &ResultDialogScript::m_Mark);
  fields("question", &ResultDialogScript::m_QuestionText);
  fields("strokes", &ResultDialogScript::m_StrokesText);
  fields("best", &ResultDialogScript::m_BestText);
  fields("newBest", &ResultDialogScript::m_NewBest);
}

void ResultDialogScript::ResultDialogInitialize(Score score) {
  // Reads the mark from the play field, so the field and its result still have to exist at this
  // point.
  m_Mark->SetSprite(PlayField::Current()->Result()->GetComponent<SpriteRenderer>()->GetSprite());
  m_QuestionText->SetText(
      fmt::format("{}  ·  Zindo.{}", GameData::CurrentStage().stage->GetStageNameBySystemLanguage(),
                  DisplayedQuestionId()));
  m_StrokesText->SetText(std::to_string(score.strokes));
  m_BestText->SetText(
      std::to_string(GameData::GetClearCnt(GameData::QuestionConsecutiveNumbers())));
  // Strict, so a tie is no record: 5 strokes against 7 show the sign, 5 against 5 do not. A first
  // clear, with 0 as its earlier best, does not show it either.
  m_NewBest->SetActive(score.strokes < score.earlier_best);
}

void ResultDialogScript::ButtonFunction(ButtonLabel label) {
  switch (label) {
    case ButtonLabel::RESULT_TWEET:
      StartRoutine(TweetWithScreenshot());
      break;
    case ButtonLabel::RESULT_LINE:
      PostLine();
      break;
    case ButtonLabel::RESULT_MORE:
      PostMore();
      break;
    case ButtonLabel::RESULT_CLOSE:
      // The close button does nothing until the drawing manager reports a valid draw mode.
      if (!PhysicsDrawManagerScript::Instance()->IsValidDrawMode()) break;
      FindWithTag(GAME_TAG)->GetComponent<GameLayerScript>()->CloseResultDialog();
      break;
    default:
      break;
  }
}

std::string ResultDialogScript::CommonCreateSNSString(SNSKind kind) {
  const std::string& page = GameData::CurrentStage().stage->aliasStageName;
  // The page name goes in first, then the number: "{KIND}-{IDX}" with page A and id 12 becomes
  // "A-12". A template without these marks comes back unchanged.
  return ReplaceAll(ReplaceAll(MessageTemplate(kind), "{KIND}", page), "{IDX}",
                    std::to_string(DisplayedQuestionId()));
}

void ResultDialogScript::PostLine() {
  SNSManager::PostLine(CommonCreateSNSString(SNSKind::LINE));
  GameData::SNSShareUnlockCheck();
}

void ResultDialogScript::PostMore() {
  jp::co::trevosk::share::DataShareManager::Instance()->SharePictureFile(
      CommonCreateSNSString(SNSKind::MORE), UtilityManagerScript::GetScreenShotPath().string());
  GameData::SNSShareUnlockCheck();
}

// The press locks the input until the routine first has to wait, or ends.
Routine ResultDialogScript::TweetWithScreenshot() {
  std::optional<InputLock> lock(std::in_place);
  if (!Http::IsReachable(Settings::Current().game_server)) {
    // Freed first, so the alert does not come up under this routine's lock.
    lock.reset();
    SNSManager::AlertView(
        "エラー", SystemLanguageManager::GetText(SystemLanguageManager::TextIndex::OFFLINE_ERROR));
    co_return;
  }

  SNSManager::OAuthRequest();
  for (const auto is_ready : TWEET_PRECONDITIONS) {
    for (int frame = 1; !is_ready(); ++frame) {
      // Each check is polled up to 60 times with 59 waits between, and the count starts anew for
      // the second one. When patience runs out, the routine ends without a tweet, a message or the
      // unlock check.
      if (frame == TWEET_PATIENCE_FRAMES) co_return;
      // Does nothing from the second wait on; once given up, the lock is not taken again.
      lock.reset();
      co_await NextFrame();
    }
  }
  SNSManager::PostTweet(CommonCreateSNSString(SNSKind::TWITTER),
                        ReadFile(UtilityManagerScript::GetScreenShotPath()),
                        UtilityManagerScript::Language());
  // Still held here only if both checks passed at the first look.
  lock.reset();
  GameData::SNSShareUnlockCheck();
}
