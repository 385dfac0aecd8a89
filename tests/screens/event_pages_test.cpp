// The event pages from the player's side: they open through the events that the game server
// announces, each one's own slot leads to its screen, and every question of the page is played.
#include <fmt/format.h>

#include <cctype>
#include <map>

#include "app/install.h"
#include "engine/graphics/camera.h"
#include "engine/io/file.h"
#include "play_fixture.h"
#include "progress/hooks.h"
#include "progress/master_data.h"

namespace {

constexpr int WENDRICK_PAGE = 31;

// The screen of each event that the game knows, by the stageUID of its page.
const std::map<int, std::string_view> EVENT_SCREENS = {
    {27, "Tollmark"}, {30, "Fenwisp"}, {31, "Wendrick"}, {35, "Dunmorrow"}};

// Master data of a few pages, in which the event pages come early. Page 31 holds the first
// questions of the late era, which exist already; the questions of pages 27, 30 and 35 need not.
// Page 2 opens page 31 as the next page, and the tutorial's end opens the other three.
Json FixtureStages() {
  const Json shipped = Json::Parse(ReadFile(ContentFolder() / "master/stages.json"));
  const auto shipped_page = [&](int stage_uid) { return shipped["stageList"][stage_uid - 1]; };
  const auto event_page = [&](int stage_uid, Json condition) {
    Json stage = shipped_page(1)["stage"];
    std::string event(EVENT_SCREENS.at(stage_uid));
    std::ranges::transform(event, event.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    stage.Set("yearImage", fmt::format("art/collab/{}_icon.svg", event));
    stage.Set("defaultViewBG", fmt::format("art/collab/{}_back.svg", event));
    stage.Set("thumbnailViewBG", fmt::format("art/collab/{}_back.svg", event));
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

  // A new device at the gate, with every page that comes before the page in the master data
  // cleared.
  void LaunchWithPagesBefore(int stage_uid, std::string_view data_folder) {
    LaunchNewDevice(data_folder);
    GameData::Load();
    GameData::ExtensionSaveInstanceUntilStageCnt();
    for (const StageComposition::Data& page : GameData::Composition()->stageList) {
      if (page.stage->stageUID == stage_uid) break;
      MarkCleared(page.stage->FlagIndex(), GameData::MENU_ITEM_MAX);
    }
    GameData::Save();
  }

  // Gives up each request that fails, until the stage select shows.
  static void PassFailedRequests() {
    while (!Driver::Find("StageSelect")) {
      Driver::WaitUntil(
          [] { return Driver::Find("ConnectionCancel") || Driver::Find("StageSelect"); });
      if (Driver::Find("ConnectionCancel")) Driver::Tap("ConnectionCancel");
    }
    Settle();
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
  static void PlayEventPage(int stage_uid) {
    const int event_slot = FindEventOfPage(stage_uid)->serial_menu_index;
    const int other_slot = event_slot == 0 ? 1 : 0;
    const int first = (stage_uid - 1) * GameData::MENU_ITEM_MAX + 1;
    Press({fmt::format("Question{}", first + event_slot)});
    Driver::Await(EVENT_SCREENS.at(stage_uid));
    Settle();
    Press({"PlayButton"});
    Driver::Await("Game");
    Driver::Solve();
    Press({"ResultClose"});
    Driver::Await("QuestionSelect");
    Settle();
    EXPECT_GE(GameData::GetClearCnt(first + event_slot - 1), 1);

    PlayQuestion(first + other_slot);
    EXPECT_TRUE(GameData::CheckFlag(stage_uid - 1, other_slot, true));
  }

  // Scrolls the stage select until the page's icon is well inside the screen, and opens it.
  static void ScrollToPage(int stage_uid) {
    const std::string name = fmt::format("Page{}", stage_uid);
    const Vec2 screen = Screen::Size();
    for (int drag = 0; drag < 60; ++drag) {
      const float y = Driver::ScreenPointOf(*Driver::Await(name)).y;
      if (y > screen.y * 0.15f && y < screen.y * 0.75f) {
        OpenPage(stage_uid);
        return;
      }
      const float step = y < screen.y * 0.15f ? screen.y * 0.3f : -screen.y * 0.3f;
      Driver::Drag({screen.x / 2, screen.y / 2}, {screen.x / 2, screen.y / 2 + step});
      Settle();
    }
    throw DriveError("cannot bring " + name + " into view");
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
  EXPECT_EQ(
      Driver::Await("EndPopup")->FindChild("Text")->GetComponent<TextRenderer>()->GetText(),
      "「新WendrickDX」との\n コラボステージです。\n\n Wendrickのダウンロードは下のボタンから！");
  Press({"CloseButton"});
  Driver::Await("StageSelect");
  OpenPage(WENDRICK_PAGE);
  PlayEventPage(WENDRICK_PAGE);
}

TEST_F(EventPagesTest, TheEventsOfTheLocalServerShowTheirOwnTextsAndPictures) {
  LaunchWithFixture();
  Press({"CodeClose"});
  Driver::Await("StageSelect");
  Settle();
  for (const int page : {27, 30, 35}) {
    SCOPED_TRACE(page);
    EXPECT_EQ(Slots(page), "xooooooooo..........");
    Press({fmt::format("Page{}", page)});
    Driver::Await("QuestionSelect");
    Settle();
    Press({fmt::format("Question{}", (page - 1) * GameData::MENU_ITEM_MAX + 1)});
    Driver::Await(EVENT_SCREENS.at(page));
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
  PassFailedRequests();
  for (const int page : {27, 30, WENDRICK_PAGE, 35}) EXPECT_EQ(Slots(page), "....................");
  OpenPage(WENDRICK_PAGE);
  EXPECT_EQ(TextOf("Hint"), "It opens while its event is on.");
  Press({"BackButton"});
  Driver::Await("StageSelect");
  Settle();

  OpenPage(2);
  PlayQuestion(33);
  EXPECT_EQ(Slots(WENDRICK_PAGE), "....................");
  PlayQuestion(34);
  EXPECT_TRUE(GameData::CheckFlag(1, 13, true));
}

// On the shipped master data: a new device with every page before an event page cleared finds the
// event page open through its event, and plays it, for each event page that the master data has;
// and without the game server the game starts and plays on.
class ShippedEventPagesTest : public EventPagesTest {};

TEST_F(ShippedEventPagesTest, OpenThroughTheirEventsAfterThePagesBeforeThem) {
  const Json shipped = ComposeMasterData(ContentFolder());
  std::vector<int> event_pages;
  for (const Json& page : shipped["stageList"].AsArray()) {
    if (page["hasEventPage"].IsBool() && page["hasEventPage"].AsBool()) {
      event_pages.push_back(page["stage"]["stageUID"].AsInt());
    }
  }
  if (event_pages.empty()) GTEST_SKIP() << "the master data has no event page yet";

  for (const int stage_uid : event_pages) {
    SCOPED_TRACE(stage_uid);
    LaunchWithPagesBefore(stage_uid, fmt::format("data{}", stage_uid));
    Press({"CodeClose"});
    Driver::Await("StageSelect");
    Settle();

    const std::optional<PageEvent> event = FindEventOfPage(stage_uid);
    ASSERT_TRUE(event && event->state == PageEvent::State::OPEN);
    for (int slot = 0; slot < GameData::MENU_ITEM_MAX; ++slot) {
      EXPECT_EQ(GameData::CheckFlag(stage_uid - 1, slot, false), slot < event->start_unlock_num)
          << slot;
    }
    EXPECT_TRUE(GameData::CheckFlag(stage_uid - 1, event->serial_menu_index, true));
    ScrollToPage(stage_uid);
    PlayEventPage(stage_uid);
  }

  // Without the game server the first of them stays shut, and the pages before it play.
  const int first = event_pages.front();
  LaunchWithPagesBefore(first, "offline");
  m_Proxy->Inject("/zindosrv/", Fault::Drop);
  Driver::Tap("CodeClose");
  PassFailedRequests();
  EXPECT_FALSE(GameData::CheckFlag(first - 1, 0, false));
  OpenPage(1);
  PlayQuestion(5);
  EXPECT_GE(GameData::GetClearCnt(4), 1);
}

}  // namespace
