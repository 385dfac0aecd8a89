/*
 * Runs one question as a state machine that Update steps once a frame. A clear leads from IDLE
 * through the save, the result, an interstitial and the review request to ExitGame, while a hint
 * leaves IDLE for its movie and comes back. Dialogs and ads answer through callbacks at times of
 * their own, so several of these check m_State before they act. The input layer, the input
 * validator, the music volume and the banners are shared by these paths, and a path that takes one
 * has to give it back.
 */
#include "screens/game_layer_script.h"

#include <fmt/format.h>

#include "ads/ad_utility.h"
#include "ads/spot_identifiers.h"
#include "bridges/analytics.h"
#include "bridges/sns_manager.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "framework/debug.h"
#include "framework/input_lock.h"
#include "framework/layer_manager_script.h"
#include "framework/settings.h"
#include "framework/sound_manager_script.h"
#include "framework/string_data.h"
#include "framework/system_language_manager.h"
#include "framework/utility_manager_script.h"
#include "progress/game_data.h"
#include "progress/network_manager_script.h"
#include "progress/system_assets.h"
#include "puzzle/drawing_locks.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/question_manager_script.h"
#include "screens/hint_movie_dialog_script.h"
#include "screens/hint_movie_manager_script.h"
#include "screens/stageselect_resource.h"

namespace {

using jp::co::vesko::ad::AdManager;
using jp::co::vesko::ad::AdMovieRewardPlayObject;

constexpr int CLOSE_WAIT_FRAMES = 10;
constexpr float HINT_DELAY_SECONDS = 1;
constexpr int NOTICE_FONT_SIZE = 26;
constexpr char HINT_FAILED_TEXT[] =
    "ヒント動画を取得できませんでした。\n 電波の良い場所で再度お試し下さい。";

constexpr int TAP_SCREEN_ORDER = 40;
constexpr Vec3 TAP_SCREEN_POSITION{0, -3};
constexpr int RESULT_DIM_ORDER = 50;
constexpr float RESULT_DIM_ALPHA = 0.9f;

// From their holders, which stand in the narrow screen's margins.
constexpr float WIDE_LEFT_BUTTON_X = -0.68f;
constexpr float WIDE_RIGHT_BUTTON_X = 0.75f;
constexpr float NARROW_BUTTON_SCALE = 0.72f;
constexpr float NARROW_BUTTON_BOX_WIDTH = 1;

const StageInformation& CurrentPage() { return *GameData::CurrentStage().stage; }

int StrokeCount() { return PhysicsDrawManagerScript::Instance()->DrawCnt(); }

void SetMusicVolume(float volume) { SoundManagerScript::Instance()->SetBGMVolume(volume); }

void SetInputLayer(const char* layer) { InputManagerScript::Instance()->ChangeCheckLayer(layer); }

void PlayPageMusic() {
  const auto sound = SoundManagerScript::Instance();
  // Stopped before the lookup, so a page without music of its own is silent and doesn't keep the
  // last page's.
  sound->BGMStop();
  const auto page = GameData::GameAssetCacheList().GetData(CurrentPage().displayedStageName);
  if (page && page->gameBgm && page->gameBgm->Available()) {
    sound->BGMPlay(page->gameBgm->Get<AudioClip>());
  }
}

Ref<SceneObject> CreateTapScreenObject() {
  const Ref<SceneObject> object = SceneObject::Create("TAP_SCREEN");
  object->SetPosition(TAP_SCREEN_POSITION);
  const auto renderer = object->AddComponent<SpriteRenderer>();
  renderer->SetSprite(UtilityManagerScript::SystemSprites()->Find("tapscreen.png"));
  renderer->SetSortingOrder(TAP_SCREEN_ORDER);
  return object;
}

void RecordHintWatched() {
  GameData::HintWatch(GameData::QuestionConsecutiveNumbers());

  // An event's entry button has no hint of its own, and goes with the question beside it.
  const QuestionInformation& first = CurrentPage().questions.front();
  // The extra mark goes to the first question's UID less one: with a UID of 41, number 40 is
  // marked as well.
  if (GameData::State().PlayMenuItemIdx == 1 && first.collabo) {
    GameData::HintWatch(static_cast<int>(first.questionUID) - 1);
  }
}

}  // namespace

void GameLayerScript::Describe(Fields<GameLayerScript>& fields) {
  fields("resultDialog", &GameLayerScript::m_ResultDialogObject);
  fields("hintButton", &GameLayerScript::m_HintButton);
  fields("retryButton", &GameLayerScript::m_RetryButton);
  fields("exitButton", &GameLayerScript::m_ExitButton);
}

bool GameLayerScript::IsTutorial() {
  const auto& tutorial = GameData::Composition()->tutorial;
  // The slot test includes the count itself, and looks at the question being played, not at the
  // IsTutorial flag in the saved state.
  return CurrentPage().stageUID == tutorial.stage->stageUID &&
         GameData::State().PlayMenuItemIdx <= tutorial.count;
}

void GameLayerScript::Initialize() {
  m_HintAnimationCount = 0;
  // The logged number is one higher than the consecutive number, so question 0 is logged as
  // Zindo.1.
  Analytics::Instance()->LogScreen(
      fmt::format("Zindo.{}", GameData::QuestionConsecutiveNumbers() + 1));

  // Has to come before InitializeAd, which reads whether this button is active to place the left
  // banner.
  m_HintButton->SetActive(!GameData::State().IsTutorial);
  m_ResultDialogObject->Object().SetActive(false);
  PlaceButtons();
  PlayPageMusic();
  Field().Begin();
  m_State = State::IDLE;
  m_WaitCnt = 0;
  m_HintDialogCanvas.emplace(SystemAssetsEnum::UI::HintDialogCanvas);
  InitializeAd();
}

// On a narrow screen the buttons stand in the middle of their holders, smaller and with a narrower
// box to touch.
void GameLayerScript::PlaceButtons() {
  const bool is_wide = UtilityManagerScript::IsiPhone5();
  const float scale = is_wide ? 1 : NARROW_BUTTON_SCALE;
  for (const Ref<SceneObject> button : {m_HintButton, m_RetryButton, m_ExitButton}) {
    const float wide_x = button == m_ExitButton ? WIDE_RIGHT_BUTTON_X : WIDE_LEFT_BUTTON_X;
    const Vec3 at = button->LocalPosition();
    // Position, scale and box width are assigned, not multiplied, so running this again on the
    // next Initialize doesn't shrink or shift the buttons further. Only x changes; y and z are
    // kept.
    button->SetLocalPosition({is_wide ? wide_x : 0, at.y, at.z});
    button->Parent()->SetLocalScale({scale, scale, 1});
    if (is_wide) continue;
    const Ref<Collider> box = button->GetComponent<Collider>();
    if (!box || box->GetShape().kind != Shape::Kind::Box) continue;
    Shape narrow = box->GetShape();
    narrow.size.x = NARROW_BUTTON_BOX_WIDTH;
    box->SetShape(narrow);
  }
}

void GameLayerScript::InitializeAd() {
  using namespace jp::co::vesko::ad::SpotIdentifierConstants;
  // The spots are chosen once here. The interstitial, the rewarded video and the return of the
  // banners after a hint movie all read them later.
  if (GameData::CurrentStage().hasEventPage) {
    m_Spots = {SPOT_ZINDO_COLLABO_RESULT_INTERSTITIAL, SPOT_ZINDO_COLLABO_HINT_MOVIEREWARD,
               SPOT_ZINDO_COLLABO_INGAME_VERTICAL_LEFT, SPOT_ZINDO_COLLABO_INGAME_VERTICAL_RIGHT};
  } else {
    m_Spots = {SPOT_ZINDO_RESULT_INTERSTITIAL, SPOT_ZINDO_HINT_MOVIEREWARD,
               SPOT_ZINDO_INGAME_VERTICAL_LEFT, SPOT_ZINDO_INGAME_VERTICAL_RIGHT};
  }

  for (const bool is_left : {true, false}) {
    const std::string& spot = is_left ? m_Spots.left_banner : m_Spots.right_banner;
    m_AdBannerControll.Init(spot, true);
    m_AdBannerControll.Show(spot);

    // With no hint button above it, the left banner mirrors the right one.
    const auto banner = m_AdBannerControll.GetViewAd(spot);
    const bool below_hint = is_left && m_HintButton->IsActiveSelf();
    m_AdBannerControll.SetScale(spot, AdUtility::CalcGameSideAdScale(banner, below_hint));
    // The second argument answers a different question for each axis: x needs the real side, y
    // whether the hint button is above. In a tutorial the left banner therefore passes true for x
    // and false for y.
    m_AdBannerControll.SetPosition(spot, {AdUtility::CalcGameSideAdPosition(banner, is_left).x,
                                          AdUtility::CalcGameSideAdPosition(banner, below_hint).y});
  }
}

void GameLayerScript::Update() {
  switch (m_State) {
    case State::IDLE:
      // A clear is looked for only in IDLE, so one that happens during a hint movie is noticed
      // when the movie has ended.
      if (QuestionManagerScript::Instance()->IsQuestClear()) OnClear();
      break;
    case State::WAIT_DEFEAT:
      // The save runs on the 80th update after the one that saw the clear.
      if (++m_WaitCnt >= WAIT_CNT) SaveClear();
      break;
    case State::REVIEW_DIALOG:
      AskForReview();
      break;
    case State::WAIT_REVIEW_DIALOG:
      PollReviewDialog();
      break;
    case State::CLOSE_DIALOG:
      if (m_TapScreen) m_TapScreen->Destroy();
      // Set so that the next frame doesn't start a second CloseWait, which would exit twice.
      m_State = State::CLOSE_WAIT;
      StartRoutine(CloseWait());
      break;
    case State::HINT_MOVIE:
      HintMovieExec();
      break;
    case State::WAIT_RESULT_DIALOG:
    case State::CLOSE_WAIT:
      break;
  }
}

void GameLayerScript::ButtonFunction(ButtonLabel label) {
  // The hint answers in every state; its dialog refuses a question that is cleared.
  if (label == ButtonLabel::GAME_HINT && CurrentPage().hintMovieIsReady) {
    CreateHintDialog();
  } else if (label == ButtonLabel::GAME_HINT) {
    Debug::Log(fmt::format("hint movie of page {} is not ready", CurrentPage().stageUID));
    ShowNotice(
        SystemLanguageManager::GetText(SystemLanguageManager::TextIndex::HINT_DIALOG_NOT_READY_MSG),
        /*restores_music=*/false);
  } else if (m_State != State::IDLE) {
    // Retry and exit work only in IDLE. An exit during WAIT_DEFEAT would leave the screen before
    // SaveClear has run.
    return;
  } else if (label == ButtonLabel::GAME_RESET) {
    Reset(true);
  } else if (label == ButtonLabel::GAME_EXIT) {
    ExitGame();
  }
}

void GameLayerScript::Reset(bool anime) {
  // Retry stands first, so the field is asked to restart whatever the other conditions say. They
  // only decide whether the retry counts towards the pulse, and one that the field refuses
  // doesn't.
  if (!Field().Retry() || !anime || !CurrentPage().hintMovieIsReady) return;
  if (++m_HintAnimationCount < HINT_ANIME_COUNT) return;
  // The count starts over even if the button is hidden, so the pulse is due on counted retries 3,
  // 6, 9 and so on.
  m_HintAnimationCount = 0;
  if (m_HintButton->IsActive()) m_HintButton->GetComponent<Animator>()->Play("scale");
}

void GameLayerScript::ExitGame() {
  // Frees the input if a dialog or notice still holds it, and does nothing otherwise. It runs
  // while this screen is still active, since CommonDialogMode leaves the validator alone on an
  // inactive one.
  CommonDialogMode(false);
  m_AdBannerControll.HideALL();
  m_HintDialogCanvas.reset();
  if (m_HintButton->IsActive()) m_HintButton->GetComponent<Animator>()->Play("idle");
  m_adMovieRewardPlayObject.reset();
  // Goes with the reset above: no result will be awaited any more, and a flag left false would
  // make CreateHintDialog refuse on the next question.
  isMovieRewardClosed = true;
  SetMusicVolume(1);
  UtilityManagerScript::Instance()->DeleteCaptureScreenshot();
  Field().Leave();
  LayerManagerScript::Instance()->ChangePrevLayer();
}

// The clear

void GameLayerScript::OnClear() {
  UtilityManagerScript::Instance()->CaptureScreenshot();
  Field().ShowClear();
  InputManagerScript::Instance()->ButtonStateClear();
  SoundManagerScript::Instance()->SEPlay(SoundManagerScript::SE::CLEAR);
  SetMusicVolume(0);
  if (IsTutorial()) m_TapScreen = CreateTapScreenObject();

  m_State = State::WAIT_DEFEAT;
  const int question = GameData::QuestionConsecutiveNumbers();
  // The earlier count has to be read before SaveClearCnt stores this clear's strokes for the same
  // question.
  m_Score = {.strokes = StrokeCount(), .earlier_best = GameData::GetClearCnt(question)};
  GameData::SaveClearCnt(question, m_Score.strokes);
}

void GameLayerScript::OnApplicationQuit() {
  // WAIT_DEFEAT is the one state with a clear that isn't committed yet; by the later ones
  // SaveClear has done it. This path neither posts the clear to the server nor counts it for the
  // review request.
  if (m_State == State::WAIT_DEFEAT) CommitClear();
}

void GameLayerScript::CommitClear() {
  const GameData::Store& progress = GameData::State();
  GameData::FlagOn(CurrentPage().FlagIndex(), progress.PlayMenuItemIdx, progress.PlayStageIndex,
                   true, true);
  GameData::Save();
  GameData::Flush();
}

void GameLayerScript::SaveClear() {
  GameData::Store& progress = GameData::State();
  m_WaitCnt = 0;
  NetworkManagerScript::Instance()->PostCleared(GameData::QuestionConsecutiveNumbers(),
                                                StrokeCount());
  // Raised ahead of CommitClear, which saves. Tutorial clears don't count towards the review
  // request.
  if (!IsTutorial() && progress.ReviewPopupFlag) ++progress.ReviewCheckCount;
  CommitClear();

  SetMusicVolume(1);
  m_AdBannerControll.HideALL();
  if (IsTutorial()) {
    m_State = State::CLOSE_DIALOG;
  } else {
    OpenResultDialog();
  }
}

void GameLayerScript::OpenResultDialog() {
  // Nothing can be drawn after a clear, and a lock that the question still holds would keep the
  // dialog from closing.
  PhysicsDrawManagerScript::Instance()->SetValidDrawMode(true);
  SetInputLayer(InputManagerScript::DIALOG_LAYER);
  UtilityManagerScript::Instance()->FinishScreenshotWrite();  // the dialog shares it

  SceneObject& dialog = m_ResultDialogObject->Object();
  m_ResultDialogObject->ResultDialogInitialize(m_Score);
  dialog.SetActive(true);
  // The backdrop is a child of the dialog, so it shows and hides with it. A dialog that already
  // has a BG from an earlier clear gets no second one, which would darken the screen twice.
  if (!dialog.FindChild("BG")) {
    UtilityManagerScript::CreateBlackBG(RESULT_DIM_ORDER, RESULT_DIM_ALPHA)->SetParent(dialog);
  }
  m_State = State::WAIT_RESULT_DIALOG;
}

void GameLayerScript::CloseResultDialog() {
  SetInputLayer(InputManagerScript::NORMAL_LAYER);
  // The state stays WAIT_RESULT_DIALOG. The hidden dialog is what tells OnInterstitialOver that
  // the wait is now for the ad, so it must be hidden before the ad can report anything.
  m_ResultDialogObject->Object().SetActive(false);

  const auto interstitial = AdUtility::ShowInterstitialAd(m_Spots.interstitial);
  // With no ad to show, no event would ever come, so the screen moves on at once.
  if (!interstitial) return OnInterstitialOver();

  // Interstitials are pooled, so this one may have been shown before.
  const Action<> on_over{this, &GameLayerScript::OnInterstitialOver};
  auto& events = interstitial->callback;
  // The handlers are added together, so finding one on the close event stands for all of them.
  // Adding them again would make a reused interstitial report twice.
  if (events.onAdClosed.Contains(on_over)) return;
  events.onAdClosed.Add(on_over);
  events.onAdClicked.Add(on_over);
  events.onAdDisplayFailed.Add({this, &GameLayerScript::OnInterstitialFailed});
}

// A clicked interstitial also reports its close, by when the screen has moved on.
void GameLayerScript::OnInterstitialOver() {
  // The first report of a close, click or failure moves the state on, and later ones find another
  // state. One that arrives as late as the next question's result dialog finds that dialog active
  // and is ignored too.
  if (m_State == State::WAIT_RESULT_DIALOG && !m_ResultDialogObject->Object().IsActiveSelf()) {
    m_State = State::REVIEW_DIALOG;
  }
}

void GameLayerScript::AskForReview() {
  GameData::Store& progress = GameData::State();
  // Too few counted clears, or a review request that has ended, skip the review dialog altogether.
  if (progress.IsReviewEnd != 0 || progress.ReviewCheckCount < GameData::REVIEW_VIEW_COUNT) {
    m_State = State::CLOSE_DIALOG;
    return;
  }
  // Cleared when the dialog is opened, whatever the answer will be, so another REVIEW_VIEW_COUNT
  // counted clears have to pass before it can open again.
  progress.ReviewCheckCount = 0;
  std::vector<std::string> texts;
  for (const char* key : {"MainText", "Bug", "Review", "Close"}) {
    texts.push_back(StringData::ReviewText(key));
  }
  SNSManager::ViewReviewDialog("request_review_dialog" + UtilityManagerScript::Language(),
                               StringData::MAIL_TITLE, StringData::MailAddress(),
                               Settings::Current().store_page_url, texts);
  m_State = State::WAIT_REVIEW_DIALOG;
}

void GameLayerScript::PollReviewDialog() {
  const int answer = SNSManager::GetReviewDialogState();
  // Asked once a frame until the dialog is no longer open. Any other answer closes the screen;
  // only REVIEWED also calls ReviewEnd.
  if (answer == SNSManager::REVIEW_DIALOG_OPEN) return;
  if (answer == SNSManager::REVIEW_DIALOG_REVIEWED) GameData::ReviewEnd();
  m_State = State::CLOSE_DIALOG;
}

Routine GameLayerScript::CloseWait() {
  // Lives in the routine, so it spans both the wait and ExitGame.
  const InputLock lock;
  co_await Frames(CLOSE_WAIT_FRAMES);
  ExitGame();
}

// The hint

void GameLayerScript::CommonDialogMode(bool on) {
  // The exchange gives the old value, so a call that changes nothing returns here. That lets every
  // closing path switch the mode off without knowing whether it was on.
  if (std::exchange(m_IsDialogMode, on) == on) return;
  if (on) {
    SetInputLayer(InputManagerScript::COMMON_DIALOG_LAYER);
  } else if (m_State == State::WAIT_RESULT_DIALOG) {  // the question cleared behind the dialog
    SetInputLayer(InputManagerScript::DIALOG_LAYER);
  } else {
    SetInputLayer(InputManagerScript::NORMAL_LAYER);
  }
  // The validator is shared, so a late callback on an inactive screen must not change it.
  if (Object().IsActive()) InputValidator::Instance()->SetValue(!on);
}

void GameLayerScript::ShowNotice(const std::string& text, bool restores_music) {
  CommonDialogMode(true);
  // The flag is captured by value, because OK is pressed after this method has returned.
  const Action<> on_ok{this, [this, restores_music] {
                         if (restores_music) SetMusicVolume(1);
                         CommonDialogMode(false);
                       }};
  UtilityManagerScript::Instance()->CreateCommonDialogCanvas(text, "OK", on_ok, NOTICE_FONT_SIZE,
                                                             false);
}

void GameLayerScript::CreateHintDialog() {
  // The flag is tested first, so the field isn't restarted while a rewarded video is open. Retry
  // then does two jobs: it restarts the field and its false result refuses the hint.
  if (!isMovieRewardClosed || !Field().Retry()) return;
  if (GameData::CheckHintWatchFlag(GameData::QuestionConsecutiveNumbers())) {
    // A hint watched before needs no video. StartHintMovieExec hides this view but never shows it,
    // so it has to be put up here.
    NetworkManagerScript::Instance()->ShowConnectView();
    StartHintMovieExec();
    return;
  }

  CommonDialogMode(true);
  const auto dialog = m_HintDialogCanvas->Instantiate()
                          ->FindChild("BlackBG/DialogRoot")
                          ->GetComponent<HintMovieDialogScript>();
  dialog->RegisterButtonAction({this, &GameLayerScript::PlayHintMovie},
                               {this, [this] { CommonDialogMode(false); }});
}

// The field stays out of reach until the movie starts, or the click that closes the ad would draw.
void GameLayerScript::PlayHintMovie() {
  // The question can clear while the dialog is open. Then no video starts, and CommonDialogMode
  // hands the input to the layer that fits the new state.
  if (m_State != State::IDLE) return CommonDialogMode(false);
  SetMusicVolume(0);
  // Blocks further hint dialogs until the video's result arrives or the screen is left.
  isMovieRewardClosed = false;
  m_adMovieRewardPlayObject.emplace().Init(m_Spots.movie_reward, AdManager::Instance());
  m_adMovieRewardPlayObject->Play({this, &GameLayerScript::RewardVideoResultCallback});
}

void GameLayerScript::RewardVideoResultCallback(bool result, const std::string& message) {
  m_adMovieRewardPlayObject->onMovieRewardAdCallbackDelete();
  const bool is_cancelled = message == AdMovieRewardPlayObject::CANCEL;
  // A failure that is neither a cancel nor final plays again with the same callback. The flag
  // stays false and the music silent meanwhile.
  if (!result && !is_cancelled && !m_adMovieRewardPlayObject->IsImpossibleMoviePlay()) {
    m_adMovieRewardPlayObject->Play({this, &GameLayerScript::RewardVideoResultCallback});
    return;
  }

  isMovieRewardClosed = true;
  if (result) {
    // Dialog mode stays on during this delay and ends in StartHintMovieExec, so the field can't be
    // drawn on in between.
    UtilityManagerScript::Instance()->WaitFunctionCall({this, &GameLayerScript::StartHintMovieExec},
                                                       HINT_DELAY_SECONDS, true, false);
  } else if (is_cancelled) {
    // Undoes what CreateHintDialog and PlayHintMovie took. In the branch below, the notice's OK
    // does the same.
    SetMusicVolume(1);
    CommonDialogMode(false);
  } else {
    ShowNotice(message, /*restores_music=*/true);
  }
}

// Under the connecting view, which stays until the movie is over.
void GameLayerScript::StartHintMovieExec() {
  CommonDialogMode(false);
  if (m_State != State::IDLE) {  // the question has cleared in the meantime
    NetworkManagerScript::Instance()->HideConnectView();
    return;
  }
  // Must follow CommonDialogMode(false), which switches the validator on. In the other order the
  // field would take input during the movie.
  InputValidator::Instance()->SetValue(false);
  m_State = State::HINT_MOVIE;
  HintMovieManagerScript::Instance()->StartMoveDownload();
  m_AdBannerControll.HideALL();
}

void GameLayerScript::HintMovieExec() {
  using MovieState = HintMovieManagerScript::HINT_MOVE_STATE;
  const auto movies = HintMovieManagerScript::Instance();
  const MovieState outcome = movies->GetState();
  // Every other state means that the movie is still on its way or playing, so the next frame asks
  // again.
  if (outcome != MovieState::END && outcome != MovieState::ERROR) return;

  // The outcome was copied before this, as the choice at the end still needs it.
  movies->Reset();
  NetworkManagerScript::Instance()->HideConnectView();
  InputValidator::Instance()->SetValue(true);
  m_State = State::IDLE;
  // The volume was set to 0 for the rewarded video and is left so through the movie.
  SetMusicVolume(1);
  m_AdBannerControll.Show(m_Spots.left_banner);
  m_AdBannerControll.Show(m_Spots.right_banner);

  if (outcome == MovieState::END) {
    // Only a movie that reached its end is recorded; an error marks nothing as watched.
    RecordHintWatched();
  } else {
    ShowNotice(HINT_FAILED_TEXT, /*restores_music=*/true);
  }
}
