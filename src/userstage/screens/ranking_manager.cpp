/*
 * Fills the ranking page: a row of tabs, a list that grows batch by batch, the search and its
 * options. ChangeState is the way in for a tab; it stores the time and search words, lets Enter
 * reset the views, and calls RequestRows, whose answer comes to OnRows and becomes rows in AddRow.
 * m_IsLoading keeps this to one request at a time. Leaving for play saves the list in
 * SceneStraideData, and Start rebuilds it from there without asking the service. Rows taken off by
 * a change of tab are kept and used again.
 */
#include "userstage/screens/ranking_manager.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <ranges>

#include "ads/ad_utility.h"
#include "ads/spot_identifiers.h"
#include "bridges/links.h"
#include "bridges/utility_plugin.h"
#include "engine/scene/fields.h"
#include "framework/settings.h"
#include "userstage/screens/ad_layers.h"
#include "userstage/screens/craft_utility.h"
#include "userstage/screens/dialog_manager.h"
#include "userstage/screens/fade_manager.h"
#include "userstage/service/craft_data_manager.h"
#include "userstage/service/scene_straide_data.h"

namespace jp::co::vesko::physics::craft {
namespace {

using State = RankingManager::RANKING_STATE;

constexpr float SLIDE_SECONDS = 0.1f;

const char* HeaderTextOf(State state) {
  switch (state) {
    case State::PICKUP:
      return "おすすめのクラフトを表示しています";
    case State::NEW:
      return "24時間以内の新着クラフトを表示しています";
    case State::ALL:
      return "これまでのクラフトをランキング表示しています";
    case State::SEARCH:
      return "クラフトの検索をおこないます";
    case State::SEARCH_LIST:
      return "検索結果を表示しています";
    case State::FOLLOW:
      return "お気に入り作者のクラフトを表示しています";
    default:
      return "";
  }
}

// These are the states for which RequestRows has a request; a new list state has to be added in
// both places.
bool IsList(State state) {
  return state == State::PICKUP || state == State::NEW || state == State::ALL ||
         state == State::SEARCH_LIST || state == State::FOLLOW;
}

// The others leave the page's views as they were.
bool HasViews(State state) { return state != State::OLD && state != State::FAVORIT; }

// Between two spaces there is an empty word.
std::vector<std::string> SearchWords(const std::string& input) {
  // Includes the no-break space and the full-width space of Japanese keyboards. These are trimmed
  // from the ends, while the split below goes by the plain space alone.
  constexpr std::u32string_view WHITE_SPACE = U" \t\r\n\u00a0\u3000";
  std::u32string characters = DecodeUtf8(input);
  // For input of nothing but spaces the search gives npos, and npos + 1 is 0, so the whole string
  // goes and no words come out.
  characters.erase(characters.find_last_not_of(WHITE_SPACE) + 1);
  characters.erase(0, characters.find_first_not_of(WHITE_SPACE));
  const std::string trimmed = EncodeUtf8(characters);
  std::vector<std::string> words;
  for (const auto word : std::views::split(trimmed, ' '))
    words.emplace_back(word.begin(), word.end());
  return words;
}

void ShowInterstitialByChance() {
  // With a probability of 30, a roll of 30 still shows the ad and a roll of 31 does not.
  if (AdUtility::CRAFT_DETAIL_CLOSED_AD_PROBABILITY < Random::Range(0, 100)) return;
  AdUtility::ShowInterstitialAd(ad::SpotIdentifierConstants::SPOT_CRAFT_DETAIL_CLOSED_INTERSTITIAL);
}

}  // namespace

void RankingManager::Describe(Fields<RankingManager>& fields) {
  fields("state", &RankingManager::m_State);
  fields("item", &RankingManager::m_Item);
  fields("list", &RankingManager::m_RankingView);
  fields("rows", &RankingManager::m_Rows);
  fields("more", &RankingManager::m_RankingMoreButton);
  fields("connecting", &RankingManager::m_RankingConnectingItem);
  fields("emptyNote", &RankingManager::m_EmptyNote);
  fields("adBottom", &RankingManager::m_RankingAdBottomItem);
  fields("searchDescription", &RankingManager::m_SearchDescriptionView);
  fields("craftView", &RankingManager::m_CraftView);
  fields("headerText", &RankingManager::m_HeaderText);
  fields("sortText", &RankingManager::m_HeaderSortText);
  fields("sortLabel", &RankingManager::m_HeaderSortLabel);
  fields("searchInput", &RankingManager::m_SearchInputField);
  fields("searchOption", &RankingManager::m_SearchOption);
  fields("optionButton", &RankingManager::m_SearchOptionOpenButton);
  fields("optionButtonText", &RankingManager::m_SearchOptionOpenButtonText);
  fields.Message("OnPressSearch", &RankingManager::OnPressSearch);
  fields.Message("OnPressReload", &RankingManager::OnPressReload);
  fields.Message("OnPressSort", &RankingManager::OnPressSort);
  fields.Message("OnPressMore", &RankingManager::OnPressMore);
  fields.Message("OnPressSearchOption", &RankingManager::OnPressSearchOption);
  fields.Message("OnPressJumpCraft", &RankingManager::OnPressJumpCraft);
}

void RankingManager::Start() {
  const SceneStraideData& saved = SceneStraideData::Current();
  // Without a saved list this is a first visit, and the tab set in the scene is requested.
  if (!saved.PrevRankingList) return ChangeState(m_State);
  RestoreList();
  if (saved.NextMenuPage == define::MENU_PAGE::RANKING) StartRoutine(CountExpansionChance());
}

// Counts a return to this page, but not before an interstitial that is still up has gone.
Routine RankingManager::CountExpansionChance() {
  while (AdUtility::IsShowInterstitial()) co_await NextFrame();
  ++SceneStraideData::Current().ExpansionPossibleShowCnt;
}

void RankingManager::ChangeState(State state) {
  // OnRows adds its rows to whatever tab is current, so changing tabs during a request would put
  // them in the wrong list.
  if (m_IsLoading) return;
  RankingSortManager& sort = RankingSortManager::Current();
  // Taken once per list and sent with every batch, so later batches ask as of the same moment as
  // the first.
  sort.CurrentDateTime = DateTimeExtention::NowUnixTime();
  if (state == State::SEARCH_LIST) {
    std::vector<std::string> words = SearchWords(m_SearchInputField->GetText());
    // With no words there is nothing to ask for: the search tab opens and the earlier search words
    // stay stored.
    if (words.empty()) return Enter(State::SEARCH);
    // Stored before RequestRows, which reads the words from here, as does RestoreList after a
    // play.
    sort.CurrentSearchTarget = std::move(words);
    m_SearchOption->SetFilterList();
  }
  // Has to come before the request, which chooses its call by m_State and starts from the number
  // that Enter sets to 0.
  Enter(state);
  if (IsList(state)) RequestRows();
}

// Shows that tab with an empty list.
void RankingManager::Enter(State state) {
  m_State = state;
  SetSearchOptionOpen(false);
  for (const auto tab : Object().GetComponentsInChildren<RankingMenuItem>()) tab->SetCurrent(state);

  // The exchange leaves the list empty at once, while the old rows are hidden and put aside for
  // AddRow.
  for (const auto item : std::exchange(m_CraftItemList, {})) {
    item->Release();
    m_ReleasedCraftItemStack.push_back(item);
  }
  m_CurrentRankingNo = 0;
  m_RankingView->SetNormalizedPosition({0, 1});
  ShowListEnd(/*loading=*/true);
  // OLD and FAVORIT stop here, after the tabs and the list have been reset.
  if (!HasViews(state)) return;

  m_RankingView->Object().SetActive(IsList(state));
  m_SearchDescriptionView->SetActive(state == State::SEARCH);
  m_SearchOptionOpenButton->SetActive(state == State::SEARCH || state == State::SEARCH_LIST);
  m_CraftView->SetActive(state == State::CRAFT);
  m_HeaderText->SetText(HeaderTextOf(state));
  m_HeaderSortText->SetText(IsList(state) ? RankingSortManager::Current().GetSortDisplayString()
                                          : "");
  m_HeaderSortLabel->SetActive(IsList(state));
}

void RankingManager::RequestRows() {
  // Set before the service is called, so that an answer given at once would still find it and
  // clear it.
  m_IsLoading = true;
  ShowListEnd(/*loading=*/true);
  const RankingSortManager& sort = RankingSortManager::Current();
  // The count of rows so far goes along as the starting point: 0 for a new list, 30 once thirty
  // rows have been numbered.
  const webapi::ListRequest page{m_CurrentRankingNo, MAX_DOWNLOAD_ITEM_PER_ONCE, sort.Sort(),
                                 sort.CurrentDateTime};
  const CraftConnectManager::Rows on_rows{this, &RankingManager::OnRows};
  CraftConnectManager& service = *CraftConnectManager::Instance();
  switch (m_State) {
    case State::PICKUP:
      return service.GetPickup(page, on_rows);
    case State::NEW:
      return service.GetNewArrival(page, on_rows);
    case State::ALL:
      return service.GetRanking(page, on_rows);
    case State::FOLLOW:
      return service.GetFollowList(page, on_rows);
    case State::SEARCH_LIST:
      return service.GetSearch({m_SearchOption->GetTargetID(), sort.CurrentSearchTarget, page,
                                RankingFilterManager::Current().FilterList},
                               on_rows);
    default:
      // Nothing was sent, so no answer will clear the flag; left set, it would block every later
      // change of tab.
      m_IsLoading = false;
  }
}

void RankingManager::OnRows(const std::vector<CraftSummaryData>* rows) {
  m_IsLoading = false;
  if (!rows) return;
  for (const CraftSummaryData& row : *rows) {
    // Advertisements in the batch get no row and no number. The others go through
    // CraftDataManager, from which RestoreList later gets them by id.
    if (!row.IsAdvertise) AddRow(CraftDataManager::UpdateCraftDataInfo(row));
  }
  ShowListEnd(/*loading=*/false);
}

void RankingManager::AddRow(const CraftInfo& info) {
  Ref<RankingCraftItem> item;
  if (m_ReleasedCraftItemStack.empty()) {
    item = Instantiate(m_Item, {.parent = m_Rows})->GetComponent<RankingCraftItem>();
  } else {
    item = m_ReleasedCraftItemStack.back();
    m_ReleasedCraftItemStack.pop_back();
    // A row used again still has its old place among the children, so it is moved to the end,
    // whose index is the count less one.
    item->Object().SetSiblingIndex(m_Rows->ChildCount() - 1);
  }
  // Counts up first, so the first row after a reset is number 1.
  item->Create(++m_CurrentRankingNo, info);
  m_CraftItemList.push_back(item);

  // One row over the limit drops the oldest from the top. The numbers go on, so a long list may
  // begin at 31. The dropped row is destroyed, not put aside for reuse.
  if (std::ssize(m_CraftItemList) <= MAX_ITEM_PER_PAGE) return;
  m_CraftItemList.front()->Object().Destroy();
  m_CraftItemList.erase(m_CraftItemList.begin());
}

void RankingManager::ShowListEnd(bool loading) {
  m_RankingConnectingItem->SetActive(loading);
  m_EmptyNote->SetActive(!loading && m_CraftItemList.empty());
  // The service may always have more: an empty batch is asked for again.
  m_RankingMoreButton->SetActive(!loading);
  // New rows are added at the end, so the ad has to be moved behind its siblings again after each
  // batch.
  m_RankingAdBottomItem->SetSiblingIndex(m_RankingAdBottomItem->Parent()->ChildCount() - 1);
}

void RankingManager::OnPressMore() {
  // A second press during a request would ask for the same rows twice.
  if (!m_IsLoading && IsList(m_State)) RequestRows();
}

void RankingManager::OnPressSort() {
  const auto on_answer = [this](bool changed) {
    // Entering the same tab again empties the list and requests it from the start in the new
    // order.
    if (changed) ChangeState(m_State);
  };
  DialogManager::StartDialogSort({this, on_answer});
}

void RankingManager::OnPressJumpCraft() {
  // The app's own link is used when it is installed, and the web page from the settings otherwise.
  const bool installed = UtilityPlugin::IsInstallApplication("zindocraft");
  Links::Open(installed ? "zindocraft://" : Settings::Current().craft_page_url);
}

void RankingManager::OnPressPlay(const CraftInfo& info) {
  // The craft is captured by value, because the row that was pressed may be released before the
  // fetch ends.
  const auto play = [this, info] {
    SceneStraideData::Current().NextMenuPage = define::MENU_PAGE::RANKING;
    SceneStraideData::Current().IsShowingDetailDialog = false;
    info->LoadDetailData({});
    FadeManager::FadeToScene(CraftUtility::PHYSICS_SCENE);
    // There is still time for this after FadeToScene, which loads the scene only when the fade-out
    // animation has ended.
    KeepListForPlay();
  };
  CraftUtility::FetchForPlay(info, {this, play});
}

void RankingManager::KeepListForPlay() const {
  SceneStraideData::Current().NextMenuPage = define::MENU_PAGE::RANKING;
  SaveList();
}

void RankingManager::SaveList() const {
  SceneStraideData& saved = SceneStraideData::Current();
  // Replaces any earlier list. Even an empty one then counts as saved, so Start restores it and
  // does not request.
  saved.PrevRankingList.emplace();
  // Ids are enough, since the rows are made again from the data that CraftDataManager holds.
  for (const auto item : m_CraftItemList) saved.PrevRankingList->push_back(item->CraftID());
  saved.PrevRankingState = static_cast<int>(m_State);
  saved.PrevCurrentRankingNo = m_CurrentRankingNo;
  saved.PrevRrankingScrollbarValue = m_RankingView->NormalizedPosition().y;
  saved.PrevRankingAdList.emplace();  // the page's own rows are never ads
}

void RankingManager::RestoreList() {
  const SceneStraideData& saved = SceneStraideData::Current();
  // Enter rather than ChangeState, which would send a request and replace the stored time.
  Enter(static_cast<State>(saved.PrevRankingState));
  if (m_State == State::SEARCH_LIST) {
    const auto& words = RankingSortManager::Current().CurrentSearchTarget;
    // Puts the words back in the field, because ChangeState reads them from there when the list is
    // sorted anew.
    m_SearchInputField->SetText(fmt::format("{}", fmt::join(words, " ")));
  }
  // Numbering resumes where the kept rows began: with 130 counted and 100 kept it starts from 30,
  // and the first row is 31.
  m_CurrentRankingNo = saved.PrevCurrentRankingNo - std::ssize(*saved.PrevRankingList);
  for (const int craft_id : *saved.PrevRankingList) {
    // A craft that is no longer held is left out, and the rows after it move up by one number.
    if (const CraftInfo info = CraftDataManager::GetCraftDataInfo(craft_id, false)) {
      info->GetThumbnail();
      AddRow(info);
    }
  }
  // Set again because left-out crafts would make the count too low, and the next batch would start
  // too early.
  m_CurrentRankingNo = saved.PrevCurrentRankingNo;
  ShowListEnd(/*loading=*/false);
  // Comes last, since Enter scrolled to the top and the position is a share of a list that had no
  // rows then.
  m_RankingView->SetNormalizedPosition({0, saved.PrevRrankingScrollbarValue});
}

void RankingManager::SetSearchOptionOpen(bool open) {
  m_IsSearchOptionOpen = open;
  m_SearchOptionOpenButtonText->SetText(open ? "▲検索オプション" : "▼検索オプション");
  // A slide still under way is stopped, or two routines would pull the panel in opposite
  // directions. The new one starts from wherever the panel is.
  m_Slide.Stop();
  m_Slide = StartRoutine(SlideSearchOption(open));
}

Routine RankingManager::SlideSearchOption(bool open) {
  const Ref<SceneObject> panel = m_SearchOption->Object();
  const Ref<UiGroup> group = panel->GetComponent<UiGroup>();
  // The panel takes touches from the start of opening, but when closing it keeps them until it is
  // shut.
  if (open) group->SetBlocks(true);
  const Vec3 start = panel->LocalPosition();
  // Open is y 0, and closed is the panel's own height away from it.
  const float target = open ? 0 : panel->GetComponent<UiRect>()->FullSize().y;
  // With frames of 0.04 s the panel stands at 0.4 and 0.8 of the way, and 0.12 ends the loop. A
  // frame of 0.1 s or more skips it altogether.
  for (float elapsed = Time::DELTA; elapsed < SLIDE_SECONDS; elapsed += Time::DELTA) {
    panel->SetLocalPosition({start.x, std::lerp(start.y, target, elapsed / SLIDE_SECONDS), 0});
    co_await NextFrame();
  }
  // The loop stops short of the whole way, so the end position is set outright.
  panel->SetLocalPosition({start.x, target, 0});
  group->SetBlocks(open);
}

void RankingMenuItem::Describe(Fields<RankingMenuItem>& fields) {
  fields("state", &RankingMenuItem::state);
  fields("current", &RankingMenuItem::currentImage);
}

void RankingMenuItem::OnCreate() {
  GetComponent<UiButton>()->OnClick.Add({this, &RankingMenuItem::OnPress});
}

void RankingMenuItem::SetCurrent(State current_state) {
  // Search results have no tab of their own, so the search tab stays lit for them.
  const bool is_current =
      state == (current_state == State::SEARCH_LIST ? State::SEARCH : current_state);
  currentImage->SetActive(is_current);
  // The current tab cannot be pressed. During search results that is the search tab.
  GetComponent<UiButton>()->SetInteractable(!is_current);
  GetComponent<UiButton>()->SetPlain(is_current);
}

void RankingMenuItem::OnPress() {
  MainMenuListAdLayer::Instance()->ShowInterstitialAd();
  Object().GetComponentInParent<RankingManager>()->ChangeState(state);
}

void RankingCraftItem::Describe(Fields<RankingCraftItem>& fields) {
  fields("no", &RankingCraftItem::noText);
  fields("date", &RankingCraftItem::dateText);
  fields("tag", &RankingCraftItem::itemTagText);
  fields("title", &RankingCraftItem::titleText);
  fields("playCount", &RankingCraftItem::playCountText);
  fields("mylistCount", &RankingCraftItem::mylistCountText);
  fields("likeCount", &RankingCraftItem::likeCountText);
  fields("thumbnail", &RankingCraftItem::thumbnail);
  fields("stars", &RankingCraftItem::starGauge);
  fields("play", &RankingCraftItem::playButton);
  fields.Message("OnPressPlay", &RankingCraftItem::OnPressPlay);
  fields.Message("OnPressDetail", &RankingCraftItem::OnPressDetail);
}

void RankingCraftItem::Create(int no, CraftInfo info) {
  data = std::move(info);
  m_No = no;
  // A row taken from the released ones was hidden by Release.
  Object().SetActive(true);
  Object().SetName(fmt::format("Stage{}", data->CraftID));
  playButton->SetName(fmt::format("Play{}", data->CraftID));
  Show();
}

void RankingCraftItem::Show() {
  const int no = m_No;
  const std::tm date = DateTimeExtention::UnixTimeToDateTime(data->CreatedAt);
  noText->SetText(std::to_string(no));
  // Gives 03/05(X) 14:30, with the Japanese name of the weekday for X.
  dateText->SetText(
      fmt::format("{0:%m/%d}({1}) {0:%H:%M}", date, DateTimeExtention::GetDayOfWeekJP(date)));
  itemTagText->SetText(data->GetTagName());
  titleText->SetText(data->CraftTitle());
  playCountText->SetText(fmt::format("{} ({}%)", FormatNumber(data->PlayedCount),
                                     FormatNumber(data->GetClearRate(), 2)));
  mylistCountText->SetText(FormatNumber(data->MylistCount));
  likeCountText->SetText(FormatNumber(data->ThumbsupCount));
  starGauge->SetLevel(data->StarAggregated);
  thumbnail->Show(data);
}

void RankingCraftItem::Release() {
  // Lets go of the craft, and tells a detail dialog still open for this row that there is nothing
  // to redraw.
  data = nullptr;
  thumbnail->Show(nullptr);
  Object().SetActive(false);
}

void RankingCraftItem::OnPressPlay() {
  Object().GetComponentInParent<RankingManager>()->OnPressPlay(data);
}

void RankingCraftItem::OnPressDetail() {
  SceneStraideData::Current().SelectCraftDataInfo = data;
  // What the detail does to the counts shows on the row too.
  const Action<> on_close{this, [this] {
                            // The list may have been emptied while the dialog was open, which
                            // leaves this row without data.
                            if (data) Show();
                            ShowInterstitialByChance();
                          }};
  // Looked up now and captured, then tested again when the dialog starts a play, as the page may
  // be gone by then.
  const Ref<RankingManager> list = Object().GetComponentInParent<RankingManager>();
  const Action<> before_play{this, [list] {
                               if (list) list->KeepListForPlay();
                             }};
  // Playing from the dialog does not pass through OnPressPlay, so before_play is what saves the
  // list on that way out.
  DialogManager::StartDialogCraftDataDetail(0, /*from_physics_scene=*/false, on_close, before_play);
}

}  // namespace jp::co::vesko::physics::craft
