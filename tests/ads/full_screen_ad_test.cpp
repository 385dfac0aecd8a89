/*
 * Checks reward movies and interstitials from the request to the answer the game receives. A play
 * object asks the manager for a unit, moves on to another when a display fails, and reports
 * success or a message to its callback. With ad panels on, an ad stays until it is tapped; with
 * them off, it finishes by itself in the next frame. Interstitials also hold a lock on the input,
 * which has to be given back once.
 */
#include "ads/ad_fixture.h"
#include "ads/ad_play_objects.h"
#include "ads/ad_utility.h"
#include "desktop/ad_panel.h"
#include "desktop/desktop_ads.h"
#include "framework/settings.h"
#include "framework/system_language_manager.h"

namespace {

using testing::ElementsAre;
using testing::Pair;

class RewardTest : public AdTest {
 protected:
  // The answer comes in a later frame, so one step follows the request. Results pile up over
  // several calls, which lets a test compare the whole series.
  void Play() {
    m_Movie.Play([this](bool success, const std::string& message) {
      m_Results.emplace_back(success, message);
    });
    Step();
  }

  const std::string m_NotReady =
      SystemLanguageManager::GetText(SystemLanguageManager::TextIndex::HINT_DIALOG_NOT_READY_MSG);
  AdMovieRewardPlayObject m_Movie;
  std::vector<std::pair<bool, std::string>> m_Results;
};

TEST_F(RewardTest, TheShippedHintMoviesGiveTheirRewardAtOnce) {
  UseShippedSpots();
  for (const char* spot : {SPOT_ZINDO_HINT_MOVIEREWARD, SPOT_ZINDO_COLLABO_HINT_MOVIEREWARD}) {
    m_Movie.Init(spot, Manager());
    Play();
  }
  EXPECT_THAT(m_Results, ElementsAre(Pair(true, ""), Pair(true, "")));
}

TEST_F(RewardTest, FailuresTryTheOtherUnitsByFallingWeightUntilNoneIsLeft) {
  Json ads;
  for (const char* name : {"A", "B", "C", "D", "E"}) {
    ads.Append(Json::Object{{"network", "Maio"}, {"adType", "MovieReward"}, {"description", name}});
  }
  // The lottery is off, so A comes first in spite of its low weight. The others follow by weight:
  // C at 0.4, E at 0.3, B at 0.2. D has weight 0 and is never tried, which gives "ACEB".
  UseSpots(R"([{"identifier": "hint", "probabilityTable": [0.1, 0.2, 0.4, 0, 0.3], "ads": )" +
           ads.Dump() + "}]");
  std::string tried;
  for (const Ref<Ad>& ad : FindComponents<Ad>()) {
    ad->callback.onAdDisplayFailed.Add(
        [&, ad](const std::string&) { tried += ad->Information()->description; });
  }

  AdFaults::Current().shows = 100;
  m_Movie.Init("hint", Manager());
  // The limit of 9 keeps a play object that never gives up from hanging the test.
  for (int attempt = 0; attempt < 9 && !m_Movie.IsImpossibleMoviePlay(); ++attempt) Play();
  EXPECT_EQ(tried, "ACEB");

  Play();
  m_Movie.Init("unknown", Manager());
  Play();
  // Four failed attempts, one request after the last unit is used up and one for an unknown spot
  // make six answers, all with the same message.
  EXPECT_THAT(m_Results,
              testing::AllOf(testing::SizeIs(6), testing::Each(Pair(false, m_NotReady))));
}

TEST_F(RewardTest, ClosingTheMovieEarlyCancelsAndWatchingItRewards) {
  Settings::Current().show_ad_panels = true;
  UseShippedSpots();
  m_Movie.Init(SPOT_ZINDO_HINT_MOVIEREWARD, Manager());
  // The same tap closes the movie both times, and only the time watched before it decides between
  // "Cancel" and the reward.
  for (const float seconds : {1.0f, FullScreenPanel::MOVIE_SECONDS + 1}) {
    Play();
    Step(static_cast<int>(seconds * Time::FRAME_RATE));
    Driver::TapAt({100, 100});
    Step(2);
  }
  EXPECT_THAT(m_Results, ElementsAre(Pair(false, "Cancel"), Pair(true, "")));
}

TEST_F(RewardTest, ARequestThatIsDroppedHearsNothingMore) {
  UseShippedSpots();
  auto movie = std::make_unique<AdMovieRewardPlayObject>();
  movie->Init(SPOT_ZINDO_HINT_MOVIEREWARD, Manager());
  movie->Play([](bool, const std::string&) { ADD_FAILURE(); });
  // The object is destroyed before the frame that would bring the answer, so a callback still tied
  // to it would run here.
  movie.reset();
  Step(2);
}

TEST_F(AdTest, AnInterstitialTakesOneLockAndGivesBackOnlyThatOne) {
  Settings::Current().show_ad_panels = true;
  UseShippedSpots();
  EXPECT_FALSE(AdUtility::ShowInterstitialAd("unknown"));

  for (int show = 0; show < 3; ++show) {
    const Ref<InterstitialAd> ad = AdUtility::ShowInterstitialAd(SPOT_ZINDO_RESULT_INTERSTITIAL);
    Step();
    EXPECT_TRUE(m_Input->IsInvalidMode());
    // Handlers left over from earlier rounds would make this more than one.
    EXPECT_EQ(ad->callback.onAdDisplay.Size(), 1u);

    ad->Object().SendMessage("OnAdClicked");
    // The click gives the lock back while the ad is still open. Closing it afterwards must not
    // release a second one, which by then belongs to someone else.
    EXPECT_FALSE(m_Input->IsInvalidMode());
    EXPECT_TRUE(AdUtility::IsShowInterstitial());

    m_Input->ChangeInvalidMode(true);  // someone else's
    Driver::TapAt({100, 100});
    Step(2);
    EXPECT_FALSE(AdUtility::IsShowInterstitial());
    EXPECT_TRUE(m_Input->IsInvalidMode());
    m_Input->ChangeInvalidMode(false);
  }
}

TEST_F(AdTest, WithoutPanelsAnInterstitialClosesInTheNextFrame) {
  UseShippedSpots();
  bool closed = false;
  AdUtility::ShowInterstitialAd(SPOT_ZINDO_RESULT_INTERSTITIAL)->callback.onAdClosed.Add([&] {
    closed = true;
  });
  Step();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(m_Input->IsInvalidMode());
}

}  // namespace
