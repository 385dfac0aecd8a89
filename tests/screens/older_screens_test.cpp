/*
 * Plays through the paged menu and the friends' screen, which the fixture reaches by making MENU
 * the next layer. It first clears question 1 past the tutorial, and the counts of 1 read in the
 * menu come from there.
 */
#include "framework/layer_manager_script.h"
#include "play_fixture.h"
#include "screens/fb_friend_layer_script.h"

namespace {

class OlderScreensTest : public PlayTest {
 protected:
  OlderScreensTest() {
    StartPastTutorial();
    PlayQuestion(1);
    LayerManagerScript::Instance()->SetNextLayer(LayerManagerScript::MainLayer::MENU);
  }
};

TEST_F(OlderScreensTest, ThePagedMenuTurnsPagesAndStartsOnlyOpenQuestions) {
  Press({"LayoutPictures"});
  EXPECT_EQ(AwaitText("MenuItem1/ClearCountNumberObject"), "1");
  // Item 11 is not open, and the page before the first is the last, which is locked. Had one of
  // these taps started a question, the page name could not be read below.
  Press({"LayoutSolvers", "MenuItem11", "MenuPrevious", "Lock", "MenuItem1"});
  EXPECT_EQ(AwaitText("PageName"),
            GameData::Composition()->stageList.back().stage->displayedStageName);

  Press({"MenuNext"});
  EXPECT_EQ(AwaitText("MenuItem1/SolvedNumberObject"), "1");
  Press({"MenuItem2"});
  Driver::Await("Game");
  // Counted from zero, so the second item is 1.
  EXPECT_EQ(GameData::QuestionConsecutiveNumbers(), 1);
  Press({"ExitButton4"});

  GameData::State().NewAppearPageList = {1};
  Press({"MenuNext"});
  Driver::Await("LockObject");
  EXPECT_TRUE(Driver::WaitUntil([] { return !Driver::Find("LockObject") && !IsInputLocked(); }));
}

TEST_F(OlderScreensTest, TheFriendsScreenListsScrollsAndStartsItsQuestion) {
  m_Proxy->Inject("fbstage", ServedReply{.body = R"({"fb_friends_result": [1,2,3,4,5,6,7,8,9]})"});
  Press({"LayoutFriends", "MenuItem3"});
  EXPECT_EQ(AwaitText("QuestionNo"), "Zindo.3");
  Driver::Await("ListItem");
  const auto list = FindComponent<ScrollListScript>();
  ASSERT_EQ(list->Rows().size(), 9u);

  Driver::Drag({800, 50}, {800, 600});
  Driver::Wait(60);
  // The drag goes far past the end of the list, which must come to rest with its last row at the
  // bottom position.
  EXPECT_NEAR(list->Rows().back()->PositionY(), ScrollListScript::LIST_BOT_POS.y, 0.4f);
  Driver::Drag({800, 600}, {800, 50});
  Driver::Wait(60);
  EXPECT_EQ(list->Rows().front()->PositionY(), ScrollListScript::LIST_TOP_POS.y);

  Press({"FriendsPlay", "ExitButton4"});
  EXPECT_EQ(AwaitText("QuestionNo"), "Zindo.3");
  Press({"FriendsClose"});
  Driver::Await("StageSelect");
}

}  // namespace
