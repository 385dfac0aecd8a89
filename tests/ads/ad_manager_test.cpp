/*
 * Drives ad selection, master checking, preloading and showing from JSON spot lists, with plug-in
 * spies and counted faults in place of real networks. A spot list is parsed and checked first,
 * then AdManager preloads its full-screen units, while view ads are made on request. Replies from
 * a plug-in arrive in a later frame, so the tests call Step() between an action and its result.
 * The fault counters and GameData::State() are shared state, so a test sets what it needs before
 * the action that reads it.
 */
#include "ads/ad_fixture.h"
#include "ads/ad_networks.h"
#include "ads/bridged_ads.h"
#include "desktop/desktop_ads.h"
#include "engine/base/error.h"
#include "engine/io/bundle.h"
#include "progress/game_data.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using testing::ThrowsMessage;

// A draw goes to the first unit whose running total of weights, in percent, is at least the draw.
// With 0.3 and 0.7 the totals are 30 and 100, so 30 still gives unit 0 and 31 gives unit 1. With
// 0.2 and 0.2 the totals end at 40, so 41 to 99 fall back to unit 0. Draw 0 gives unit 0 even when
// its weight is 0.
TEST_F(AdTest, TheLotteryGivesTheFirstUnitDrawZeroAndWhateverIsLeftOver) {
  const struct {
    bool lottery;
    std::vector<float> weights;
    std::map<int, int> unit_by_draw;
  } cases[] = {
      {true, {0.3f, 0.7f}, {{0, 0}, {30, 0}, {31, 1}, {99, 1}}},
      {true, {0.2f, 0.2f}, {{20, 0}, {21, 1}, {40, 1}, {41, 0}, {99, 0}}},
      {true, {0, 1}, {{0, 0}, {1, 1}}},
      {false, {0}, {{0, 0}, {99, 0}}},
  };
  SpotInformation spot{
      .ads = {std::make_shared<MaioAdInformation>(), std::make_shared<FiveAdInformation>()}};
  for (const auto& row : cases) {
    spot.useLottery = row.lottery;
    spot.probabilityTable = row.weights;
    for (const auto& [draw, unit] : row.unit_by_draw) {
      EXPECT_EQ(AdManager::UnitForDraw(spot, draw), spot.ads[unit])
          << row.weights[0] << " " << draw;
    }
  }
  // The last row left a single weight in the table for two units. That passes while the lottery is
  // off, but must be refused once it is on.
  spot.useLottery = true;
  EXPECT_THAT([&] { Manager().DrawAdInformation(spot); },
              ThrowsMessage<DataError>(StartsWith("Mismatch")));
}

// The first Init throws, and the second call of the same lambda must return quietly without trying
// the preload again. The sound spot "movie" gets no ad either, although it is listed before the
// mixed one.
TEST_F(AdTest, MixedKindsInASpotEndThePreloadForGood) {
  const auto init = [] {
    UseUncheckedSpots(
        R"([{"identifier": "movie", "ads": [{"network": "Maio", "adType": "MovieReward"}]},
                 {"identifier": "mixed", "ads": [{"network": "Five", "adType": "Fullscreen"},
                                                 {"network": "Maio", "adType": "MovieReward"}]}])");
  };
  EXPECT_THAT(init, ThrowsMessage<DataError>(HasSubstr("mix in same spot. mixed")));
  init();

  EXPECT_THAT(FindComponents<Ad>(), IsEmpty());
  // The two calls give null for different spots: "mixed" is listed but has no ad, "unknown" is not
  // listed at all. Asking for a listed spot by the wrong kind is a mistake of the caller, and
  // throws instead.
  EXPECT_FALSE(Manager().ShowInterstitialAd("mixed"));
  EXPECT_FALSE(Manager().ShowInterstitialAd("unknown"));
  EXPECT_THAT(
      [] { Manager().ShowInterstitialAd("movie"); },
      ThrowsMessage<DataError>(
          "Selected AdType was MovieReward but, InterstitialAd requires AdType.Interstitial."));
  EXPECT_THROW(Manager().CreateViewAd("movie"), DataError);
}

TEST_F(AdTest, AMasterThatBreaksARuleOfTheAdsIsRefusedWhenRead) {
  // A unit named by its path is one record, however often it is named.
  const ScopedMount units(Bundle::FromBytes(
      Bundle::Pack({{"units/result.json", R"({"network": "Five", "adType": "Interstitial"})"},
                    {"units/banner.json", R"({"network": "Nend", "adType": "Banner"})"}}),
      "units"));
  // Interstitial and Fullscreen count as one kind and may share a spot, while InterstitialVideo
  // and Banner may not. The number of weights must match the units when the lottery is on, and for
  // MovieReward even when it is off. A full-screen unit may be listed once in the whole master,
  // even within one spot, but a banner unit may be shared.
  const struct {
    const char* spots;
    const char* problem;  // none for a master that is sound
  } cases[] = {
      {R"([{"identifier": "hint", "ads": [null]}])", "null ad unit"},
      {R"([{"identifier": "mixed", "ads": [{"network": "Five", "adType": "Fullscreen"},
                                           {"network": "Maio", "adType": "MovieReward"}]}])",
       "mixed mixes kinds"},
      {R"([{"identifier": "mixed", "ads": [{"network": "Five", "adType": "InterstitialVideo"},
                                           {"network": "Nend", "adType": "Banner"}]}])",
       "mixed mixes kinds"},
      {R"([{"identifier": "result", "ads": [{"network": "Five", "adType": "Interstitial"},
                                            {"network": "Five", "adType": "Fullscreen"}]}])",
       nullptr},
      {R"([{"identifier": "left", "useLottery": true, "probabilityTable": [0.5, 0.5],
            "ads": [{"network": "Nend", "adType": "Banner"}, {"network": "Five", "adType": "Banner"},
                    {"network": "AdMob", "adType": "Banner"}]}])",
       "left has 2 weights for 3 ad units"},
      {R"([{"identifier": "left", "probabilityTable": [0.5],
            "ads": [{"network": "Nend", "adType": "Banner"}, {"network": "Five", "adType": "Banner"}]}])",
       nullptr},
      {R"([{"identifier": "hint", "ads": [{"network": "Maio", "adType": "MovieReward"}]}])",
       "hint has 0 weights for 1 ad units"},
      {R"([{"identifier": "hint", "probabilityTable": [1],
            "ads": [{"network": "Maio", "adType": "MovieReward"}]}])",
       nullptr},
      {R"([{"identifier": "a", "ads": ["units/result.json"]},
           {"identifier": "b", "ads": ["units/result.json"]}])",
       "b lists a full-screen ad unit that is listed before"},
      {R"([{"identifier": "a", "ads": ["units/result.json", "units/result.json"]}])",
       "a lists a full-screen ad unit that is listed before"},
      {R"([{"identifier": "a", "ads": ["units/banner.json"]},
           {"identifier": "b", "ads": ["units/banner.json"]}])",
       nullptr},
  };
  for (const auto& row : cases) {
    // The parsing is wrapped in a lambda so that the exception is raised inside the matcher, which
    // then checks its text.
    const auto parse = [&] {
      SpotInformationMaster::Parse(Json::Object{{"spotList", Json::Parse(row.spots)}}, "spots");
    };
    if (row.problem) {
      EXPECT_THAT(parse, ThrowsMessage<DataError>(HasSubstr(row.problem))) << row.spots;
    } else {
      EXPECT_NO_THROW(parse()) << row.spots;
    }
  }
  EXPECT_NO_THROW(SpotInformationMaster::Load("master/ad_spots.json"));
}

TEST_F(AdTest, AUnitGivesItsKeysToThePluginAndNeverToTheLog) {
  // The user id goes into the init message, and the spy has to be in place before UseSpots starts
  // the preload, or the first calls would be missed.
  GameData::State().UserID = "user7";
  const auto spy = PluginSpy::On(AndroidConstants::CLASS_MOVIE_REWARD_AD_KRANDEL_BRIDGE);
  UseSpots(
      R"([{"identifier": "hint", "probabilityTable": [1], "ads": [{"network": "Nend", "adType": "MovieReward",
                "spotId": 5, "apiKey": "k1", "fbSpotId": 6, "fbApiKey": "k2"}]}])");

  const Ref<Ad> ad = FindComponent<Ad>();
  const std::string name = Json(ad->Name()).Dump();
  // This is a JSON string holding the text of an object, not a parsed object. Dump() therefore
  // quotes and escapes it as one argument of a call, while AsString() below gives the bare text.
  // The order of its keys matters, since text is compared.
  const Json keys = R"({"spotId":5,"apiKey":"k1","fbSpotId":6,"fbApiKey":"k2","userId":"user7"})";
  EXPECT_THAT(spy->TakeCalls(),
              ElementsAre("createAdInstance[0,6]", "registerCallback[1," + name + "]",
                          "registerMovieRewardCallback[1," + name + "]",
                          "init[1," + keys.Dump() + "]", "load[1]"));
  // The CSV form carries the keys of the unit but not the user id. A unit restored from those
  // pairs still gives the full JSON, because the user id is taken from the game's state.
  EXPECT_EQ(ad->Information()->SerializeSpotInfoCSV(), "spotId,5,apiKey,k1,fbSpotId,6,fbApiKey,k2");
  EXPECT_THAT(ad->Information()->ToString(), testing::Not(testing::ContainsRegex("k1|k2|user7")));

  NendAdInformation restored;
  restored.RestoreSpotInfo(
      {{"spotId", "5"}, {"apiKey", "k1"}, {"fbSpotId", "6"}, {"fbApiKey", "k2"}});
  EXPECT_EQ(restored.SerializeSpotInfoJson(), keys.AsString());
}

TEST_F(AdTest, AFailingAdReloadsWithPausesThenGivesUpAndCanStillBeShownLater) {
  // Each attempt to load uses up one fault, so the drop from 1000 counts the attempts. The number
  // must stay above the attempts expected, or a load would succeed and end the retries.
  AdFaults::Current().loads = 1000;
  UseSpots(R"([{"identifier": "result", "ads": [{"network": "Five", "adType": "Interstitial"}]}])");
  const auto loads = [] { return 1000 - AdFaults::Current().loads; };

  // One attempt in the first 60 frames shows that a failed load is not repeated at once. The long
  // step then leaves room for the pauses between the retries, and proves that they end.
  Step(60);
  EXPECT_EQ(loads(), 1);
  Step(10 * 60 * 60);
  EXPECT_EQ(loads(), 1 + Ad::OWN_RELOADS + AdManager::RETRY_COUNT);

  AdFaults::Current().loads = 0;
  bool displayed = false;
  // The handler is added after the call that shows the ad, which works because the display is
  // reported during the following Step().
  Manager().ShowInterstitialAd("result")->callback.onAdDisplay.Add([&] { displayed = true; });
  Step();
  EXPECT_TRUE(displayed);
}

TEST_F(AdTest, AReplyComesLaterAndReachesOnlyItsOwnAd) {
  UseShippedSpots();
  std::string loaded;
  std::vector<Ref<ViewAd>> ads;
  for (const char letter : {'a', 'b', 'c'}) {
    ads.push_back(Manager().CreateViewAd(SPOT_STAGESELECT_VERTICAL_LEFT));
    // The letter is captured by value because the loop variable is gone by the time the reply
    // arrives. All three ads share one spot, so a reply sent by spot instead of by ad would add
    // more than "b".
    ads.back()->callback.onAdLoaded.Add([&, letter] { loaded += letter; });
  }
  ads[1]->Load();
  EXPECT_EQ(loaded, "");
  Step();
  EXPECT_EQ(loaded, "b");
}

// Without a plug-in the calls must neither throw nor move anything: the position stays zero even
// after aligning to the bottom right.
TEST_F(FrameworkTest, AdsDoNothingWithoutTheirPlugin) {
  AdManager::Instance().Init(SpotInformationMaster::Load("master/ad_spots.json"));
  const Ref<ViewAd> ad = AdManager::Instance().CreateViewAd(SPOT_STAGESELECT_VERTICAL_LEFT);
  ad->Show();
  ad->SetAlign(ViewAd::VerticalAlign::Bottom, ViewAd::HorizontalAlign::Right);
  Step(2);
  EXPECT_EQ(ad->Position(), Vec2());
}

}  // namespace
