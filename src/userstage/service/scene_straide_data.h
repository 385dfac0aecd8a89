#pragma once

#include "engine/scene/world.h"
#include "userstage/service/craft_data_info.h"

namespace jp::co::vesko::physics::craft {

namespace define {
enum class MENU_PAGE { CRAFT, RANKING, TITLE };  // CRAFT is the my list
}

// What the mode's scenes tell each other. It outlives them, and leaving the mode.
struct SceneStraideData {
  static SceneStraideData& Current() { return World::State<SceneStraideData>(); }

  define::MENU_PAGE NextMenuPage = define::MENU_PAGE::RANKING;
  int SelectSaveSlotID = 0;  // the my-list slot last chosen
  CraftInfo SelectCraftDataInfo;
  bool IsShowingDetailDialog = false;  // play began there, so the menu opens it again

  // The ranking page as the player left it for a stage.
  std::optional<std::vector<int>> PrevRankingList;  // stage ids
  int PrevRankingState = 0;
  int PrevCurrentRankingNo = 0;
  float PrevRrankingScrollbarValue = 0;
  std::optional<std::vector<int>> PrevRankingAdList;  // the numbers of its rows that were ads

  // Times the ranking page came back from a stage with no interstitial in front, each a moment at
  // which an expandable movie could be shown.
  int ExpansionPossibleShowCnt = 0;
};

}  // namespace jp::co::vesko::physics::craft
