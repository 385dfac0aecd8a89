#include "play_fixture.h"

namespace {

constexpr int EVENT_PAGE = 27;

// No event page ships yet, so one is put second in the downloaded master data.
void AddEventPage() {
  auto& master = StageCompositionManager::Instance()->compositionData;
  const auto page = std::make_shared<StageInformation>(*master->stageList.at(0).stage);
  page->stageUID = EVENT_PAGE;
  page->displayedStageName = "Festival";
  unsigned uid = (EVENT_PAGE - 1) * GameData::MENU_ITEM_MAX;
  for (QuestionInformation& question : page->questions) {
    question.displayedQuestionId = question.questionUID = ++uid;
  }
  page->questions.front().collabo = true;

  const auto extended = std::make_shared<StageComposition>(*master);
  extended->allPlatformStageCount = EVENT_PAGE;
  extended->stageList.insert(extended->stageList.begin() + 1,
                             {.stage = page, .hasEventPage = true});
  extended->tutorial.unlockStages.push_back(page);
  master = extended;
}

using EventPageTest = PlayTest;

TEST_F(EventPageTest, AnAnnouncedEventOpensItsPageWhoseFirstSlotLeadsToItsScreen) {
  m_Folder.Write("services/notices/notices.json", R"({"format": 1, "information": [], "events": [
    {"event_id": 1, "stagelabel_id": 27, "name": "Festival", "event_status": 2,
     "start_unlock_num": 5, "serial_menu_index": 0}]})");
  UseServices();
  LaunchNewDevice();
  AddEventPage();
  Press({"CodeClose", "Page1"});
  for (int question = 1; question < AFTER_TUTORIAL; ++question) {
    Open(question);
    Driver::Solve();
  }
  Press({"Notice"});
  Driver::Await("StageSelect");
  Driver::Await("QuestionSelect");

  Press({"BackButton", "Page27"});
  Driver::Await("Question525");
  EXPECT_FALSE(GameData::CheckFlag(EVENT_PAGE - 1, 5, false));
  Press({"Question521"});
  Driver::Await("Tollmark");
  Press({"CloseButton", "Page1"});
  Open(1);
}

}  // namespace
