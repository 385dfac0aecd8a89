// What the player has chosen for the lists: their order, and a search's words and filters.
#pragma once

#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "userstage/service/craft_records.h"

namespace jp::co::vesko::physics::craft {

// It outlives scenes, and leaving the mode.
struct RankingSortManager {
  static constexpr const char* SORT[] = {"公開日時", "プレイ回数", "クリア率", "マイリスト登録数",
                                         "いいね件数"};

  static RankingSortManager& Current() { return World::State<RankingSortManager>(); }

  std::string GetSortDisplayString() const;
  SortData Sort() const;

  int CurrentSortID = 0;  // into SORT
  bool CurrentOrderAsc = false;
  std::int64_t CurrentDateTime = 0;  // when the list was begun, so that its pages fit together
  std::vector<std::string> CurrentSearchTarget;
};

// The filters of the last search.
struct RankingFilterManager {
  static RankingFilterManager& Current() { return World::State<RankingFilterManager>(); }

  void SetFilterList(const std::vector<int>& dates, const std::vector<int>& difficulties,
                     const std::vector<int>& tags, const std::vector<int>& clear_rates);

  std::vector<FilterData> FilterList;
};

// The panel of toggles. Each group is an object whose children are its toggles, and a toggle's
// value is its place there, from 1. Only a partial choice within a group narrows the search.
class RankingSearchOption : public Component {
 public:
  // The groups "targets", "dates", "difficulties", "clearRates" and "tags"; "tagToggle" (the
  // template from which the last is filled)
  static void Describe(Fields<RankingSearchOption>& fields);

  std::vector<int> GetTargetID() const;
  void SetFilterList() const;

 private:
  void Start() override;

  Ref<SceneObject> m_TargetToggles;
  Ref<SceneObject> m_DateToggles;
  Ref<SceneObject> m_DifficultyToggles;
  Ref<SceneObject> m_ClearRateToggles;
  Ref<SceneObject> m_TagToggleGroup;
  Asset<Template> m_TagTogglePrefab;
};

}  // namespace jp::co::vesko::physics::craft
