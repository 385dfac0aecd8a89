// The page of lists: tabs, a search, and rows that come twenty at a time. A list from which a stage
// is played is saved in SceneStraideData, and the next menu shows it again as it was.
#pragma once

#include "engine/ui/scroll_view.h"
#include "engine/ui/text_field.h"
#include "userstage/screens/ranking_search_option.h"
#include "userstage/screens/widgets.h"

namespace jp::co::vesko::physics::craft {

class RankingCraftItem;

class RankingManager : public Component {
 public:
  static constexpr int MAX_DOWNLOAD_ITEM_PER_ONCE = 20;
  static constexpr int MAX_ITEM_PER_PAGE = 100;

  // SEARCH waits for words, and SEARCH_LIST shows what they found. CRAFT points to the builder.
  // OLD and FAVORIT are lists that the service does not offer: they stay empty, and loading.
  enum class RANKING_STATE {
    PICKUP = 0,
    NEW = 1,
    OLD = 2,
    ALL = 3,
    SEARCH = 4,
    SEARCH_LIST = 5,
    FAVORIT = 6,
    CRAFT = 7,
    FOLLOW = 8
  };
  friend EnumNames NamesOf(RANKING_STATE) {
    return {{"pickup", 0}, {"new", 1},     {"old", 2},   {"all", 3},
            {"search", 4}, {"favorit", 6}, {"craft", 7}, {"follow", 8}};
  }

  // The page's parts (see the members); a message for every private OnPress...
  static void Describe(Fields<RankingManager>& fields);

  // Refused while a request is out.
  void ChangeState(RANKING_STATE state);
  void OnPressPlay(const CraftInfo& info);
  // Before a stage is played, so that the list comes back as it was.
  void KeepListForPlay() const;

 private:
  void Start() override;

  void Enter(RANKING_STATE state);
  void RequestRows();
  void OnRows(const std::vector<CraftSummaryData>* rows);
  void AddRow(const CraftInfo& info);
  void ShowListEnd(bool loading);
  void SaveList() const;
  void RestoreList();
  Routine CountExpansionChance();
  void SetSearchOptionOpen(bool open);
  Routine SlideSearchOption(bool open);

  void OnPressSearch() { ChangeState(RANKING_STATE::SEARCH_LIST); }
  void OnPressReload() { ChangeState(m_State); }
  void OnPressSort();
  void OnPressMore();
  void OnPressSearchOption() { SetSearchOptionOpen(!m_IsSearchOptionOpen); }
  void OnPressJumpCraft();

  RANKING_STATE m_State = RANKING_STATE::PICKUP;
  Asset<Template> m_Item;
  Ref<UiScrollView> m_RankingView;
  Ref<SceneObject> m_Rows;
  Ref<SceneObject> m_RankingMoreButton;
  Ref<SceneObject> m_RankingConnectingItem;
  Ref<SceneObject> m_EmptyNote;
  Ref<SceneObject> m_RankingAdBottomItem;  // kept last
  Ref<SceneObject> m_SearchDescriptionView;
  Ref<SceneObject> m_CraftView;
  Ref<UiLabel> m_HeaderText;
  Ref<UiLabel> m_HeaderSortText;
  Ref<SceneObject> m_HeaderSortLabel;
  Ref<UiTextField> m_SearchInputField;
  Ref<RankingSearchOption> m_SearchOption;
  Ref<SceneObject> m_SearchOptionOpenButton;
  Ref<UiLabel> m_SearchOptionOpenButtonText;

  std::vector<Ref<RankingCraftItem>> m_CraftItemList;
  std::vector<Ref<RankingCraftItem>> m_ReleasedCraftItemStack;
  int m_CurrentRankingNo = 0;  // of the last row
  bool m_IsLoading = false;
  bool m_IsSearchOptionOpen = false;
  RoutineHandle m_Slide;
};

// A tab, on a button.
class RankingMenuItem : public Component {
 public:
  // "state", "current" (the highlight)
  static void Describe(Fields<RankingMenuItem>& fields);

  void SetCurrent(RankingManager::RANKING_STATE current_state);

 private:
  void OnCreate() override;
  void OnPress();

  RankingManager::RANKING_STATE state = RankingManager::RANKING_STATE::PICKUP;
  Ref<SceneObject> currentImage;
};

// A row. It is named "Stage<id>", and its play button "Play<id>".
class RankingCraftItem : public Component {
 public:
  // The row's parts (see the members); the messages "OnPressPlay" and "OnPressDetail"
  static void Describe(Fields<RankingCraftItem>& fields);

  void Create(int no, CraftInfo info);
  void Release();
  int CraftID() const { return data->CraftID; }

 private:
  void Show();
  void OnPressPlay();
  void OnPressDetail();

  Ref<UiLabel> noText;
  Ref<UiLabel> dateText;
  Ref<UiLabel> itemTagText;
  Ref<UiLabel> titleText;
  Ref<UiLabel> playCountText;
  Ref<UiLabel> mylistCountText;
  Ref<UiLabel> likeCountText;
  Ref<ThumbnailView> thumbnail;
  Ref<StarGauge> starGauge;
  Ref<SceneObject> playButton;

  CraftInfo data;
  int m_No = 0;
};

}  // namespace jp::co::vesko::physics::craft
