/*
 * The test announces an event for page 27, with page 28 linked to it, and follows it through the
 * screens. The notices and pictures are written before the launch, while the pages are added after
 * it, since AddEventPages replaces the composition that the running game holds. The tutorial is
 * then played to unlock both pages, and the first slot of each is tried from the stage select and
 * from the older menu.
 */
#include "engine/graphics/picture.h"
#include "framework/layer_manager_script.h"
#include "play_fixture.h"

namespace {

constexpr int EVENT_PAGE = 27;
constexpr int LINKED_PAGE = 28;

// No event page ships yet, so the event's page and its linked page are put second and third in
// the downloaded master data. The linked page plays the questions of page 10, which lies far from
// it in the list.
void AddEventPages() {
  // A reference to the game's own pointer, so that the assignment at the end puts the extended
  // copy in use.
  auto& master = StageCompositionManager::Instance()->compositionData;
  const auto extended = std::make_shared<StageComposition>(*master);
  extended->allPlatformStageCount = LINKED_PAGE;

  // The copied list still shares its stages with the old one, so a page is copied before it is
  // changed.
  const auto page = std::make_shared<StageInformation>(*master->stageList.at(0).stage);
  page->stageUID = EVENT_PAGE;
  page->displayedStageName = "Festival";
  // Page 27 starts from (27 - 1) * 20 = 520, and the increment comes first, so its questions are
  // 521 to 540.
  unsigned uid = (EVENT_PAGE - 1) * GameData::MENU_ITEM_MAX;
  for (QuestionInformation& question : page->questions) {
    question.displayedQuestionId = question.questionUID = ++uid;
  }
  page->questions.front().collabo = true;

  const auto linked = std::make_shared<StageInformation>(*master->stageList.at(9).stage);
  linked->stageUID = LINKED_PAGE;
  linked->displayedStageName = "Festival II";

  auto& pages = extended->stageList;
  // The new pages get the list indexes 1 and 2, by which the older menu is opened further down.
  pages.insert(pages.begin() + 1,
               {{.stage = page, .hasEventPage = true}, {.stage = linked, .hasEventPage = true}});
  extended->tutorial.unlockStages.push_back(page);
  extended->tutorial.unlockStages.push_back(linked);
  master = extended;
}

// Blended from left to right, as a partner's picture might be.
std::string BlendedPng(int width, int height, Pixel left, Pixel right) {
  Picture picture(width, height);
  for (int x = 0; x < width; ++x) {
    // Runs from 0 at the left edge to 1 at the right, so the width must be above 1. In a picture
    // 371 wide, x = 185 gives 0.5, and a channel going from 64 to 200 becomes 132.
    const float t = static_cast<float>(x) / static_cast<float>(width - 1);
    const auto mix = [t](std::uint8_t a, std::uint8_t b) {
      return static_cast<std::uint8_t>(a + (b - a) * t);
    };
    for (int y = 0; y < height; ++y) {
      picture.At(x, y) = {mix(left.r, right.r), mix(left.g, right.g), mix(left.b, right.b), 255};
    }
  }
  return picture.EncodePng();
}

using EventPageTest = PlayTest;

TEST_F(EventPageTest, AnAnnouncedEventOpensItsPageWhoseFirstSlotLeadsToItsScreen) {
  m_Folder.Write("services/notices/notices.json", R"({"format": 1, "information": [], "events": [
    {"event_id": 1, "stagelabel_id": 27, "name": "Festival", "event_status": 2,
     "start_unlock_num": 5, "serial_menu_index": 0,
     "link_stage_list": [{"index": 0, "stage_id": 28}],
     "info": {"limited": {"en": "Until 31 May", "ja": "5月31日まで"},
              "icon_url": "{files}/logo.png", "banner_url": "{files}/banner.png"}}]})");
  m_Folder.Write("services/notices/files/logo.png",
                 BlendedPng(371, 90, {255, 64, 160, 255}, {255, 200, 40, 255}));
  m_Folder.Write("services/notices/files/banner.png",
                 BlendedPng(600, 60, {40, 120, 255, 255}, {90, 220, 200, 255}));
  UseServices();
  LaunchNewDevice();
  AddEventPages();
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
  // The event's start_unlock_num of 5 opens slots 0 to 4, questions 521 to 525, so slot 5 is still
  // shut.
  EXPECT_FALSE(GameData::CheckFlag(EVENT_PAGE - 1, 5, false));
  Press({"Question521"});
  const auto place = [](std::string_view name) { return Driver::Await(name)->LocalPosition(); };
  EXPECT_EQ(place("LOGO"), (Vec3{-4.15f, 4.25f, 0}));
  EXPECT_EQ(place("BANNER"), (Vec3{2.95f, 4.25f, 0}));
  EXPECT_EQ(AwaitText("WaitText"), "Until 31 May");
  Press({"CloseButton", "Page1"});
  Open(1);

  // The event stands under its linked page too, but there that slot holds a question, also in
  // the older paged menu.
  Press({"ExitButton4", "BackButton", "Page28"});
  // The linked page kept the questions of page 10, which begin at (10 - 1) * 20 + 1 = 181.
  Open(181);
  Press({"ExitButton4"});
  Driver::Await("QuestionSelect");
  const auto open_older_menu = [](int page_index) {
    // This is a position in the stage list and not a stageUID: 1 is page 27 and 2 is page 28.
    GameData::State().PlayStageIndex = page_index;
    LayerManagerScript::Instance()->SetNextLayer(LayerManagerScript::MainLayer::MENU);
    Press({"MenuItem1"});
  };
  open_older_menu(1);
  Driver::Await("Tollmark");
  Press({"CloseButton"});
  Driver::Await("StageSelect");
  open_older_menu(2);
  Driver::Await("Game");
  // Find does not wait, so the absence counts only because the game screen has been awaited first.
  EXPECT_FALSE(Driver::Find("Tollmark"));
}

}  // namespace
