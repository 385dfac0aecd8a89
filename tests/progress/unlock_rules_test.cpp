/*
 * Drives the rules that open questions and pages: clears, extra conditions, shares and events. A
 * test adjusts the master data with ChangePage, sets an event through the hook if it needs one,
 * clears slots and reads the outcome from Slots and NewAppearPageList. The master data and events
 * name pages by UID from 1, while Slots, Clear and the list of new pages use indexes from 0.
 */
#include "progress/hooks.h"
#include "progress_fixture.h"

namespace {

using GameData::QuestionKind;
using GameData::State;
using testing::ElementsAre;
using testing::IsEmpty;

class UnlockRules : public ProgressTest {
 protected:
  static const std::string& Label(int stage_uid) {
    return GameData::Composition()->FindByUID(stage_uid)->stage->displayedStageName;
  }

  // Replaces the single hook, so the event of an earlier call is gone. Other pages asked about get
  // no event.
  static void SetEvent(int stage_uid, PageEvent event) {
    ProgressHooks::Current().find_event = [=](int asked) {
      return asked == stage_uid ? std::optional(event) : std::nullopt;
    };
  }
};

TEST_F(UnlockRules, TheTutorialOpensQuestionsSinglyAndEndsAtTheFourthClear) {
  ClearFirst(0, 3);
  EXPECT_EQ(Slots(0), "xxxo................");
  EXPECT_TRUE(State().IsTutorial);
  EXPECT_FALSE(State().TutorialClear);

  Clear(0, 3);
  EXPECT_EQ(Slots(0), "xxxxoooooo..........");
  EXPECT_EQ(Slots(1), "oooooooooo..........");
  EXPECT_FALSE(State().IsTutorial);
  EXPECT_TRUE(State().TutorialClear);
  EXPECT_THAT(State().NewAppearPageList, ElementsAre(1));  // the first page is never announced
}

TEST_F(UnlockRules, TheFirstTenOpenTheLatterTenAndThoseTheNextPagesOnce) {
  // Page 3 opens its latter ten at the seventh clear, and pages 5 and 6 once two of those latter
  // ten are cleared.
  ChangePage(3, R"({"unlockCondition": {"nextOpenQCount": 7, "nextOpenStageCount": 2,
                                        "nextStages": [5, 6]}})");
  ChangePage(5, R"({"stage": {"openInitUnlockQuestionNum": 4},
                    "unlockCondition": {"nextOpenQCount": 0}})");
  ChangePage(6, R"({"unlockCondition": {"nextOpenQCount": 0}})");
  GameData::UnlockQuestion(QuestionKind::PRIMARY3);
  // Unlocking page 3 announced it; the list is emptied so that later checks see just what the
  // clears add.
  State().NewAppearPageList.clear();

  ClearFirst(2, 6);
  EXPECT_EQ(Slots(2), "xxxxxxoooo..........");
  ClearFirst(2, 11);
  EXPECT_EQ(Slots(2), "xxxxxxxxxxxooooooooo");
  EXPECT_EQ(State().NewQuestionAppear, GameData::NOTICE_LATTER_TEN);
  EXPECT_THAT(State().NewAppearPageList, IsEmpty());

  // The twelfth clear is the second among the latter ten and opens the pages. The thirteenth meets
  // the condition again but must not announce them twice.
  ClearFirst(2, 13);
  EXPECT_EQ(Slots(4), "oooo................");  // only the later ones get their latter ten
  EXPECT_EQ(Slots(5), "oooooooooooooooooooo");
  EXPECT_EQ(State().NewQuestionAppear, GameData::NOTICE_NEW_PAGE);
  EXPECT_THAT(State().NewAppearPageList, ElementsAre(4, 5));
}

TEST_F(UnlockRules, AOneByOnePageOpensItsFirstTenAtItsLimit) {
  // One question opens per clear until the third, which opens the rest of the first ten. With
  // nextOpenStageCount at 0, page 5 follows at that same clear.
  ChangePage(3, R"({"stage": {"oneByOneOpenQuestionLimit": 3, "openInitUnlockQuestionNum": 1},
                    "unlockCondition": {"nextOpenStageCount": 0}})");
  GameData::UnlockQuestion(Label(3));
  ClearFirst(2, 2);
  EXPECT_EQ(Slots(2), "xxo.................");
  EXPECT_FALSE(GameData::CheckUnlockQuestion(Label(5)));

  Clear(2, 2);
  EXPECT_EQ(Slots(2), "xxxooooooo..........");
  EXPECT_TRUE(GameData::CheckUnlockQuestion(Label(5)));
}

TEST_F(UnlockRules, AForceLockHidesAPageUntilItIsUnlockedAgain) {
  GameData::UnlockQuestion(Label(3));
  Clear(2, 0);
  State().ForceLockPage[2] = true;
  EXPECT_EQ(Slots(2), "....................");

  GameData::UnlockQuestion(Label(3));
  // The clear made before the lock is still there, and the page is announced a second time.
  EXPECT_EQ(Slots(2), "xooooooooo..........");
  EXPECT_THAT(State().NewAppearPageList, ElementsAre(2, 2));
}

TEST_F(UnlockRules, AnExtraConditionOpensItsPagesWhenAllItNamesAreOpen) {
  ChangePage(9, R"({"unlockCondition": {"extUnlockCondition": {
      "condition": "Specify_Stage_Unlock", "specifyStages": [3, 4], "satisfyStages": [9]}}})");
  GameData::UnlockQuestion(Label(3));
  EXPECT_FALSE(GameData::CheckUnlockQuestion(Label(9)));
  GameData::UnlockQuestion(Label(4));
  EXPECT_THAT(State().NewAppearPageList, ElementsAre(2, 3, 8));
}

TEST_F(UnlockRules, FiveSharesInOneRunOpenTheSecretPage) {
  const auto share = [](int times) {
    for (int i = 0; i < times; ++i) GameData::SNSShareUnlockCheck();
    GameData::Flush();
  };
  // Four shares, a restart and four more make eight, yet the page stays shut because the count
  // starts over with each run. One more makes five in this run, and the page opened by it survives
  // the next restart.
  share(4);
  LaunchAndLoad(m_Data);
  share(4);
  EXPECT_FALSE(GameData::CheckUnlockQuestion(QuestionKind::SECRET2));
  share(1);
  LaunchAndLoad(m_Data);
  EXPECT_TRUE(GameData::CheckUnlockQuestion(QuestionKind::SECRET2));
}

TEST_F(UnlockRules, AnEventPageFollowsItsEvent) {
  ChangePage(3, R"({"hasEventPage": true})");
  SetEvent(3, {.state = PageEvent::State::SHOW, .start_unlock_num = 6});
  GameData::UnlockQuestion(Label(3));
  EXPECT_EQ(Slots(2), "....................");

  SetEvent(3, {.state = PageEvent::State::OPEN, .start_unlock_num = 6, .serial_menu_index = 5});
  GameData::UnlockQuestion(Label(3));
  ClearFirst(2, 4);
  // start_unlock_num opens six slots, and slot 5 is cleared at once through serial_menu_index.
  // Clearing slots 0 to 3 brings the clears to five.
  EXPECT_EQ(Slots(2), "xxxxox..............");  // five clears, but no rules while it runs
  EXPECT_THAT(State().NewAppearPageList, ElementsAre(2));

  bool ended = false;
  SetEvent(3,
           {.state = PageEvent::State::HIDE, .serial_menu_index = 5, .end = [&] { ended = true; }});
  GameData::UnlockQuestion(Label(3));
  GameData::CheckMenuUnlock(2);
  EXPECT_TRUE(ended);
  // With the event over, the ordinary rules apply again and the five clears open the latter ten.
  // Slots 6 to 9 stay shut, as the event had opened just six.
  EXPECT_EQ(Slots(2), "xxxxox....oooooooooo");
}

// Page 1's clears open page 3 as its next page; while page 3's event is not on, it stays shut, and
// the page after it still opens.
TEST_F(UnlockRules, AnEventPageThatComesNextOpensAsItsEventSays) {
  ChangePage(1, R"({"unlockCondition": {"nextStages": [3, 5]}})");
  ChangePage(3, R"({"hasEventPage": true})");
  GameData::FlagOn(0, 0, -1, false, false);
  ClearFirst(0, 12);
  State().NewAppearPageList.clear();
  for (const auto state : {PageEvent::State::UNKNOWN, PageEvent::State::SHOW}) {
    SetEvent(3, {.state = state, .start_unlock_num = 6, .serial_menu_index = 2});
    // A further clear on page 1 runs its next-page rule again under the current event state.
    Clear(0, 13);
    EXPECT_EQ(Slots(2), "....................");
  }
  EXPECT_EQ(Slots(4), "oooooooooo..........");

  SetEvent(3, {.state = PageEvent::State::OPEN, .start_unlock_num = 6, .serial_menu_index = 2});
  Clear(0, 14);
  // Six slots open and slot 2 is already cleared. Page 3 comes after page 5 in the list, since it
  // was held back until now.
  EXPECT_EQ(Slots(2), "ooxooo..............");
  EXPECT_THAT(State().NewAppearPageList, ElementsAre(4, 2));
}

TEST_F(UnlockRules, ThePageRingSkipsEventsThatAreNotAvailable) {
  ChangePage(3, R"({"hasEventPage": true})");
  ChangePage(4, R"({"hasEventPage": true})");
  SetEvent(3, {.state = PageEvent::State::OPEN});
  const auto pages = StageCompositionManager::Instance();
  // The last page that belongs to no event.
  int last = GameData::PageCount() - 1;
  while (GameData::Composition()->stageList.at(last).hasEventPage) --last;
  // Page 3's event is open and page 4 has none, so index 3 is stepped over: 1, 2, 4. Both ends
  // wrap round, and review mode leaves out index 2 as well.
  EXPECT_EQ(pages->GetNextPageIndex(1, true), 2);
  EXPECT_EQ(pages->GetNextPageIndex(2, true), 4);
  EXPECT_EQ(pages->GetNextPageIndex(0, false), last);
  EXPECT_EQ(pages->GetNextPageIndex(last, true), 0);
  State().IsReviewMode = true;
  EXPECT_EQ(pages->GetNextPageIndex(1, true), 4);
}

TEST_F(UnlockRules, PlayAloneReachesEveryShippedQuestionButTheSharedPage) {
  // The events of the event pages are on, as the local server has them.
  ProgressHooks::Current().find_event = [](int asked) -> std::optional<PageEvent> {
    const auto& pages = GameData::Composition()->stageList;
    const bool is_event_page = std::ranges::any_of(pages, [&](const StageComposition::Data& page) {
      return page.hasEventPage && page.stage->stageUID == asked;
    });
    if (!is_event_page) return std::nullopt;
    return PageEvent{.state = PageEvent::State::OPEN, .stage_uid = asked, .start_unlock_num = 10};
  };
  GameData::FlagOn(0, 0, -1, false, false);
  // Clears at most one open question a page in each sweep, since a clear may open others
  // elsewhere. The loop ends when a whole sweep finds no open slot.
  for (bool progressed = true; progressed;) {
    progressed = false;
    for (int page = 0; page < GameData::PageCount(); ++page) {
      const std::size_t slot = Slots(page).find('o');
      if (slot == std::string::npos) continue;
      Clear(page, static_cast<int>(slot));
      progressed = true;
    }
  }
  for (int page = 0; page < GameData::PageCount(); ++page) {
    // This page opens through SNSShareUnlockCheck, which is not called here, so it must have no
    // clears while the others reach 20.
    const bool is_shared_page = page == static_cast<int>(QuestionKind::SECRET2);
    EXPECT_EQ(GameData::GetClearQuestionNum(page), is_shared_page ? 0 : 20) << "page " << page + 1;
  }
}

}  // namespace
