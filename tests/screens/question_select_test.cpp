/*
 * Plays the question selection screen through simulated taps, drags and wheel steps, then compares
 * the pager, the strip of stage names, the background picture and the saved game data. Tests open
 * a page by its number from 1, while the helpers and the game data count pages from 0, so
 * OpenPage(1) is followed by ExpectCentredOn(0). Whatever moves the pager has to be followed by
 * AwaitRest or Settle before the resting place is checked. Flags and files that the screen reads
 * while it is built are changed before the page is opened.
 */
#include <gmock/gmock.h>

#include "engine/input/input.h"
#include "engine/io/file.h"
#include "engine/ui/graphic.h"
#include "progress/game_data.h"
#include "progress/hooks.h"
#include "puzzle/question_manager_script.h"
#include "resources/asset_util.h"
#include "screens/question_pager.h"
#include "screens/question_select_backdrop.h"
#include "screens/question_select_layer_script.h"
#include "support/journey_fixture.h"

namespace {

using testing::HasSubstr;
using ScrollState = QuestionCustomScrollRect::ScrollState;

constexpr Vec2 MIDDLE{568, 320};

const StageInformation& StageAt(int page) {
  return *GameData::Composition()->stageList[page].stage;
}

// Writes to the game data without playing, so that a test can prepare most of the clears and leave
// the last one to PlayQuestion. Slots count from 0 within the page: slot 4 of page 0 is Question5.
void MarkCleared(int flag_index, std::initializer_list<int> slots) {
  for (const int slot : slots) GameData::FlagOn(flag_index, slot, -1, true, false);
}

class QuestionSelectTest : public JourneyTest {
 protected:
  void SetUp() override { LaunchAfterTutorial(); }

  // Looked up anew on each call, so that no reference is kept across a change of screen.
  static Ref<QuestionCustomScrollRect> Pager() { return FindComponent<QuestionCustomScrollRect>(); }

  static void AwaitRest() {
    // A time-out ends only this helper, because ASSERT_TRUE returns from the function it stands
    // in; the test that called it goes on.
    ASSERT_TRUE(Driver::WaitUntil([] { return Pager()->State() == ScrollState::IDLE; }, 600));
    Settle();
  }

  // Positive steps lead to later pages.
  static void Wheel(float steps) {
    Driver::TapAt({20, 300});  // beside the grid
    Input::Scroll({0, -steps});
    // The pager needs these frames to leave IDLE; otherwise AwaitRest could find it still at rest
    // and return before the page has begun to turn.
    Driver::Wait(2);
    AwaitRest();
  }

  static constexpr float LABEL = QuestionSelectLabelScrollScript::LABEL_INTERVAL;

  // A scroll to a chosen page takes its labels' last step a little short of the place.
  static constexpr float LABEL_SLACK = LABEL * 6 / QuestionCustomScrollRect::PAGE_HEIGHT;

  // The text of the strip's label at that height; 0 is the one in the strip's window.
  static std::string LabelAt(float y) {
    // Later pages have their labels at lower heights, so -LABEL is the page after the one in the
    // window. The text returned when nothing matches makes a failed comparison readable.
    for (const Ref<SceneObject> label : Driver::Find("ScrollStageName")->Children()) {
      if (std::abs(label->LocalPosition().y - y) <= LABEL_SLACK) {
        return label->GetComponent<UiLabel>()->GetText();
      }
    }
    return "(no label there)";
  }

  // An object that doesn't exist counts as out of view, so a false result doesn't tell the two
  // apart. The test is on the object's point, not on its whole extent.
  static bool IsInView(const std::string& name) {
    const Ref<SceneObject> object = Driver::Find(name);
    return object && Rect::Around(MIDDLE, {960, 480}).Contains(Driver::ScreenPointOf(*object));
  }

  // The tile has to exist, even if its picture is not loaded. Questions are numbered from 1
  // through all pages, 20 to a page.
  static bool HasThumbnail(int question) {
    const auto tile = Driver::Find("Question" + std::to_string(question));
    return tile->FindChild("Thumbnail")->GetComponent<UiImage>()->GetSprite() != nullptr;
  }

  static void ExpectCentredOn(int page) {
    EXPECT_EQ(GameData::State().PlayStageIndex, page);
    EXPECT_EQ(Pager()->ScrollPosition(), Pager()->GetScrollIndex());
    // The strip's window names the page in view, the label under it the page after, and every
    // label has come to rest on its place.
    EXPECT_EQ(LabelAt(0), StageAt(page).displayedStageName);
    // The remainder wraps the ring: after the last page comes page 0.
    EXPECT_EQ(LabelAt(-LABEL), StageAt((page + 1) % GameData::PageCount()).displayedStageName);
    for (const Ref<SceneObject> label : Driver::Find("ScrollStageName")->Children()) {
      const float y = label->LocalPosition().y;
      // Compares the height with the nearest multiple of LABEL, so labels outside the window are
      // checked too.
      EXPECT_NEAR(y, LABEL * std::round(y / LABEL), LABEL_SLACK) << label->Name();
    }
    const auto picture = Driver::Find("BackPicture")->GetComponent<UiImage>()->GetSprite();
    EXPECT_EQ(picture, HeldAsset(*StageAt(page).thumbnailViewBG).GetSprite());
  }
};

TEST_F(QuestionSelectTest, WheelStepsTurnThePagesRoundTheRingInBothDirections) {
  const int pages = GameData::PageCount();
  OpenPage(2);
  for (int turn = 1; turn <= 3; ++turn) {
    Wheel(-1);
    // Adding pages keeps the left side from going negative, where % would give a negative
    // remainder. From page 1 the three turns lead to 0, pages - 1 and pages - 2.
    ExpectCentredOn((1 - turn + pages) % pages);
  }
  // Starts from pages - 2, so the second turn reaches page 0 and the last one, pages + 2, reaches
  // it again after a full round. That is why Question1 must be in view afterwards.
  for (int turn = 1; turn <= pages + 2; ++turn) {
    Wheel(1);
    ExpectCentredOn((turn - 2 + pages) % pages);
  }
  EXPECT_TRUE(IsInView("Question1"));
  EXPECT_TRUE(HasThumbnail(1));
}

TEST_F(QuestionSelectTest, AShortDragSnapsBackAndALongOneTurnsThePage) {
  OpenPage(1);
  Driver::Drag(MIDDLE, MIDDLE + Vec2(0, 60));
  AwaitRest();
  ExpectCentredOn(0);

  // A drag of 400 towards greater y leads to the next page; the 60 above, in the same direction,
  // was too short.
  Driver::Drag({568, 100}, {568, 500});
  AwaitRest();
  ExpectCentredOn(1);
  EXPECT_TRUE(IsInView("Question21"));
  // The tile of the page that was left still exists but has given up its picture.
  EXPECT_FALSE(HasThumbnail(1));
}

TEST_F(QuestionSelectTest, TheStripFollowsADragAndStandsStillAtRest) {
  OpenPage(1);
  const float start = Pager()->Content()->Object().LocalPosition().y;
  Input::Press(0, MIDDLE);
  Driver::Wait(2);
  for (int step = 1; step <= 10; ++step) {
    Input::Move(0, MIDDLE - Vec2(0, 16 * step));
    Driver::Wait(1);
  }
  Driver::Wait(20);  // held still, so that the release does not flick
  // Measured on the content instead of taken from the finger's 160, as the two need not agree.
  const float moved = Pager()->Content()->Object().LocalPosition().y - start;
  // Without real movement the next check would prove nothing, since LabelAt(0) is the same label.
  ASSERT_GT(std::abs(moved), 40);
  // The strip moves one LABEL while the content moves one PAGE_HEIGHT, hence the scaling.
  EXPECT_EQ(LabelAt(LABEL * moved / QuestionCustomScrollRect::PAGE_HEIGHT),
            StageAt(0).displayedStageName);
  Input::Release(0);
  AwaitRest();
  ExpectCentredOn(0);

  // At rest the strip is left alone, even if something else moves the content.
  Pager()->Content()->Object().SetLocalPosition({0, start + 100});
  Driver::Wait(2);
  EXPECT_EQ(LabelAt(0), StageAt(0).displayedStageName);
}

TEST_F(QuestionSelectTest, ATapWhileThePagerCoastsStartsNothing) {
  OpenPage(1);
  Driver::Drag(MIDDLE, MIDDLE - Vec2(0, 60));
  Driver::Wait(12);
  // Makes sure that the tap below falls while the pager is still on its way back; at rest it would
  // rightly start a question.
  ASSERT_EQ(Pager()->State(), ScrollState::TARGET_SELECT);
  Driver::TapAt(Driver::ScreenPointOf(*Driver::Find("Question2")));
  AwaitRest();
  EXPECT_FALSE(Driver::Find("Game"));
}

TEST_F(QuestionSelectTest, AButtonAfterALockedGapStartsItsOwnQuestion) {
  // Slot 1 is Question2. With it locked, the tiles present begin 1, 3, 4, so a tile's place among
  // them no longer matches its question.
  GameData::FlagOff(0, 1, /*clear=*/false);
  OpenPage(1);
  EXPECT_FALSE(Driver::Find("Question2"));
  EXPECT_TRUE(HasThumbnail(4));
  Driver::Tap("Question3");
  Driver::Await("Game");
  EXPECT_EQ(QuestionManagerScript::Instance()->currentQuestion.questionUID, 3u);
}

TEST_F(QuestionSelectTest, AQuestionThatCannotBeLoadedGivesAnErrorAndLeavesTheScreenUsable) {
  WriteFile(AssetUtil::GetDownloadedAssetPath(*StageAt(0).questions[1].questionPrefabInformation),
            "damaged");
  OpenPage(1);
  Driver::RunScript("tap Question2 \n await DialogOk");
  EXPECT_FALSE(Driver::Find("ConnectViewText"));
  // Starting an undamaged question shows that the failure left neither the input locked nor the
  // screen stuck.
  Driver::RunScript("tap DialogOk \n wait 30 \n tap Question1 \n await Game");
}

TEST_F(QuestionSelectTest, APageWithoutAPictureIsBackedByBlackFromTheStart) {
  // The path is taken while the game runs; the file is damaged only after Quit, so that the new
  // launch has to read it from the disk.
  const auto file = AssetUtil::GetDownloadedAssetPath(*StageAt(0).thumbnailViewBG);
  Quit();
  WriteFile(file, "damaged");
  LaunchToStageSelect();
  const auto expect_black = [](const char* name) {
    SCOPED_TRACE(name);
    const Ref<SceneObject> object = Driver::Find(name);
    ASSERT_TRUE(object);
    const auto picture = object->GetComponent<UiImage>();
    EXPECT_EQ(picture->GetSprite(), nullptr);
    EXPECT_EQ(picture->GetColor(), Color::Black());
  };
  Driver::Tap("Page1");
  Driver::Await("QuestionSelect");
  // Checked before Settle, so that a wrong picture in the first frames would be caught as well.
  for (const char* name : {"BackPicture", "FrontPicture"}) expect_black(name);
  Settle();
  expect_black("BackPicture");
}

TEST_F(QuestionSelectTest, TheConnectionDialogOnlySuspendsAnOverlayThatIsUp) {
  OpenPage(1);
  const auto& show = ProgressHooks::Current().show_screen_connect_view;
  show(false);
  // No overlay was up when it was told to hide, so there is nothing to bring back and the input
  // must stay free.
  show(true);
  EXPECT_FALSE(IsInputLocked());

  FindComponent<QuestionSelectLayerScript>()->QuestionConnectView(true);
  show(false);
  EXPECT_FALSE(IsInputLocked());
  show(true);
  EXPECT_TRUE(IsInputLocked());
  EXPECT_TRUE(Driver::Find("ConnectViewText"));
}

TEST_F(QuestionSelectTest, EnoughClearsLiftTheCoverFromTheLatterTen) {
  OpenPage(1);
  EXPECT_EQ(TextOf("LatterText"), "Clear 1 more to open the next ten");
  MarkCleared(0, {4});
  PlayQuestion(1);
  EXPECT_EQ(TextOf("Question1/DefaultMode/Best/ClearNum"), "1");

  Driver::Drag({568, 100}, {568, 500});
  Driver::Wait(120);
  // The same drag turns the page in the test above, so staying on page 0 is the notice's doing.
  ExpectCentredOn(0);  // the notice holds the pager
  Driver::Tap("Notice");
  Settle();
  EXPECT_FALSE(IsInView("LatterTextBG"));
  EXPECT_TRUE(IsInView("Question20"));
}

TEST_F(QuestionSelectTest, AClearThatEarnsAPageLeadsThereAndOpensIt) {
  OpenPage(1);
  MarkCleared(0, {4, 10, 11, 12});
  PlayQuestion(1);
  // Question41 is the first of page 2 (2 * 20 + 1); its tile must not exist before the notice is
  // tapped.
  EXPECT_FALSE(Driver::Find("Question41"));
  Driver::Await("Notice");
  EXPECT_FALSE(Driver::Find("HeaderMask"));  // only the tutorial's end holds the header
  Driver::Tap("Notice");
  Settle();
  ExpectCentredOn(2);
  EXPECT_TRUE(IsInView("Question41"));

  Driver::Tap("BackButton");
  Settle();
  EXPECT_EQ(TextOf("Page1/Icon/bg/Progress/Count"), "8 / 20");
  EXPECT_EQ(TextOf("Page3/Icon/bg/Progress/Count"), "0 / 20");
}

// The last page is out of the ring's reach; page 7 has no key; and page 1 has
// cleared questions, whose thumbnails must reach the list that is still hidden.
TEST_F(QuestionSelectTest, SeveralNewPagesOpenOneAfterAnother) {
  const int last = GameData::PageCount() - 1;
  OpenPage(1);
  for (const int page : {last, 6}) GameData::UnlockQuestion(StageAt(page).displayedStageName);
  // Page 0 is open already, so it is put on the list by hand instead of being unlocked.
  GameData::State().NewAppearPageList.push_back(0);
  Driver::RunScript("tap OptionsButton \n wait 30 \n tap Back \n await QuestionSelect");

  // The notices must come in the order in which the pages were added to the list.
  for (const int page : {last, 6, 0}) {
    Driver::Await("Notice");
    Driver::Tap("Notice");
    Settle();
    ExpectCentredOn(page);
    EXPECT_TRUE(IsInView("Question" + std::to_string(page * GameData::MENU_ITEM_MAX + 1)));
  }
  EXPECT_TRUE(HasThumbnail(1));
  EXPECT_FALSE(Driver::Find("Notice"));
  Wheel(1);
  ExpectCentredOn(1);
}

TEST_F(QuestionSelectTest, ViewModeBaresTheThumbnailsAndIsRefusedOnALockedPage) {
  OpenPage(1);
  Driver::Tap("ViewButton");
  EXPECT_EQ(TextOf("Question1/DefaultMode/Mark/Number"), "(not shown)");
  Driver::Tap("ViewButton");
  EXPECT_EQ(TextOf("Question1/DefaultMode/Mark/Number"), "1");

  Wheel(-1);
  Driver::Tap("ViewButton");
  // The second tap had switched the mode off, so it can be on here only if the locked page
  // accepted the third.
  EXPECT_FALSE(GameData::State().IsViewModeOn);
}

}  // namespace
