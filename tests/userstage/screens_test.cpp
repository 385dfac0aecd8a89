/*
 * Checks the user-stage screens from outside, as a player and the service would see them. The
 * first three tests step a small world to check how camera, canvas and text fit themselves. The
 * rest drive the whole game by button names, compare what is on screen with what the game posted,
 * and make the service fail by injecting replies or faults into the proxy between the two. They
 * share the proxy's request log, which is emptied by reading it, and a clock that a test can push
 * forward. Most steps must wait for the screen to rest before the next press or check.
 */
#include <gmock/gmock.h>

#include "app/registry.h"
#include "engine/input/input.h"
#include "engine/io/file.h"
#include "engine/platform/platform.h"
#include "engine/ui/canvas.h"
#include "framework/event_system_monitor.h"
#include "screens/play_fixture.h"
#include "support/engine_fixture.h"
#include "userstage/runtime/goal_manager.h"
#include "userstage/screens/camera_script.h"
#include "userstage/screens/craft_utility.h"
#include "userstage/screens/dialogs.h"
#include "userstage/screens/fade_manager.h"
#include "userstage/screens/ranking_manager.h"
#include "userstage/screens/sns_post_layer.h"
#include "userstage/service/craft_data_manager.h"
#include "userstage/service/scene_straide_data.h"

namespace {

using namespace jp::co::vesko::physics::craft;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Viewports are fractions of the screen, and the side that is too long for the target shape gets
// equal margins. The default target is 3:2, as 960x640 fills the screen. 1024x768 is 4:3, so the
// height shrinks to 1.3333 / 1.5 = 0.8889, with 0.0556 left at top and bottom. With a target width
// of 1136 on 853x640, the height is 1.3328 / 1.775 = 0.7509, with margins of 0.1246. Switching off
// the side that would have to shrink leaves the whole screen in use.
TEST(CraftCameraScript, LetterboxesToItsTargetUnlessThatSideMayNotChange) {
  World world{GameRegistry(), {}};
  constexpr Rect WHOLE{{0, 0}, {1, 1}};
  const std::tuple<Vec2, std::string_view, Rect> cases[] = {
      {{1024, 768}, R"("craft::CameraScript": {})", {{0, 0.0556f}, {1, 0.9444f}}},
      {{1280, 640}, R"("craft::CameraScript": {})", {{0.125f, 0}, {0.875f, 1}}},
      {{1280, 640}, R"("craft::CamerAspectFix": {})", {{0.125f, 0}, {0.875f, 1}}},
      {{960, 640}, R"("craft::CameraScript": {})", WHOLE},
      {{1280, 640}, R"("craft::CameraScript": {"isWidthChange": false})", WHOLE},
      {{1024, 768}, R"("craft::CameraScript": {"isHeightChange": false})", WHOLE},
      {{1136, 640}, R"("craft::CameraScript": {"targetWidth": 1136})", WHOLE},
      {{853, 640}, R"("craft::CameraScript": {"targetWidth": 1136})", {{0, 0.1246f}, {1, 0.8754f}}},
  };
  for (const auto& [screen, script, viewport] : cases) {
    Screen::SetSize(screen);
    const auto camera = Spawn(fmt::format(R"({{"Camera": {{}}, {}}})", script));
    world.Step();
    const Rect fitted = camera->GetComponent<Camera>()->Viewport();
    EXPECT_NEAR(fitted.min.x, viewport.min.x, 1e-3) << script << " on " << screen.x;
    EXPECT_NEAR(fitted.min.y, viewport.min.y, 1e-3) << script << " on " << screen.x;
    EXPECT_NEAR(fitted.max.x, viewport.max.x, 1e-3) << script << " on " << screen.x;
    EXPECT_NEAR(fitted.max.y, viewport.max.y, 1e-3) << script << " on " << screen.x;
    camera->Destroy();
  }
}

// Both screens are 640 high, so a scale taken from the height alone would be 1 for both. The
// narrow one must drop to about 0.75, or the sides of the layout would fall outside it; the wide
// one stays at 1.
TEST(CraftCanvasFit, KeepsTheSidesOfANarrowScreen) {
  World world{GameRegistry(), {}};
  for (const auto& [screen, scale] : {std::pair(Vec2(853, 640), 0.75f), {Vec2(1493, 640), 1.0f}}) {
    Screen::SetSize(screen);
    const auto canvas = Spawn(R"({"Canvas": {}, "CanvasFit": {}})");
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->Scale(), scale, 1e-3) << screen.x;
    canvas->Destroy();
  }
}

// At size 24, three lines make 3 * 24 = 72. An empty text still counts as one line and keeps a
// height of 24. The width stays at the 300 of the rect, and the height of 10 given there is
// overruled.
TEST(CraftMultilineText, IsOneEmTallForEachLineOfItsText) {
  World world{GameRegistry(), {}};
  const auto canvas = Spawn(R"({"Canvas": {}, "children": [{"name": "Text", "rect": [300, 10],
      "UiLabel": {"size": 24, "fit": "overflow"}, "MultilineText": {}}]})");
  const Ref<SceneObject> text = canvas->FindChild("Text");
  for (const auto& [words, height] :
       {std::pair("three\nshort\nlines", 72.0f), {"one", 24}, {"", 24}}) {
    text->GetComponent<UiLabel>()->SetText(words);
    world.Step();
    EXPECT_EQ(text->GetComponent<UiRect>()->FullSize(), Vec2(300, height)) << words;
  }
}

// The whole game, with the user-stage service behind the proxy.
class CraftScreensTest : public PlayTest {
 protected:
  // Settings are changed before a test launches the game. The clock reads m_ClockAhead at each
  // call, so a test can let time pass in the running game by raising the field.
  CraftScreensTest() {
    Json settings = m_Proxy->ClientSettings();
    settings.Set("user_stage_service", m_Proxy->Url() + "/zindocsrv");
    settings.Set("support_mail_address", "help@example.com");
    UseSettings(settings);
    m_Options.clock = [this] { return std::time(nullptr) + m_ClockAhead; };
  }

  void Enter() {
    LaunchAfterTutorial();
    Press({"Craft"});
    AwaitList();
    Rest();
  }

  // Until the page lists its first stages.
  static void AwaitList() {
    // A fatal assertion in a helper ends the helper, not the test that called it, so a test goes
    // on after a failed wait and may report further failures.
    ASSERT_TRUE(Driver::WaitUntil([] { return !Listed().empty(); }));
  }

  // Until nothing has moved or covered the screen for a third of a second.
  static void Rest() {
    // Counts polls in a row without input being blocked, a fade, the connecting indicator or
    // traffic. One busy poll sets the count back to 0, so a short gap between two animations or
    // two requests does not pass for rest; it takes 21 quiet polls.
    int quiet = 0;
    ASSERT_TRUE(Driver::WaitUntil([&] {
      const bool busy = !EventSystemMonitor::IsActive() || FadeManager::Instance() ||
                        Driver::Find("Connecting") || Http::HasTraffic();
      quiet = busy ? 0 : quiet + 1;
      return quiet > 20;
    }));
  }

  // Rests after each press, so a button may be one that the press before it brought up. Use Press
  // alone where the next step must happen while something is still moving or loading.
  static void Do(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
      Press({name});
      Rest();
    }
  }

  // The field is emptied first because typing would otherwise add to the words of an earlier
  // search. The final rest covers the request, so the rows can be read on return.
  static void Search(std::string_view words) {
    Driver::Find("SearchField")->GetComponent<UiTextField>()->SetText("");
    Do({"SearchField"});
    Driver::Type(words);
    Input::PressKey(Key::Enter);
    Rest();
  }

  // Until the last row, and the button for more if there is one, is in view.
  static void ScrollToTheEnd() {
    // Takes the lowest of the rows and the button, with y growing upwards. Without the button, 1e9
    // stands in for it and the rows alone decide. Dragging up goes on until that lowest point is
    // at 10 or higher.
    const auto lowest = [] {
      float y =
          Driver::Find("ShowMore") ? Driver::ScreenPointOf(*Driver::Find("ShowMore")).y : 1e9f;
      for (const auto row : FindComponents<RankingCraftItem>()) {
        y = std::min(y, Driver::ScreenPointOf(row->Object()).y);
      }
      return y;
    };
    while (lowest() < 10) {
      Driver::Drag({600, 20}, {600, 420});
    }
    Driver::Wait(120);
  }

  static std::vector<int> Listed() {
    std::vector<int> ids;
    for (const auto row : FindComponents<RankingCraftItem>()) ids.push_back(row->CraftID());
    return ids;
  }

  // The button must exist, even if greyed out, as the result of Find is used unchecked. To test
  // that a button is absent, use Find itself.
  static bool IsOffered(std::string_view button) {
    return Driver::Find(button)->GetComponent<UiButton>()->IsInteractable();
  }

  void Reply(std::string path, std::string body, int times = 1) {
    m_Proxy->Inject(std::move(path), ServedReply{.body = std::move(body)}, times);
  }

  // The last one since the last look.
  Json RequestTo(std::string_view path) {
    // Reading takes all requests out of the log, including those to other paths, so two paths
    // cannot be checked one after the other for the same step. If several match, the last one
    // wins; if none does, the result is a null Json, which tests use to show that nothing was
    // sent.
    Json body;
    for (const ServedRequest& request : m_Proxy->TakeRequests()) {
      if (request.path.ends_with(path)) body = Json::Parse(request.body, request.path);
    }
    return body;
  }

  double m_ClockAhead = 1;
};

// The first page brings 20 rows and the second the remaining 10. Gathering the ids in a set counts
// different stages, so a second page that repeated the first would leave 20 and fail.
TEST_F(CraftScreensTest, AListPagesOnAndComesBackAsItWasAfterAPlay) {
  Enter();
  Do({"AllTab"});
  EXPECT_THAT(Listed(), SizeIs(20));
  ScrollToTheEnd();
  Do({"ShowMore"});
  const std::vector<int> all = Listed();
  EXPECT_THAT(std::set(all.begin(), all.end()), SizeIs(30));

  ScrollToTheEnd();
  const std::string play = fmt::format("Play{}", all.back());
  const float height = Driver::ScreenPointOf(*Driver::Find(play)).y;
  // This is a reference, so the checks after the play see the new state. The count is copied into
  // an int beforehand to have something to compare with.
  const SceneStraideData& hand_off = SceneStraideData::Current();
  const int expansion_chances = hand_off.ExpansionPossibleShowCnt;
  Do({play, "CraftRetry", "CraftRetry", "CraftExit"});
  const Json report = RequestTo("/playdata");
  EXPECT_THAT(report.Dump(), HasSubstr(R"("play_count":1,"replay_count":2)"));
  EXPECT_EQ(Listed(), all);
  EXPECT_NEAR(Driver::ScreenPointOf(*Driver::Find(play)).y, height, 1);
  EXPECT_EQ(hand_off.PrevRankingAdList, std::vector<int>());
  EXPECT_EQ(hand_off.ExpansionPossibleShowCnt, expansion_chances + 1);

  // The stage at the end of the list has just been played, so sorting by falling play count must
  // bring it to the front. This also shows that the play report was counted by the service.
  Do({"Sort", "SortKey", "Option1", "SortApply"});
  EXPECT_EQ(TextOf("SortText"), "プレイ回数降順");
  EXPECT_EQ(Listed().front(), all.back());

  Driver::PressKey("Escape");  // the menu's way back
  Driver::Await("StageSelect");
  OpenPage(1);
  Open(AFTER_TUTORIAL);
}

TEST_F(CraftScreensTest, AListKeepsItsLastHundredRowsAndTheirNumbers) {
  Enter();
  Do({"AllTab"});
  const Json first_request = RequestTo("/ranking");
  // The service has only thirty stages, so every page is the first one again.
  Reply("/ranking",
        FaultServer::ProxyTo(m_Proxy->Address())(
            {.method = "POST", .path = "/zindocsrv/craft/ranking", .body = first_request.Dump()})
            .body,
        FaultServer::ALWAYS);
  // With the clock moved on, an equal origine_time in the first and last request shows that the
  // paging keeps the time of the first page and does not take a new one.
  m_ClockAhead += 5;
  // Six pages of 20 make 120 rows. The oldest 20 are dropped, so the first row left is number 21,
  // and the sixth request starts at offset 5 * 20 = 100.
  for (int page = 2; page <= 6; ++page) {
    Driver::Find("RankingPage")->SendMessage("OnPressMore");
    Rest();
  }
  const auto rows = FindComponents<RankingCraftItem>();
  ASSERT_THAT(rows, SizeIs(100));
  EXPECT_EQ(rows.front()->Object().FindChild("No")->GetComponent<UiLabel>()->GetText(), "21");
  const Json last_request = RequestTo("/ranking");
  EXPECT_EQ(last_request["offset"], 100);
  EXPECT_EQ(last_request["origine_time"], first_request["origine_time"]);
}

TEST_F(CraftScreensTest, AListThatTheServiceDoesNotOfferStaysEmptyAndLoading) {
  using State = RankingManager::RANKING_STATE;
  const auto list_end = [] {
    std::vector<std::string> shown;
    for (const auto child :
         Driver::Find("RankingPage")->FindChild("Body/List/Viewport/Content")->Children()) {
      if (child->IsActive()) shown.push_back(child->Name());
    }
    return shown;
  };
  const auto lists_asked_for = [this] {
    return std::ranges::count_if(m_Proxy->TakeRequests(), [](const ServedRequest& request) {
      return !request.path.ends_with("/thumbnail");
    });
  };
  Enter();
  Do({"AllTab"});
  EXPECT_THAT(list_end(), ElementsAre("Rows", "More", "AdBottom"));
  const std::string header = TextOf("HeaderText");
  // Called for its side effect: it empties the log, so the count after the loop covers the two
  // unoffered lists alone.
  lists_asked_for();
  for (const State state : {State::OLD, State::FAVORIT}) {
    FindComponent<RankingManager>()->ChangeState(state);
    Driver::Find("RankingPage")->SendMessage("OnPressMore");
    Rest();
    EXPECT_THAT(Listed(), IsEmpty());
    EXPECT_THAT(list_end(), ElementsAre("Rows", "Loading", "AdBottom"));
    EXPECT_EQ(TextOf("HeaderText"), header);
    EXPECT_TRUE(IsOffered("AllTab"));
  }
  EXPECT_EQ(lists_asked_for(), 0);
  Do({"AllTab"});
  EXPECT_THAT(Listed(), SizeIs(20));
}

TEST_F(CraftScreensTest, ASearchSendsItsWordsAndOnlyPartialFilters) {
  Enter();
  Do({"SearchTab"});
  // The ideographic space U+3000 counts as blank like the plain one, so this search shows a note
  // and sends nothing.
  Search(" \u3000 ");
  EXPECT_TRUE(Driver::Find("SearchNote"));
  EXPECT_TRUE(RequestTo("/search").IsNull());

  Search(" ripe  apple ");
  EXPECT_THAT(Listed(), ElementsAre(1));
  // Blanks at the ends are cut off, but each space between words splits, so the double space
  // leaves an empty word in the middle.
  EXPECT_EQ(RequestTo("/search")["target_list"].Dump(), R"(["ripe","","apple"])");

  // Pressing all four dates is the same as not filtering by date, so no entry for it appears in
  // filter_list.
  Do({"SearchOptions", "Target2", "Tag2", "Difficulty3", "Date1", "Date2", "Date3", "Date4",
      "SearchGo"});
  const Json request = RequestTo("/search");
  EXPECT_EQ(request["target_id_list"].Dump(), "[2]");
  EXPECT_EQ(request["filter_list"].Dump(),
            R"([{"target_id":3,"value":3},{"target_id":2,"value":2}])");
  EXPECT_THAT(Listed(), IsEmpty());
  EXPECT_TRUE(Driver::Find("NoStages"));
}

// The service may always have more: an empty batch adds nothing, and the next press asks for the
// same rows again.
TEST_F(CraftScreensTest, ASearchOfOneStageAlwaysOffersMoreAndIsThereAgainAfterAPlayFromItsDetail) {
  Enter();
  Do({"SearchTab"});
  Search("Windfall");
  EXPECT_THAT(Listed(), ElementsAre(1));
  // Drops the first search from the log. Each press must then send offset 1, the number of rows
  // listed, because the empty answer did not move it on.
  m_Proxy->TakeRequests();
  for (int press = 0; press < 2; ++press) {
    Do({"ShowMore"});
    Rest();
    EXPECT_EQ(RequestTo("/search")["offset"].Dump(), "1");
    EXPECT_THAT(Listed(), ElementsAre(1));
  }

  Do({"Stage1", "DetailPlay", "CraftExit"});
  Driver::Await("DetailClose");
  Rest();
  Do({"DetailClose"});
  EXPECT_THAT(Listed(), ElementsAre(1));
  EXPECT_EQ(Driver::Find("SearchField")->GetComponent<UiTextField>()->GetText(), "Windfall");
  EXPECT_TRUE(Driver::Find("ShowMore"));
}

TEST_F(CraftScreensTest, ALikeCountsAtOnceInTheDetailAndOnItsRow) {
  Enter();
  Search("Windfall");
  Do({"Stage1"});
  EXPECT_EQ(TextOf("Counts/Likes/Value"), "0");
  Do({"DetailLike", "CommonOk"});
  EXPECT_EQ(TextOf("Counts/Likes/Value"), "1");
  Do({"ReviewTab"});
  EXPECT_EQ(TextOf("ReviewLikes/Value"), "1 件");
  Do({"DetailClose"});
  EXPECT_EQ(TextOf("Stage1/Likes/Value"), "1");
}

TEST_F(CraftScreensTest, OneStageOpensOverTheMainGameAndLeavesItAsItWas) {
  LaunchAfterTutorial();
  int before_play = 0;
  // The callback runs when play is pressed in the detail, not when the detail opens. It is handed
  // over by reference to a local counter, which stays 0 through the first visit and the opening of
  // the second.
  CraftUtility::StartupCraft(2, [&] { ++before_play; });
  Driver::Await("DetailClose");
  Rest();
  EXPECT_EQ(SceneStraideData::Current().SelectCraftDataInfo->CraftID, 2);
  Do({"DetailShare", "PostMore", "PostClose", "DetailClose"});
  EXPECT_FALSE(Driver::Find(CraftUtility::STARTUP_SCENE));
  EXPECT_FALSE(Driver::Find(CraftConnectManager::NAME));
  Do({"Craft"});
  AwaitList();

  CraftUtility::StartupCraft(1, [&] { ++before_play; });
  Driver::Await("DetailPlay");
  Rest();
  EXPECT_EQ(before_play, 0);
  Do({"DetailPlay"});
  EXPECT_EQ(before_play, 1);
  Driver::Await("CraftRetry");
}

TEST_F(CraftScreensTest, WhatIsDoneInTheDetailReachesTheService) {
  Enter();
  std::string opened;
  // Catches the address instead of opening it, and returns true for any that is not empty, to
  // report success. The captured string is a local and must outlive the presses that use it.
  Platform::SetUrlOpener([&](const std::string& url) { return !(opened = url).empty(); });
  Do({"FollowTab"});
  EXPECT_THAT(Listed(), IsEmpty());
  Search("Windfall");
  Do({"Stage1", "DetailLike", "CommonOk", "DetailFollow", "ReviewTab", "DetailVote"});
  EXPECT_FALSE(IsOffered("VoteSend"));
  Do({"Vote4", "VoteSend"});
  // One vote of four stars is all there is, so the bar for four is full: 1 / 1.
  EXPECT_EQ(TextOf("VoteSum"), "評価件数 1 件");
  EXPECT_EQ(Driver::Find("Votes4/Bar")->GetComponent<UiSlider>()->Value(), 1);
  EXPECT_EQ(TextOf("ReviewLikes/Value"), "1 件");
  EXPECT_FALSE(IsOffered("DetailLike"));

  Do({"DetailReport", "ReportSend", "CommonOk", "DetailMail"});
  EXPECT_EQ(RequestTo("/report")["craft_id"], 1);
  EXPECT_THAT(opened, testing::StartsWith("mailto:help@example.com?subject=%5BZindo%5D"));
  EXPECT_THAT(opened, testing::EndsWith("Title%3AWindfall%0ACraft%20ID%3A1"));
  Do({"DetailClose", "FollowTab"});
  EXPECT_THAT(Listed(), SizeIs(20));

  Do({fmt::format("Stage{}", Listed().front()), "DetailUnfollow"});
  EXPECT_TRUE(Driver::Find("DetailFollow"));
  Do({"DetailClose", "Reload"});
  EXPECT_THAT(Listed(), IsEmpty());
}

TEST_F(CraftScreensTest, AStrangersDetailMayLackVotesAndIsNotGlossed) {
  Enter();
  const int id = Listed().front();
  // Fetches the real detail, changes a copy and stores that as the known data. The failing /detail
  // call below then keeps the service from replacing it when the stage is opened.
  CraftConnectManager::Instance()->GetDetail({id}, [&](const auto* answer) {
    CraftDetailData detail = answer->front();
    detail.Description = "現在いちばん難しい問題";
    detail.StarCountList = {1, 3};
    CraftDataManager::UpdateCraftDataInfo(detail);
  });
  Rest();
  m_Proxy->Inject("/detail", Fault::ServerError, 1);
  Do({fmt::format("Stage{}", id)});
  EXPECT_FALSE(Driver::Find("CommentGloss"));
  Do({"ReviewTab"});
  // The counts 1 and 3 make four votes, so two stars get 3 / 4 = 0.75. The list ends before five
  // stars, and a missing count must show as 0.
  EXPECT_EQ(Driver::Find("Votes2/Bar")->GetComponent<UiSlider>()->Value(), 0.75f);
  EXPECT_EQ(Driver::Find("Votes5/Bar")->GetComponent<UiSlider>()->Value(), 0);
}

TEST_F(CraftScreensTest, AFailedPlayReportGoesIntoTheNextAndTheExitStillLeaves) {
  Enter();
  const std::string play = fmt::format("Play{}", Listed().front());
  // The first visit makes one play and one replay, and its report is lost. The second adds one
  // play, so its report holds 2 and 1. Once that has arrived the counts start again, and the third
  // visit reports 1 and 0.
  m_Proxy->Inject("/playdata", Fault::ServerError, 1);
  Do({play, "CraftRetry", "CraftExit", play, "CraftExit"});
  EXPECT_THAT(RequestTo("/playdata").Dump(), HasSubstr(R"("play_count":2,"replay_count":1)"));
  Do({play, "CraftExit"});
  EXPECT_THAT(RequestTo("/playdata").Dump(), HasSubstr(R"("play_count":1,"replay_count":0)"));
}

TEST_F(CraftScreensTest, AClearIsReportedAndSharedAndLeadsBackToTheDetail) {
  Enter();
  Search("Windfall");
  Do({"Stage1", "DetailShare", "PostMore", "PostClose", "DetailPlay", "CraftInfo"});
  EXPECT_FALSE(Driver::Find("DetailPlay"));
  Do({"DetailClose"});
  Driver::Solve();
  Driver::Await("PostTweet");
  Rest();
  Do({"PostTweet", "PostLine", "PostClose"});
  EXPECT_EQ(TextOf("ClearRate/Value"), "100.00%");
  EXPECT_FALSE(FileExists(SNSPostLayer::CapturedPath()));

  std::vector<std::string> posts;
  int pictures = 0;
  for (const auto& file : std::filesystem::directory_iterator(m_Options.data / "outbox")) {
    if (file.path().extension() == ".png") ++pictures;
    if (file.path().extension() == ".txt") posts.push_back(ReadFile(file));
  }
  // The tweet and the other post after the clear carry the same words, hence twice. The question
  // comes from the share made in the detail before playing.
  EXPECT_THAT(posts, Contains(HasSubstr("I cleared \"Windfall\" (No. 1) by Zindo")).Times(2));
  EXPECT_THAT(posts, Contains(HasSubstr("Can you clear \"Windfall\"")));
  EXPECT_EQ(pictures, 2);
}

TEST_F(CraftScreensTest, AClearedStageCannotBeRestartedBehindItsResult) {
  Enter();
  Do({fmt::format("Play{}", Listed().front())});
  // The dialog's animations give back the input that the clear mark has taken.
  Press({"CraftInfo"});
  GoalManager::GameClear();
  // The retry is pressed after the clear but before its result is shown. It must have no effect:
  // the result still opens, and closing it leaves for the menu.
  Press({"DetailClose", "CraftRetry"});
  Driver::Await("PostClose");
  Rest();
  EXPECT_FALSE(GoalManager::IsChecking());
  Do({"PostClose"});
  EXPECT_EQ(World::Current().SceneName(), CraftUtility::MENU_SCENE);
}

TEST_F(CraftScreensTest, MyListIsFilledPlayedFromPagedAndEdited) {
  Enter();
  const std::vector<int> ids = Listed();
  // The refused registration must leave the list empty. The reply is served once, so the same
  // press works the second time.
  Reply("/mylist/register", R"({"status_code": 20002})");
  Do({fmt::format("Stage{}", ids[0]), "DetailMylist"});
  EXPECT_EQ(CraftDataManager::CountMylist(), 0);
  Do({"DetailMylist", "CommonOk", "DetailClose"});
  Do({fmt::format("Stage{}", ids[1]), "DetailMylist", "CommonOk", "DetailClose"});
  Driver::Drag({600, 600}, {400, 600});  // a swipe along the header
  Rest();
  EXPECT_FALSE(IsOffered("Slot_3"));
  Do({"Slot_2", "CraftExit", "MylistView"});
  EXPECT_EQ(TextOf("Slot_2/Default/Value"), "1");

  const float top = Driver::ScreenPointOf(*Driver::Find("Slot_1")).y;
  // A page holds 20 slots: after paging on, slot 21 must lie where slot 1 was.
  Driver::Drag({600, 100}, {600, 450});
  Driver::Wait(90);
  EXPECT_NEAR(Driver::ScreenPointOf(*Driver::Find("Slot_21")).y, top, 1);
  Do({"Page0", "MylistEdit", "MylistRemove"});
  EXPECT_FALSE(Driver::Find("DeleteYes"));
  // The tick survives a No, so the second removal needs no new one. The remaining stage then moves
  // up to the first slot, and the second has nothing to offer.
  Do({"Slot_1/DeleteCheck", "MylistRemove", "DeleteNo", "MylistRemove", "DeleteYes"});
  EXPECT_THAT(CraftDataManager::GetMylistIDList(), ElementsAre(ids[1]));
  EXPECT_FALSE(IsOffered("Slot_2"));
}

TEST_F(CraftScreensTest, TheAccountAndMyListTravelWithADataTransfer) {
  Enter();
  Search("Windfall");
  Do({"Stage1", "DetailMylist", "CommonOk", "DetailLike", "CommonOk", "DetailClose", "LeaveCraft"});
  Press({"OptionsButton", "Transfer", "IssueCode", "IssueYes"});
  const std::string code = AwaitTransferCode();

  LaunchNewDevice("other");
  Press({"CodeField"});
  Driver::Type(code);
  Press({"CodeSend", "DialogOk"});
  Driver::Await("Craft");
  Settle();
  Do({"Craft", "MylistButton", "Slot_1", "CraftInfo"});
  EXPECT_EQ(TextOf("Head/Title"), "Windfall");
  EXPECT_FALSE(IsOffered("DetailLike"));
}

TEST_F(CraftScreensTest, ATimeOutAsksToRetryAndMaintenanceEndsTheGame) {
  LaunchAfterTutorial();
  const auto time_out = [this] {
    Driver::Await("Connecting");
    // Or the repeated request could overtake this one, and be stalled in its place.
    ASSERT_TRUE(Driver::WaitUntil([this] { return !RequestTo("/user/create").IsNull(); }));
    // Moves the game's clock past the time limit at once, so the test need not wait it out.
    m_ClockAhead += 62;
  };
  m_Proxy->Inject("/user/create", Fault::Stall, 1);
  Press({"Craft"});
  time_out();
  Press({"CommonNo"});
  Driver::Await("StageSelect");
  Settle();

  m_Proxy->Inject("/user/create", Fault::Stall, 1);
  Press({"Craft"});
  time_out();
  // The stall was injected for one request, so the repeated one gets through.
  Press({"CommonYes"});
  AwaitList();
  Rest();

  // The detail sends two calls at once, and both meet the maintenance.
  Reply("/zindocsrv", R"({"status_code": 20001})", FaultServer::ALWAYS);
  Do({fmt::format("Stage{}", Listed().front())});
  EXPECT_FALSE(m_Game->GetWorld().IsQuitRequested());
  Press({"CommonOk"});
  EXPECT_TRUE(Driver::WaitUntil([&] { return m_Game->GetWorld().IsQuitRequested(); }, 60));
}

TEST_F(CraftScreensTest, ABrokenStageEndsInTheNoDataDialogWithAWayBack) {
  Enter();
  const std::string play = fmt::format("Play{}", Listed().front());
  const std::string with_parts =
      R"({"status_code": 0, "session_id": null, "craft_data": {"parts_list": )";
  // The first two replies, an error status and a text cut off halfway, are noticed while still in
  // the menu. The third is well formed but names an unknown part, which shows when the stage is
  // built in the physics scene. All three must lead back to the menu.
  const std::pair<std::string, const char*> cases[] = {
      {R"({"status_code": 20000})", CraftUtility::MENU_SCENE},
      {with_parts + R"([{"parts_ba)", CraftUtility::MENU_SCENE},
      {with_parts + R"([{"parts_base_name": "unheard of"}]}})", CraftUtility::PHYSICS_SCENE},
  };
  for (const auto& [reply, noticed_in] : cases) {
    SCOPED_TRACE(reply);
    Reply("/download", reply);
    Do({play});
    EXPECT_EQ(World::Current().SceneName(), noticed_in);
    Do({"NoDataBack"});
    EXPECT_EQ(World::Current().SceneName(), CraftUtility::MENU_SCENE);
  }
  Do({"AllTab"});
  EXPECT_THAT(Listed(), SizeIs(20));
}

TEST_F(CraftScreensTest, OfCompetingDialogsTheLastOpensAndInputComesBack) {
  Enter();
  const auto dropped = SubDialogManager::StartDialogCommon({.message = "first"});
  const auto displaced = SubDialogManager::StartDialogCommon({.message = "second"});
  Rest();
  EXPECT_FALSE(dropped);
  EXPECT_EQ(TextOf("DialogCommon(Clone)/Glossed/Message"), "second");

  // An indicator that is called off before it appears, and a request while the dim clears.
  SubDialogManager::StartConnectting();
  SubDialogManager::CloseConnecting();
  // A handle turns false once its dialog is gone. The third is asked for at that moment, while the
  // dim behind the second may still be fading, and must get a dim of its own.
  ASSERT_TRUE(Driver::WaitUntil([&] { return !displaced; }));
  ShowNotice("third");
  Rest();
  EXPECT_TRUE(Driver::Find("SubDialogManager/BackImage"));
  Do({"CommonOk"});
  EXPECT_FALSE(Driver::Find("BackImage"));
}

TEST_F(CraftScreensTest, AStrangersRowIsCutToFitAndAnAdvertisementTakesNoNumber) {
  Enter();
  Reply("/ranking", fmt::format(R"({{"status_code": 0, "session_id": null,
      "craft_summary_data_list": [{{"is_advertise": true}},
      {{"craft_id": 77, "title": "{}", "category_tag_id": 99, "created_at": "", "played_count": 1234000,
        "cleared_count": 154250, "mylist_count": 0, "thumbsup_count": 0, "star_aggregated": 3.7,
        "release_state": 20000000}}]}})",
                                std::string(500, 'W')));
  Do({"AllTab"});
  EXPECT_EQ(TextOf("Stage77/No"), "1");
  EXPECT_THAT(TextOf("Stage77/Title"), testing::MatchesRegex(R"(W{10,30}\.\.\.)"));
  // 154250 of 1234000 is 0.125, shown as 12.50%.
  EXPECT_EQ(TextOf("Stage77/Plays/Value"), "1,234,000 (12.50%)");
  EXPECT_FALSE(Driver::Find("Stage77/Thumbnail/Spinner"));  // it has been deleted
}

TEST_F(CraftScreensTest, AWithheldStageSaysWhyAndOffersOnlyWhatStillWorks) {
  Enter();
  const int id = Listed().front();
  const auto withhold = [&](int state) {
    CraftConnectManager::Instance()->GetDetail({id}, [&](const auto* answer) {
      CraftDetailData detail = answer->front();
      // The state is held in units of ten million, the same scale as the release_state the service
      // sends.
      detail.ReleaseState = state * 10'000'000;
      CraftDataManager::UpdateCraftDataInfo(detail);
    });
    Rest();
    m_Proxy->Inject("/detail", Fault::ServerError, 1);
    Do({fmt::format("Stage{}", id)});
  };

  withhold(CraftDataInfo::PENDING_REVIEW);
  EXPECT_EQ(TextOf("Counts/Plays/Value"), "------");
  EXPECT_TRUE(IsOffered("DetailMylist"));
  EXPECT_FALSE(IsOffered("DetailLike"));
  Do({"DetailClose"});

  withhold(CraftDataInfo::DELETED);
  EXPECT_EQ(TextOf("Comment"), "この問題は削除されました。");
  EXPECT_EQ(TextOf("CommentGloss"), "This stage has been deleted.");
  EXPECT_FALSE(IsOffered("DetailMylist"));
  EXPECT_FALSE(IsOffered("DetailShare"));
  SubDialogManager::StartDialogNoCraftData();
  Rest();
  EXPECT_THAT(TextOf("Text/Glossed/Message"), HasSubstr("「削除」"));
}

}  // namespace
