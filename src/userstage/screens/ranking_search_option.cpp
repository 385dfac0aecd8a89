/*
 * Turns the toggle panel and the chosen order into numbered values for sorting, filters and search
 * targets. Start fills the tag group; after that SetFilterList reads the date, difficulty, tag and
 * clear rate groups and replaces the shared filter list, while GetTargetID only returns its
 * result. Sort fields and toggles count from 1, so indices from 0 are shifted on their way out.
 */
#include "userstage/screens/ranking_search_option.h"

#include <numeric>

#include "engine/scene/fields.h"
#include "engine/ui/graphic.h"
#include "userstage/service/category_tag_manager.h"

namespace jp::co::vesko::physics::craft {
namespace {

// Empty when all are on, as when none is.
std::vector<int> PartialChoice(const SceneObject& group) {
  std::vector<int> chosen;
  for (const auto toggle : group.Children()) {
    if (toggle->GetComponent<UiToggle>()->IsOn()) chosen.push_back(toggle->SiblingIndex() + 1);
  }
  if (std::ssize(chosen) == group.ChildCount()) chosen.clear();
  return chosen;
}

}  // namespace

// CurrentSortID indexes SORT unchecked, so it must stay within 0 to 4. With 2 and descending order
// the text is "クリア率降順".
std::string RankingSortManager::GetSortDisplayString() const {
  return std::string(SORT[CurrentSortID]) + (CurrentOrderAsc ? "昇順" : "降順");
}

SortData RankingSortManager::Sort() const {
  return {CurrentSortID + 1, CurrentOrderAsc ? SortData::ASCENDING : SortData::DESCENDING};
}

void RankingFilterManager::SetFilterList(const std::vector<int>& dates,
                                         const std::vector<int>& difficulties,
                                         const std::vector<int>& tags,
                                         const std::vector<int>& clear_rates) {
  // These numbers do not follow the parameters' order: a tag is target 2 and a difficulty target
  // 3. Dates {2} and tags {5} become {1, 2} and {2, 5}.
  enum Target { DATE = 1, TAG, DIFFICULTY, CLEAR_RATE };
  FilterList.clear();
  for (const int value : dates) FilterList.push_back({DATE, value});
  for (const int value : difficulties) FilterList.push_back({DIFFICULTY, value});
  for (const int value : tags) FilterList.push_back({TAG, value});
  for (const int value : clear_rates) FilterList.push_back({CLEAR_RATE, value});
}

void RankingSearchOption::Describe(Fields<RankingSearchOption>& fields) {
  fields("targets", &RankingSearchOption::m_TargetToggles);
  fields("dates", &RankingSearchOption::m_DateToggles);
  fields("difficulties", &RankingSearchOption::m_DifficultyToggles);
  fields("clearRates", &RankingSearchOption::m_ClearRateToggles);
  fields("tags", &RankingSearchOption::m_TagToggleGroup);
  fields("tagToggle", &RankingSearchOption::m_TagTogglePrefab);
}

// The toggles must stand in the order of the tag list, with no others before them, because
// SetFilterList gets from a toggle's place back to its tag.
void RankingSearchOption::Start() {
  for (const CategoryTagData& tag : CategoryTagManager::GetCategoryTagList()) {
    const auto toggle = Instantiate(m_TagTogglePrefab, {.parent = m_TagToggleGroup});
    toggle->SetName("Tag" + std::to_string(tag.TagID));
    toggle->FindChild("Label")->GetComponent<UiLabel>()->SetText(tag.TagName);
  }
}

std::vector<int> RankingSearchOption::GetTargetID() const {
  std::vector<int> targets = PartialChoice(*m_TargetToggles);
  // Here an empty choice is spelled out: with three toggles, all on and all off both give {1, 2,
  // 3}.
  if (targets.empty()) {
    targets.resize(m_TargetToggles->ChildCount());
    std::iota(targets.begin(), targets.end(), 1);
  }
  return targets;
}

void RankingSearchOption::SetFilterList() const {
  std::vector<int> tags = PartialChoice(*m_TagToggleGroup);
  // A tag's value is its TagID, not its toggle's place: the third toggle arrives as 3 and is
  // looked up with index 2.
  for (int& tag : tags) tag = CategoryTagManager::GetCategoryTagID(tag - 1);
  RankingFilterManager::Current().SetFilterList(PartialChoice(*m_DateToggles),
                                                PartialChoice(*m_DifficultyToggles), tags,
                                                PartialChoice(*m_ClearRateToggles));
}

}  // namespace jp::co::vesko::physics::craft
