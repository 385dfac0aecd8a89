#include "ads/ad_fixture.h"
#include "ads/ad_networks.h"
#include "ads/bridged_ads.h"
#include "desktop/desktop_ads.h"
#include "engine/base/error.h"
#include "progress/game_data.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using testing::ThrowsMessage;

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
  spot.useLottery = true;
  EXPECT_THAT([&] { Manager().DrawAdInformation(spot); },
              ThrowsMessage<DataError>(StartsWith("Mismatch")));
}

TEST_F(AdTest, MixedKindsInASpotEndThePreloadForGood) {
  const auto init = [] {
    UseSpots(R"([{"identifier": "movie", "ads": [{"network": "Maio", "adType": "MovieReward"}]},
                 {"identifier": "mixed", "ads": [{"network": "Five", "adType": "Fullscreen"},
                                                 {"network": "Maio", "adType": "MovieReward"}]}])");
  };
  EXPECT_THAT(init, ThrowsMessage<DataError>(HasSubstr("mix in same spot. mixed")));
  init();

  EXPECT_THAT(FindComponents<Ad>(), IsEmpty());
  EXPECT_FALSE(Manager().ShowInterstitialAd("mixed"));
  EXPECT_FALSE(Manager().ShowInterstitialAd("unknown"));
  EXPECT_THAT(
      [] { Manager().ShowInterstitialAd("movie"); },
      ThrowsMessage<DataError>(
          "Selected AdType was MovieReward but, InterstitialAd requires AdType.Interstitial."));
  EXPECT_THROW(Manager().CreateViewAd("movie"), DataError);
}

TEST_F(AdTest, AMasterWithANullUnitIsRefused) {
  EXPECT_THROW(UseSpots(R"([{"identifier": "hint", "ads": [null]}])"), DataError);
}

TEST_F(AdTest, AUnitGivesItsKeysToThePluginAndNeverToTheLog) {
  GameData::State().UserID = "user7";
  const auto spy = PluginSpy::On(AndroidConstants::CLASS_MOVIE_REWARD_AD_KRANDEL_BRIDGE);
  UseSpots(R"([{"identifier": "hint", "ads": [{"network": "Nend", "adType": "MovieReward",
                "spotId": 5, "apiKey": "k1", "fbSpotId": 6, "fbApiKey": "k2"}]}])");

  const Ref<Ad> ad = FindComponent<Ad>();
  const std::string name = Json(ad->Name()).Dump();
  const Json keys = R"({"spotId":5,"apiKey":"k1","fbSpotId":6,"fbApiKey":"k2","userId":"user7"})";
  EXPECT_THAT(spy->TakeCalls(),
              ElementsAre("createAdInstance[0,6]", "registerCallback[1," + name + "]",
                          "registerMovieRewardCallback[1," + name + "]",
                          "init[1," + keys.Dump() + "]", "load[1]"));
  EXPECT_EQ(ad->Information()->SerializeSpotInfoCSV(), "spotId,5,apiKey,k1,fbSpotId,6,fbApiKey,k2");
  EXPECT_THAT(ad->Information()->ToString(), testing::Not(testing::ContainsRegex("k1|k2|user7")));

  NendAdInformation restored;
  restored.RestoreSpotInfo(
      {{"spotId", "5"}, {"apiKey", "k1"}, {"fbSpotId", "6"}, {"fbApiKey", "k2"}});
  EXPECT_EQ(restored.SerializeSpotInfoJson(), keys.AsString());
}

TEST_F(AdTest, AFailingAdReloadsWithPausesThenGivesUpAndCanStillBeShownLater) {
  AdFaults::Current().loads = 1000;
  UseSpots(R"([{"identifier": "result", "ads": [{"network": "Five", "adType": "Interstitial"}]}])");
  const auto loads = [] { return 1000 - AdFaults::Current().loads; };

  Step(60);
  EXPECT_EQ(loads(), 1);
  Step(10 * 60 * 60);
  EXPECT_EQ(loads(), 1 + Ad::OWN_RELOADS + AdManager::RETRY_COUNT);

  AdFaults::Current().loads = 0;
  bool displayed = false;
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
    ads.back()->callback.onAdLoaded.Add([&, letter] { loaded += letter; });
  }
  ads[1]->Load();
  EXPECT_EQ(loaded, "");
  Step();
  EXPECT_EQ(loaded, "b");
}

TEST_F(FrameworkTest, AdsDoNothingWithoutTheirPlugin) {
  AdManager::Instance().Init(SpotInformationMaster::Load("master/ad_spots.json"));
  const Ref<ViewAd> ad = AdManager::Instance().CreateViewAd(SPOT_STAGESELECT_VERTICAL_LEFT);
  ad->Show();
  ad->SetAlign(ViewAd::VerticalAlign::Bottom, ViewAd::HorizontalAlign::Right);
  Step(2);
  EXPECT_EQ(ad->Position(), Vec2());
}

}  // namespace
