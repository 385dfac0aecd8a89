// The lines that a development build writes on the way through the game, and that a release build
// keeps to itself. Each table holds the lines that one whole journey must write.
#include <gmock/gmock.h>

#include <mutex>

#include "app/driver.h"
#include "app/install.h"
#include "engine/base/log.h"
#include "engine/io/file.h"
#include "framework/debug.h"
#include "support/game_fixture.h"

namespace {

class LogLines : public GameTest {
 protected:
  LogLines() {
    SetLogSink([this](LogLevel, std::string_view line) {
      const std::lock_guard lock(m_Mutex);
      m_Lines.emplace_back(line);
    });
  }
  ~LogLines() override { SetLogSink({}); }

  void Play(const std::string& journey) {
    Launch();
    const std::filesystem::path script =
        ContentFolder().parent_path() / "tests" / "journeys" / (journey + ".txt");
    Driver::RunScript(ReadFile(script), journey);
  }

  // In a development build each text begins a line of the log; in a release build none does.
  void ExpectLogged(std::initializer_list<std::string_view> texts) {
    const std::lock_guard lock(m_Mutex);
    for (const std::string_view text : texts) {
      const bool logged = std::ranges::any_of(
          m_Lines, [&](const std::string& line) { return line.starts_with(text); });
      EXPECT_EQ(logged, Debug::IsEnable()) << '"' << text << '"';
    }
  }

 private:
  std::mutex m_Mutex;  // the local services log from threads of their own
  std::vector<std::string> m_Lines;
};

TEST_F(LogLines, TheWayToANewPageIsLoggedInADevelopmentBuildOnly) {
  Play("unlock-page.both");
  // Progress: loading it, the tutorial, unlocking pages, saving and the clear counts.
  ExpectLogged({"!!!! MAX_MENU_PAGE : ", "*** GAME_CLEAR_FLAG_COUNT : ", "!!!!!!!!!! IsTutorial : ",
                "!!!! UnlockQuestion : ", "!!!!!!!!! Flush : ", "************ GetStageSummary",
                "!!!!!!!!!! Upload iCloudData :  "});
  // Downloads and the screens' own steps.
  ExpectLogged({"Done: ", "Done(**Download Only**): ", "AdDebug: SpotList", "AdDebug: AdList",
                " *** INVALID STACK : ", "!!! SetNextLayer Stack : "});
  ExpectLogged(
      {"SetCenterItem : ", "!!!!! OnClickStageSelectButton", "[STAGE_SLECT_BANNER] Init",
       "[STAGE_SLECT_BANNER] OnAdLoaded", "!!!!! QuestionSelectLayerScript Initialize : ",
       "!!!!!!!!!! OnScrollStopCallBack : ", "[QUESTION_SELECT_BANNER] Init",
       "[QUESTION_SELECT_BANNER] Left View AD : ", "[QUESTION_SELECT_BANNER] Right View AD : "});
  // The new page's opening.
  ExpectLogged({"!!!!!! : ", "!!!! OpenAnimeItem ; LOCK", "!!!!!! : SwitchItem 1",
                "!!!!!!! SetCenterItemExec Center Item", "!!!!! HideMenuItem ",
                "StartKeyBreakAnimation", "!!!!!! Destroy Now Item", "StartMenuItemAnimation",
                " *** Reset"});
  // Ads: the preloads at start-up and the interstitial after a result.
  ExpectLogged(
      {"AdDebug: AdManager:Init", "AdDebug: 進行5: AndroidInterstitialAd:Init",
       "AndroidMovieRewardAd Init", "AndroidMovieRewardAd adInfo=", "AndroidMovieRewardAd 1",
       "AndroidMovieRewardAd 4", "AndroidMovieRewardAd Load",
       "AndroidExpansionPossibleMovieAd Load", "動画リワード広告を初期化しました",
       "レクタングル動画広告をプリロードしました", "拡大可能動画広告を初期化しました",
       "拡大可能動画広告をプリロードしました",
       "AdDebug: Five: AdManager:ShowInterstitialAd:spotId[Zindo_Result_Interstitial]",
       "AdDebug: Five: AdManager:Show:", "AdDebug: Five: AdUtility:ShowInterstitialAd onAdClosed"});
}

TEST_F(LogLines, AUserStagePlayIsLoggedInADevelopmentBuildOnly) {
  Play("craft.both");
  ExpectLogged({"----------Init----------", "Delete screenshot.",
                "!!!!!! [AdBannerControll Init Start] : Craft_InGame_Vertical_Left",
                "AdDebug: Five: AdManager:ShowInterstitialAd:spotId[Craft_Result_Interstitial]"});
}

}  // namespace
