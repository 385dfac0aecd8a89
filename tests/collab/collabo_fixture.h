/*
 * Sets up 83 pages of master data and an event manager for tests of the collaboration events.
 * Tests announce an event through the same progress hook as the game, then set question flags and
 * read the results from the event or from GameData. Pages are numbered from 1 here, while GameData
 * takes them from 0.
 */
#pragma once

#include "collab/collabo_manager_script.h"
#include "progress/game_data.h"
#include "support/desktop_fixture.h"

// Master data with enough pages for every event class.
class CollaboTest : public DesktopTest {
 protected:
  using State = CollaboBase::EventState;

  static constexpr int PAGES = 83;
  static constexpr int EVENT_SLOT = 2;

  CollaboTest() {
    const auto composition = std::make_shared<StageComposition>();
    composition->allPlatformStageCount = PAGES;
    for (int index = 0; index < PAGES; ++index) {
      const auto page = std::make_shared<StageInformation>();
      page->stageUID = index + 1;
      // Ids run on across pages, 20 to a page: slot 2 of page 35 has index 34 and gets 20 * 34 + 2
      // + 1 = 683.
      for (unsigned slot = 0; slot < 20; ++slot)
        page->questions.push_back({.questionUID = 20 * index + slot + 1});
      composition->stageList.push_back({.stage = page});
    }
    StageCompositionManager::Instance()->compositionData = composition;
    GameData::ExtensionSaveInstanceUntilStageCnt();
  }

  // As the game-server client does for each entry of the event list.
  std::shared_ptr<CollaboBase> Announce(int page, State state, std::vector<int> links = {}) {
    ProgressHooks::Current().register_event({.Id = 9,
                                             .StageLabelId = page,
                                             .Name = "Festival",
                                             .EventStatus = static_cast<int>(state),
                                             .SerialMenuIndex = EVENT_SLOT,
                                             .LinkStageLabelId = links});
    // Looked up by page, so a page that already has an event gives back that earlier one.
    return m_Events->GetEventInstance(std::to_string(page));
  }

  // Marks the first slots of a page, from slot 0 up. With clear false they count as unlocked but
  // not as cleared.
  static void Flag(int page, int slots, bool clear) {
    for (int slot = 0; slot < slots; ++slot) GameData::FlagOn(page - 1, slot, 0, clear, false);
  }

  // Member initializers run before the constructor body, so the manager exists before the master
  // data is set.
  Ref<CollaboManagerScript> m_Events =
      Spawn(R"({"CollaboManagerScript": {}})")->GetComponent<CollaboManagerScript>();
};
