// The event pages from the player's side: they open through the events that the game server
// announces, each one's own slot leads to its screen, and every question of the page is played.
#include <fmt/format.h>

#include "app/install.h"
#include "engine/io/file.h"
#include "play_fixture.h"
#include "progress/master_data.h"

namespace {

constexpr int WENDRICK_PAGE = 31;

// Master data of a few pages, in which the event pages come early. Page 31 holds the first
// questions of the late era, which exist already; the questions of pages 27, 30 and 35 need not.
// Page 2 opens page 31 as the next page, and the tutorial's end opens the other three.
Json FixtureStages() {
  const Json shipped = Json::Parse(ReadFile(ContentFolder() / "master/stages.json"));
  const auto shipped_page = [&](int stage_uid) { return shipped["stageList"][stage_uid - 1]; };
  const auto event_page = [&](int stage_uid, Json condition) {
    Json stage = shipped_page(1)["stage"];
    stage.Set("stageUID", stage_uid);
    stage.Set("displayedStageName", fmt::format("Event {}", stage_uid));
    stage.Set("displayedStageNameJa", fmt::format("イベント{}", stage_uid));
    stage.Set("displayedStageShortName", std::to_string(stage_uid));
    stage.Set("collaboStageUsualLaterCheck", true);
    return Json::Object{{"stage", stage}, {"unlockCondition", condition}, {"hasEventPage", true}};
  };
  const auto condition = [](std::vector<int> next) {
    Json stages = Json::Array();
    for (const int page : next) stages.Append(page);
    return Json::Object{{"nextOpenQCount", 5},
                        {"nextOpenStageCount", next.empty() ? -1 : 3},
                        {"nextStages", stages}};
  };

  Json page1 = shipped_page(1);
  page1.Set("unlockCondition", condition({}));
  Json page2 = shipped_page(2);
  page2.Set("unlockCondition", condition({WENDRICK_PAGE}));
  Json page3 = shipped_page(3);
  page3.Set("unlockCondition", condition({}));
  return Json::Object{
      {"format", 1},
      {"allPlatformStageCount", 35},
      {"tutorial",
       Json::Object{{"stage", 1}, {"count", 3}, {"unlockStages", Json::Array{1, 2, 27, 30, 35}}}},
      {"stageList", Json::Array{page1, page2, event_page(WENDRICK_PAGE, condition({3})), page3,
                                event_page(27, condition({})), event_page(30, condition({})),
                                event_page(35, condition({}))}}};
}

class EventPagesTest : public PlayTest {
 protected:
  // A new device at the gate, with the fixture's pages and the shipped events. The tutorial is
  // over, and page 2 lacks one clear of opening page 31.
  void LaunchWithFixture() {
    LaunchNewDevice();
    const Json master = ComposeMasterData(ContentFolder(), FixtureStages(), "fixture");
    StageCompositionManager::Instance()->compositionData =
        StageComposition::Parse(master, "fixture");
    GameData::Load();
    GameData::ExtensionSaveInstanceUntilStageCnt();
    MarkCleared(0, 20);
    MarkCleared(1, 12);
    GameData::Save();
  }

  // Clears the first `count` slots of the page, and opens all of them.
  static void MarkCleared(int flag_index, int count) {
    for (int slot = 0; slot < GameData::MENU_ITEM_MAX; ++slot) {
      GameData::FlagOn(flag_index, slot, -1, false, false);
      if (slot < count) GameData::FlagOn(flag_index, slot, -1, true, false);
    }
  }

  static std::string Slots(int stage_uid) {
    std::string slots;
    for (int slot = 0; slot < GameData::MENU_ITEM_MAX; ++slot) {
      const bool cleared = GameData::CheckFlag(stage_uid - 1, slot, true);
      slots += cleared ? 'x' : GameData::CheckFlag(stage_uid - 1, slot, false) ? 'o' : '.';
    }
    return slots;
  }

  // From the question select of an event page: the event's own slot leads to its screen, whose
  // play button plays that slot's question; and another question of the page clears by itself.
  static void PlayEventPage(int stage_uid, std::string_view screen) {
    const int first = (stage_uid - 1) * GameData::MENU_ITEM_MAX + 1;
    Press({fmt::format("Question{}", first)});
    Driver::Await(screen);
    Settle();
    Press({"PlayButton"});
    Driver::Await("Game");
    Driver::Solve();
    Press({"ResultClose"});
    Driver::Await("QuestionSelect");
    Settle();
    EXPECT_GE(GameData::GetClearCnt(first - 1), 1);

    PlayQuestion(first + 1);
    EXPECT_TRUE(GameData::CheckFlag(stage_uid - 1, 1, true));
  }
};

TEST_F(EventPagesTest, AClearOpensTheNextPageThroughItsEventAndThePageIsPlayedThroughIt) {
  m_Options.language = "ja";
  LaunchWithFixture();
  Press({"CodeClose", "Page2"});
  EXPECT_EQ(Slots(WENDRICK_PAGE), "....................");
  PlayQuestion(33);
  EXPECT_EQ(Slots(WENDRICK_PAGE), "xooooooooo..........");

  Press({"Notice"});
  Driver::Await("Question602");
  Settle();
  Press({"Question601"});
  EXPECT_THAT(Driver::Await("EndPopup")->FindChild("Text")->GetComponent<TextRenderer>()->GetText(),
              testing::StartsWith("「新WendrickDX」との"));
  Press({"CloseButton"});
  Driver::Await("StageSelect");
  OpenPage(WENDRICK_PAGE);
  PlayEventPage(WENDRICK_PAGE, "Wendrick");
}

TEST_F(EventPagesTest, TheEventsOfTheLocalServerShowTheirOwnTextsAndPictures) {
  LaunchWithFixture();
  Press({"CodeClose"});
  Driver::Await("StageSelect");
  Settle();
  for (const auto& [page, screen] :
       {std::pair{27, "Tollmark"}, {30, "Fenwisp"}, {35, "Dunmorrow"}}) {
    SCOPED_TRACE(screen);
    EXPECT_EQ(Slots(page), "xooooooooo..........");
    Press({fmt::format("Page{}", page)});
    Driver::Await("QuestionSelect");
    Settle();
    Press({fmt::format("Question{}", (page - 1) * GameData::MENU_ITEM_MAX + 1)});
    Driver::Await(screen);
    Driver::Await("LOGO");
    Driver::Await("BANNER");
    Settle();
    EXPECT_EQ(AwaitText("WaitText"), "On now, until the end of 2099");
    Press({"CloseButton"});
    Driver::Await("StageSelect");
    Settle();
  }
}

// Nothing is known of the events, so their pages stay shut, and the rest plays on.
TEST_F(EventPagesTest, WithTheGameServerGoneTheGameStartsAndTheOtherPagesPlay) {
  LaunchWithFixture();
  m_Proxy->Inject("/zindosrv/", Fault::Drop);
  Driver::Tap("CodeClose");
  while (!Driver::Find("StageSelect")) {
    Driver::WaitUntil(
        [] { return Driver::Find("ConnectionCancel") || Driver::Find("StageSelect"); });
    if (Driver::Find("ConnectionCancel")) Driver::Tap("ConnectionCancel");
  }
  Settle();
  for (const int page : {27, 30, WENDRICK_PAGE, 35}) EXPECT_EQ(Slots(page), "....................");

  OpenPage(2);
  PlayQuestion(33);
  EXPECT_EQ(Slots(WENDRICK_PAGE), "....................");
  PlayQuestion(34);
  EXPECT_TRUE(GameData::CheckFlag(1, 13, true));
}

}  // namespace
