// From launch to the stage select.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "ads/ad_utility.h"
#include "app/installed_services.h"
#include "engine/io/bundle.h"
#include "engine/io/file.h"
#include "framework/sound_manager_script.h"
#include "progress/game_data.h"
#include "progress/master_data.h"
#include "resources/asset_util.h"
#include "screens/asset_bundle_loader_layer_script.h"
#include "screens/stageselect_resource.h"
#include "support/journey_fixture.h"

namespace {

// Adds to the journey fixture a local server that a test can start, take away in the middle of a
// game and bring back.
class MenusTest : public JourneyTest {
 protected:
  // The server's folder is the same at each call, so a restarted server works on the same files. A
  // test that needs the old address again passes the old port.
  void StartServer(int port = 0) {
    m_Server.emplace(InstalledServices(m_Folder.Path() / "server", port));
    UseSettings(m_Server->ClientSettings());
  }

  // Declines to try each failed request again.
  static void CancelRequestsUntil(const std::string& goal) {
    // Either the goal or a failed request's dialog ends the wait, so the goal is looked for again
    // before the tap. The wait after it lets the cancelled dialog go, or the next turn could find
    // the same button again.
    while (!Driver::Find(goal)) {
      ASSERT_TRUE(Driver::WaitUntil(
          [&] { return Driver::Find(goal) || Driver::Find("ConnectionCancel"); }));
      if (!Driver::Find(goal)) Driver::Tap("ConnectionCancel");
      Driver::Wait(2);
    }
  }

  // Empty until StartServer is called. Resetting it is how a test makes the server disappear.
  std::optional<LocalServices> m_Server;
};

// A mebibyte is 1,048,576 bytes, so 1,572,864 is exactly 1.5, 1,600,000 is about 1.526 and
// 10,000,000 about 9.537.
TEST(DownloadScreen, TheCautionGivesMebibytesToATenthAndTheGaugeGrowsFromItsLeftEnd) {
  const std::pair<std::int64_t, const char*> sizes[] = {
      {1'572'864, "1.5"}, {1'600'000, "1.5"}, {10'000'000, "9.5"}, {0, "0.0"}};
  for (const auto& [bytes, text] : sizes) {
    EXPECT_EQ(AssetBundleLoaderLayerScript::DownloadSizeText(bytes), text) << bytes;
  }
  const auto claiming = [](std::int64_t bytes) {
    auto record = std::make_shared<AssetInformation>();
    record->assetFileSizeAndroid = bytes;
    return AssetRecord(record);
  };
  const std::int64_t most = INT64_MAX;
  // The sum stops at the largest 64-bit value instead of overflowing, and a negative size counts
  // as nothing: -5 and 7 give 7, not 2.
  EXPECT_EQ(AssetBundleLoaderLayerScript::DownloadBytes(
                {claiming(most), claiming(most), claiming(-5), claiming(most)}),
            most);
  // INT64_MAX is 2^63 - 1, and divided by 2^20 it rounds to 2^43, which is 8796093022208.
  EXPECT_EQ(AssetBundleLoaderLayerScript::DownloadSizeText(most), "8796093022208.0");
  EXPECT_EQ(AssetBundleLoaderLayerScript::DownloadBytes({claiming(-5), claiming(7)}), 7);

  // The bar is placed by its centre, so to keep its left end still, x is (width - 9.95) / 2. At
  // 0.425 the width is 9.95 * 0.425 = 4.22875, and x is (4.22875 - 9.95) / 2 = -2.860625.
  const struct {
    float progress;
    const char* percent;
    float width;
    float x;
  } gauges[] = {
      {0, "0.00%", 0, -4.975f}, {0.425f, "42.50%", 4.22875f, -2.860625f}, {1, "100.00%", 9.95f, 0}};
  for (const auto& gauge : gauges) {
    SCOPED_TRACE(gauge.progress);
    const auto shown = AssetBundleLoaderLayerScript::GaugeAt(gauge.progress);
    EXPECT_EQ(shown.percent, gauge.percent);
    EXPECT_FLOAT_EQ(shown.width, gauge.width);
    EXPECT_FLOAT_EQ(shown.x, gauge.x);
  }
}

// Each start-up load waits for the one before it: the stage select's pictures are chosen from the
// master data, and nothing of the ads is read before both are in.
TEST_F(MenusTest, TheStartUpLoadsMasterDataThenPagePicturesThenAdSettings) {
  Launch();
  Driver::Await("TapToStart");
  Driver::Tap("TapToStart");
  int frames_with_the_master_data = 0;
  int frames_with_the_pictures = 0;
  bool ads = false;
  // Runs at each look of the wait below, so the order is checked all through the loading and not
  // just at its end. The two counters tell how many looks found each load in.
  const auto look = [&] {
    const bool master_data = StageCompositionManager::Instance()->compositionData != nullptr;
    const auto pages = StageselectResourceManager::Instance();
    const bool pictures = pages && pages->currentResource;
    ads = AdUtility::AdSetting() != nullptr;
    // Reads as "pictures imply master data", and the next line as "ad settings imply pictures".
    EXPECT_TRUE(!pictures || master_data);
    EXPECT_TRUE(!ads || pictures);
    frames_with_the_master_data += master_data;
    frames_with_the_pictures += pictures;
    return ads;
  };
  // The wait ends for the ad settings or for a dialog. A dialog has to be answered before the
  // loading can go on, so it is tapped and the watch resumed.
  while (!ads) {
    ASSERT_TRUE(Driver::WaitUntil([&] { return look() || Driver::Find("DialogOk"); }));
    if (!ads) Driver::Tap("DialogOk");  // the size of the download
  }
  // Neither came in the frame of the next.
  EXPECT_GT(frames_with_the_master_data, frames_with_the_pictures);
  EXPECT_GT(frames_with_the_pictures, 0);
}

TEST_F(MenusTest, ProgressIsKeptAcrossARestartInAndAfterTheTutorial) {
  LaunchToStageSelect();
  OpenPage(1);
  PlayQuestion(1);
  PlayQuestion(2);
  Quit();

  LaunchToStageSelect();
  EXPECT_EQ(TextOf("Page1/Icon/bg/Progress/Count"), "2 / 20");
  EXPECT_FALSE(Driver::Find("Page2"));
  OpenPage(1);
  EXPECT_EQ(TextOf("Question2/DefaultMode/Best/ClearNum"), "1");
  // Two clears have opened the third question but not the fourth.
  EXPECT_FALSE(Driver::Find("Question4"));
  PlayQuestion(3);
  PlayQuestion(4);
  Driver::Await("Notice");
  EXPECT_TRUE(Driver::Find("HeaderMask"));  // the tutorial ends through its notice alone
  // Ended by Kill with the notice still unanswered, so the clears and the end of the tutorial must
  // have been saved before this point. The next launch shows 4 / 20 and a second page that opens.
  Kill();

  LaunchToStageSelect();
  EXPECT_EQ(TextOf("Page1/Icon/bg/Progress/Count"), "4 / 20");
  OpenPage(2);
  // A page holds 20 questions, so the second begins at 21.
  EXPECT_TRUE(Driver::Find("Question21"));
}

// However the tutorial came to ten open questions, it shows no cover over the latter ten and no
// notice over its page.
TEST_F(MenusTest, TheTutorialsPageHasNoLatterCoverAndNoNotice) {
  LaunchToStageSelect();
  // Opens the slots before the latter ten without clearing any, which gets to ten open questions
  // without playing the tutorial.
  for (int slot = 0; slot < GameData::MENU_ITEM_LATER; ++slot) {
    GameData::FlagOn(0, slot, -1, /*clear=*/false, false);
  }
  // Asks for the notice outright, so that its absence below is due to the tutorial and not to a
  // lack of anything to announce.
  GameData::State().NewQuestionAppear = GameData::NOTICE_LATTER_TEN;
  Driver::Tap("Page1");
  Driver::Await("QuestionSelect");
  Driver::Wait(30);
  ASSERT_TRUE(GameData::State().IsTutorial);
  EXPECT_TRUE(Driver::Find("Question10"));
  EXPECT_FALSE(Driver::Find("Notice"));
  EXPECT_FALSE(Driver::Find("LatterTextBG"));
}

TEST_F(MenusTest, WithTheServerGoneTheGamePlaysFromItsDownloads) {
  StartServer();
  // This launch, with the server still up, is what fills the downloads that the second launch has
  // to live on.
  LaunchAfterTutorial();
  Quit();
  m_Server.reset();

  Launch();
  // Requests may fail both on the way to the title and after it, so each stretch has its own round
  // of cancelling.
  CancelRequestsUntil("TapToStart");
  Driver::Tap("TapToStart");
  CancelRequestsUntil("Page1");
  OpenPage(1);
  PlayQuestion(2);
  // Questions are counted from zero here, so 1 is the question 2 just played.
  EXPECT_GT(GameData::GetClearCnt(1), 0);
}

TEST_F(MenusTest, AFirstDownloadIsTriedAgainUntilTheServerIsBackEvenIfItWasGoneAtLaunch) {
  StartServer();
  // The port is what follows the last colon of the address. The server has to come back on it,
  // because the game that is waiting was launched with that address.
  const int port = std::stoi(m_Server->Address().substr(m_Server->Address().rfind(':') + 1));
  // Each round has its own data folder, so that both are first downloads. In the second the server
  // is already gone before the launch, and the reset after the title changes nothing.
  for (const bool is_gone_at_launch : {false, true}) {
    m_Options.data = m_Folder.Path() / (is_gone_at_launch ? "second" : "first");
    if (is_gone_at_launch) m_Server.reset();
    Launch();
    Driver::Await("TapToStart");
    m_Server.reset();
    // The first OK tries again with the server still gone and must fail again. The wait between
    // lets the first dialog close, or the second await could be met by it.
    Driver::RunScript(
        "tap TapToStart \n await DownloadFailed \n tap OK \n wait 2 \n await DownloadFailed");
    StartServer(port);
    Driver::RunScript(
        "tap OK \n await DialogOk \n tap DialogOk \n await CodeClose \n tap CodeClose");
    Driver::Await("StageSelect");
  }
}

TEST_F(MenusTest, DamagedMasterDataOrAdSettingsGiveAnErrorAndAreFetchedAgain) {
  constexpr char AD_SETTING[] = "AssetInformation/AdSetting";
  // Ad settings that read well but break a rule that the ads rely on.
  const auto ad_setting = [](std::string_view spots) {
    const Json master = Json::Object{{"spotList", Json::Parse(spots)}};
    return Bundle::Pack({{"01_Japanese_AndroidSetting.json", master.Dump()}});
  };
  // Besides plain garbage there are settings that parse: among them a spot that mixes two ad
  // types, a lottery with one probability for two ads, and two spots that share one unit.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"AssetInformation/StageComposition", "damaged"},
      {AD_SETTING, "damaged"},
      {AD_SETTING, ad_setting(R"([{"identifier": "Zindo_Result_Interstitial", "ads": [
                     {"network": "Five", "adType": "Interstitial"},
                     {"network": "Maio", "adType": "MovieReward"}]}])")},
      {AD_SETTING, ad_setting(R"([{"identifier": "StageSelect_Vertical_Left", "useLottery": true,
                     "probabilityTable": [1], "ads": [{"network": "Nend", "adType": "VerticalBanner"},
                                                      {"network": "Five", "adType": "VerticalBanner"}]}])")},
      {AD_SETTING, ad_setting(R"([{"identifier": "Zindo_Hint_MovieReward", "ads": [
                     {"network": "Maio", "adType": "MovieReward"}]}])")},
      {AD_SETTING, ad_setting(R"([
                     {"identifier": "Zindo_Result_Interstitial", "ads": ["units/result.json"]},
                     {"identifier": "Craft_Result_Interstitial", "ads": ["units/result.json"]}])")},
  };
  LaunchToStageSelect();
  for (const auto& row : cases) {
    SCOPED_TRACE(row.bytes);
    // Spoils the downloaded copy on disk, which the launch that follows has to read. Each round
    // ends with the file fetched again, so the next row starts from whole downloads.
    WriteFile(AssetUtil::GetDownloadedAssetPath(*AssetInformation::Named(row.name)), row.bytes);
    Launch();
    // Where a unit named by its path is found.
    Assets::Mount(Bundle::FromBytes(
        Bundle::Pack({{"units/result.json", R"({"network": "Five", "adType": "Interstitial"})"}}),
        "units"));
    Driver::RunScript("await TapToStart \n tap TapToStart \n await DownloadFailed");
    // With the input still locked, the player could not tap the OK that starts the new download.
    EXPECT_FALSE(IsInputLocked());
    Driver::RunScript("tap OK \n await DialogOk \n tap DialogOk \n await Page1");
  }
}

TEST_F(MenusTest, TheTitleWaitsOnALaterShowingAndItsMenuMutesAndDeletesTheDownloads) {
  LaunchToStageSelect();
  // Back at the title, the long wait shows that it does not go on by itself: TapToStart must still
  // be there to be tapped.
  Driver::RunScript(
      "tap BackButton \n wait 200 \n tap TapToStart \n await Page1 \n tap BackButton");
  Driver::RunScript(R"(
      tap TitleMenuButton
      tap TitleSound
      tap DeleteDownloads
      tap DeleteNo
      wait 30)");
  const AssetRecord master = AssetInformation::Named("AssetInformation/StageComposition");
  // Answering no must leave the file in place. The same check after DeleteYes shows that it looks
  // at the right one.
  EXPECT_TRUE(AssetUtil::ExistDownloadedAsset(*master));
  Driver::RunScript("tap DeleteDownloads \n tap DeleteYes \n await DeleteResult");
  EXPECT_FALSE(AssetUtil::ExistDownloadedAsset(*master));
  Quit();

  Launch();
  Driver::Await("TapToStart");
  // The mute was set before the downloads were deleted and the game was quit, and must outlast
  // both.
  EXPECT_TRUE(SoundManagerScript::Instance()->Mute());
  Driver::RunScript("tap TapToStart \n await DialogOk \n tap DialogOk \n await Page1");
}

TEST_F(MenusTest, APageThatIsNewToThePlayerAppearsOnceAtTheNoticeButton) {
  LaunchAfterTutorial();
  const int last = GameData::PageCount();
  const std::string last_page = "Page" + std::to_string(last);
  // Starts the game again and marks the last page as new. The change is made in memory, as soon as
  // the real master data is in, so that the stage select built afterwards reads the marked copy.
  const auto relaunch_with_new_last_page = [&] {
    Quit();
    Launch();
    Driver::RunScript("await TapToStart \n tap TapToStart");
    Driver::WaitUntil([] { return GameData::Composition() != nullptr; });
    Json master = ComposeMasterData(ContentFolder());
    master.Find("stageList")->AsArray().back().Find("stage")->Set("newStageAnimation", true);
    StageCompositionManager::Instance()->compositionData = StageComposition::Parse(master, "test");
    Driver::Await(last_page);
    Settle();
  };

  relaunch_with_new_last_page();
  // The icon exists from the start but at scale 0, so Find alone would not tell whether it is
  // shown. The tap on the notice button brings it to 1.
  EXPECT_EQ(Driver::Find(last_page + "/Icon")->LocalScale().x, 0);
  Driver::Tap("NewStages");
  Settle();
  EXPECT_EQ(Driver::Find(last_page + "/Icon")->LocalScale().x, 1);
  OpenPage(last);  // the list has scrolled to it
  EXPECT_EQ(GameData::State().PlayStageIndex, last - 1);

  // The page is marked as new once more, but this player has already seen it appear, so there is
  // no button.
  relaunch_with_new_last_page();
  EXPECT_FALSE(Driver::Find("NewStages"));
}

TEST_F(MenusTest, AfterTheTutorialOnlyTheOpenedPageIsNewAndEveryRowKeepsToTheGrid) {
  LaunchToStageSelect();
  OpenPage(1);
  for (const int question : {1, 2, 3, 4}) PlayQuestion(question);
  Driver::Tap("Notice");
  // The pages appear one by one, and then the game goes on to the first page by itself.
  ASSERT_TRUE(Driver::WaitUntil([] {
    const Ref<SceneObject> last = Driver::Find("Page13/Icon");
    return last && last->LocalScale().x == 1;
  }));

  const int pages = GameData::PageCount();
  for (int page = 1; page <= pages; ++page) {
    // Page 2 is the one that the end of the tutorial has opened, and the others must not carry the
    // badge.
    EXPECT_EQ(static_cast<bool>(Driver::Find(fmt::format("Page{}/Icon/New", page))), page == 2)
        << page;
  }
  // The first row with no room for the user-stage button, and the one after it.
  for (const int page : {7, 8}) {
    const auto x_of = [](int page) {
      return Driver::ScreenPointOf(*Driver::Find(fmt::format("Page{}", page))).x;
    };
    // Rows are five pages wide, so page 12 must stand under page 7 and page 13 under page 8.
    EXPECT_FLOAT_EQ(x_of(page + 5), x_of(page)) << page;
  }
}

TEST_F(MenusTest, TheRingOfPageResourcesTurnsBothWays) {
  LaunchToStageSelect();
  const auto ring = StageselectResourceManager::Instance();
  // Kept so that the end of the test can see this resource give up its stage once the ring has
  // moved far enough away.
  const StageselectResourcePtr first = ring->currentResource;
  // Turns one page at a time and waits for each load to finish before it starts the next, then
  // gives the stageUID of the page it came to.
  const auto turn = [&](bool go_head, int steps) {
    for (int step = 0; step < steps; ++step) {
      const RoutineHandle turning = ring->StartRoutine(ring->LoadNextNode(go_head));
      Driver::WaitUntil([&] { return !turning.IsRunning(); });
    }
    return ring->currentResource->stage->stageUID;
  };
  // Back from the first page to the last: the ring was laid out at the start, before the events
  // were known, so it passes over a last page that belongs to an event.
  const auto& pages = GameData::Composition()->stageList;
  int last = std::ssize(pages) - 1;
  while (pages.at(last).hasEventPage) --last;
  EXPECT_EQ(turn(false, 1), pages.at(last).stage->stageUID);
  // The first of the six steps leads from the last page round to the first, and the other five
  // lead on to the sixth.
  EXPECT_EQ(turn(true, 6), 6);
  EXPECT_TRUE(Driver::WaitUntil([&] { return !first->stage; }, 60));
}

// Five pages fit. Page 5 pushes out page 0 and takes its slot, which is still the first, so page 6
// then pushes out page 5. Pages 6, 1, 2, 3 and 4 are left.
TEST_F(MenusTest, AFullPageCacheEvictsItsFirstSlotWhichTheNewcomerTakes) {
  LaunchToStageSelect();
  CacheListScript cache;
  std::vector<StageselectResourcePtr> pages;
  for (int page = 0; page < 7; ++page) {
    pages.push_back(StageselectResource::Load(GameData::Composition()->stageList[page].stage));
    cache.AddCacheList(std::to_string(page), pages.back());
  }
  for (int page = 0; page < 7; ++page) {
    const bool is_kept = page != 0 && page != 5;
    EXPECT_EQ(cache.GetData(std::to_string(page)), is_kept ? pages[page] : nullptr) << page;
    // An evicted page also loses its stage, even while this test still holds a pointer to the
    // resource.
    EXPECT_EQ(pages[page]->stage != nullptr, is_kept) << page;
  }
}

}  // namespace
