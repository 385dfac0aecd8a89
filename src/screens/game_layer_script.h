// The screen GAME, on which one question is played. The field itself is its PlayField; this adds
// the buttons, the side banners, the hint, and the road from a clear back to the question select:
//
//   IDLE -> WAIT_DEFEAT -> WAIT_RESULT_DIALOG -> REVIEW_DIALOG [-> WAIT_REVIEW_DIALOG]
//        -> CLOSE_DIALOG -> CLOSE_WAIT
//
// A tutorial question goes from WAIT_DEFEAT straight to CLOSE_DIALOG.
#pragma once

#include <optional>
#include <string>

#include "ads/ad_controll.h"
#include "ads/ad_play_objects.h"
#include "framework/held_asset.h"
#include "framework/layer_base_script.h"
#include "framework/screen_ports.h"
#include "puzzle/play_field.h"
#include "screens/result_dialog_script.h"

class GameLayerScript : public LayerBaseScript, public ButtonHandler {
 public:
  enum class State {
    IDLE,
    WAIT_DEFEAT,         // the clear mark is up; the clear is saved when the wait ends
    WAIT_RESULT_DIALOG,  // or for the interstitial that follows it
    CLOSE_DIALOG,
    REVIEW_DIALOG,
    WAIT_REVIEW_DIALOG,
    HINT_MOVIE,
    CLOSE_WAIT,
  };

  static constexpr int WAIT_CNT = 80;         // frames of WAIT_DEFEAT
  static constexpr int HINT_ANIME_COUNT = 3;  // retries after which the hint button pulses

  // "resultDialog", "hintButton", "retryButton", "exitButton"
  static void Describe(Fields<GameLayerScript>& fields);

  void Initialize() override;
  void ButtonFunction(ButtonLabel label) override;

  void CloseResultDialog();
  void ExitGame();
  // With `anime`, the retry counts towards the hint button's pulse.
  void Reset(bool anime);

  State CurrentState() const { return m_State; }

 private:
  struct AdSpots {
    std::string interstitial;
    std::string movie_reward;
    std::string left_banner;
    std::string right_banner;
  };

  void Update() override;
  // A player who has seen the clear mark has cleared the question, however soon the window closes.
  void OnApplicationQuit() override;

  PlayField& Field() const { return *GetComponent<PlayField>(); }
  // Of the question being played, also after the tutorial has ended.
  static bool IsTutorial();
  void PlaceButtons();
  void InitializeAd();

  void OnClear();
  void SaveClear();
  static void CommitClear();
  void OpenResultDialog();
  void OnInterstitialOver();
  void OnInterstitialFailed(const std::string&) { OnInterstitialOver(); }
  void AskForReview();
  void PollReviewDialog();
  Routine CloseWait();

  // Keeps the field and its buttons out of reach while a dialog is up.
  void CommonDialogMode(bool on);
  // Its OK gives the music back where a rewarded video had taken it.
  void ShowNotice(const std::string& text, bool restores_music);
  void CreateHintDialog();
  void PlayHintMovie();
  void RewardVideoResultCallback(bool result, const std::string& message);
  void StartHintMovieExec();
  void HintMovieExec();

  Ref<ResultDialogScript> m_ResultDialogObject;
  Ref<SceneObject> m_HintButton;
  Ref<SceneObject> m_RetryButton;
  Ref<SceneObject> m_ExitButton;

  State m_State = State::IDLE;
  int m_WaitCnt = 0;
  ResultDialogScript::Score m_Score;
  Ref<SceneObject> m_TapScreen;
  bool m_IsDialogMode = false;
  int m_HintAnimationCount = 0;
  std::optional<HeldAsset> m_HintDialogCanvas;

  AdSpots m_Spots;
  jp::co::vesko::ad::AdBannerControll m_AdBannerControll;
  std::optional<jp::co::vesko::ad::AdMovieRewardPlayObject> m_adMovieRewardPlayObject;
  bool isMovieRewardClosed = true;
};
