/*
 * Checks how announced events are stored, looked up and ended. An announcement creates or finds an
 * event under its page number and its linked pages; ending it unlocks questions and records newly
 * opened pages in GameData. Expected page lists there count from 0, so page 35 appears as 34.
 */
#include "collab/collabo_fixture.h"

namespace {

using testing::ElementsAre;

TEST_F(CollaboTest, AnEventStandsUnderItsOwnAndItsLinkedPagesAndKeepsThem) {
  const auto event = Announce(35, State::OPEN, {40, 41});
  // The event's own page and two linked pages, 20 questions each.
  EXPECT_EQ(event->QuestionNum, 60);
  // A second announcement changes nothing: the same event comes back and, as the checks further
  // down show, it is still OPEN.
  EXPECT_EQ(Announce(35, State::HIDE), event);
  // Page 41 already belongs to the first event, so this link does not take it over.
  Announce(27, State::CLOSE, {41});
  EXPECT_EQ(m_Events->GetEventInstance("41"), event);
  EXPECT_EQ(EventStateOfPage(40), State::OPEN);

  // Review mode changes the answer of the manager, not the state stored in the event. Page 36 has
  // no event and stays UNKNOWN.
  GameData::State().IsReviewMode = true;
  EXPECT_EQ(m_Events->IsEventState("35"), State::DEFAULT);
  EXPECT_EQ(m_Events->IsEventState("36"), State::UNKNOWN);
  EXPECT_EQ(event->State, State::OPEN);
}

TEST_F(CollaboTest, UnknownEventsAndStatesLeaveTheirPagesUnavailable) {
  EXPECT_EQ(Announce(28, State::OPEN), Announce(29, State::OPEN));
  EXPECT_EQ(m_Events->IsEventState("28"), State::DEFAULT);
  EXPECT_EQ(Announce(27, static_cast<State>(6))->State, State::UNKNOWN);
  EXPECT_EQ(Announce(30, static_cast<State>(-1))->State, State::UNKNOWN);
  EXPECT_FALSE(m_Events->IsDuringEvent());
}

TEST_F(CollaboTest, AnEventOnAPageThatIsNotInTheGameStaysUnavailableAndLinksToNoPageAreIgnored) {
  // Just below the first page, negative, and just past the last one.
  for (const int page : {0, -5, PAGES + 1}) {
    EXPECT_EQ(Announce(page, State::OPEN), Announce(28, State::OPEN)) << page;
    EXPECT_EQ(m_Events->IsEventState(std::to_string(page)), State::DEFAULT) << page;
  }

  const auto event = Announce(35, State::HIDE, {9999, 40, 0});
  event->EndCollabo();
  EXPECT_FALSE(m_Events->GetEventInstance("9999"));
  // Of the links, only page 40 exists, so it is opened along with the event's own page.
  EXPECT_THAT(GameData::State().NewAppearPageList, ElementsAre(34, 39));
}

TEST_F(CollaboTest, ClearedIdsSkipTheEventSlotOnTheEventPageOnly) {
  const auto event = Announce(35, State::OPEN, {40});
  Flag(35, 4, true);
  Flag(40, 3, true);
  // These ids count from 0: page 35 starts at 20 * 34 = 680 and page 40 at 780. Slot 2 is the
  // event slot, so 682 is left out, while slot 2 of the linked page stays in as 782.
  EXPECT_THAT(event->CollaboPageClearIds(), ElementsAre(680, 681, 683, 780, 781, 782));
  EXPECT_EQ(event->CollaboPageCleardNum(), 4);
}

struct Ending {
  const char* name;
  int page;
  int unlocked_before;
  int unlocked_after;  // with the linked page, where the event counts that
  std::vector<int> announced;
};

// Supplies the suffix of the test name, so the names in the table must be single words.
void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class EndingTest : public CollaboTest, public testing::WithParamInterface<Ending> {};

TEST_P(EndingTest, TheEndOfAnEventOpensItsSlotsOnce) {
  const Ending& ending = GetParam();
  const auto event = Announce(ending.page, State::HIDE, {40});
  Flag(ending.page, ending.unlocked_before, false);
  // The second call must find nothing left to open, or the page would be announced twice.
  for (int call = 0; call < 2; ++call) ProgressHooks::Current().find_event(ending.page)->end();

  EXPECT_EQ(event->CollaboPageUnlockNum(), ending.unlocked_after);
  EXPECT_EQ(GameData::State().NewAppearPageList, ending.announced);
  EXPECT_EQ(GameData::State().NewQuestionAppear == GameData::NOTICE_NEW_PAGE,
            !ending.announced.empty());
  EXPECT_EQ(GameData::State().IsSaveDataFlush, !ending.announced.empty());
}

// Page 35 is already full at 20, so only its linked page is new. The quiz page is filled up to
// half, 10 of 20, and a player who already has 12 keeps them without a notice.
INSTANTIATE_TEST_SUITE_P(Events, EndingTest,
                         testing::Values(Ending{"Tollmark", 27, 7, 20, {26}},
                                         Ending{"Wendrick", 31, 7, 7, {}},
                                         Ending{"Dunmorrow", 35, 20, 40, {39}},
                                         Ending{"Quiz", 83, 3, 10, {82}},
                                         Ending{"QuizPastItsHalf", 83, 12, 12, {}}),
                         testing::PrintToStringParamName());

}  // namespace
