/*
 * Shows the player's my list as slots on a column of pages, with an edit mode for deleting. The
 * first showing builds the slots; every showing then draws what CraftDataManager holds and starts
 * a chain of requests, from GetMyList through OnMylist to GetDetail and OnDetails, which redraws
 * the slots. Update turns the free scroll position into a page, lights its dot and glides the
 * column into place. A slot looks up its craft by its own index, and pressing it either opens the
 * detail dialog or leaves for play through MainMenuManager.
 */
#include "userstage/screens/menu_page_mylist.h"

#include <fmt/format.h>

#include "engine/scene/fields.h"
#include "progress/icloud.h"
#include "userstage/screens/craft_utility.h"
#include "userstage/screens/dialog_manager.h"
#include "userstage/service/craft_data_manager.h"

namespace jp::co::vesko::physics::craft {
namespace {

using STATE = MenuPageMylist::STATE;

// In the scroll view's normalised units, in which 1 is the top.
constexpr float PAGE_BREAK_POINT = 1.0f / (MenuPageMylist::MAX_PAGE_NUM - 1);
// Serves both as the movement per frame that counts as standing still and as the distance at which
// a glide ends.
constexpr float AT_REST = 0.001f;
constexpr float GLIDE_SHARE = 0.25f;  // of the way left, in each frame

// Five pages lie 0.25 apart, so pages 0 to 4 sit at 1, 0.75, 0.5, 0.25 and 0.
float PositionOf(int page) { return 1 - PAGE_BREAK_POINT * page; }

// Position 0.6 gives 0.4 / 0.25 = 1.6, which rounds to page 2. The clamp keeps a column pulled
// past its end, at 1.1 for instance, on page 0.
int PageAt(float position) { return std::lround((1 - Clamp01(position)) / PAGE_BREAK_POINT); }

}  // namespace

void PageIndexMarker::Describe(Fields<PageIndexMarker>& fields) {
  fields("point", &PageIndexMarker::m_Point);
}

void PagePoint::Init(int index, Action<int> go_to_page) {
  m_Index = index;
  m_Image = Object().FindChild("Icon")->GetComponent<UiImage>();
  m_PageSelect = std::move(go_to_page);
  GetComponent<UiButton>()->OnClick.Add({this, &PagePoint::PushPoint});
}

void PagePoint::ChangeColor(int index) {
  const float shade = index == m_Index ? 1 : 0.5f;
  m_Image->SetColor({shade, shade, shade, 1});
}

void PageIndexMarker::Init(int page_count, Action<int> go_to_page) {
  for (int page = 0; page < page_count; ++page) {
    const auto point = Instantiate(m_Point, {.parent = Object()});
    point->SetName(fmt::format("Page{}", page));
    m_MarkerList.push_back(point->GetOrAddComponent<PagePoint>());
    // The action is copied, not moved, because the dots after this one need it too.
    m_MarkerList.back()->Init(page, go_to_page);
  }
  SetPagePoint(0);
}

void PageIndexMarker::SetPagePoint(int index) {
  if (index < 0 || index >= std::ssize(m_MarkerList)) return;
  for (const auto point : m_MarkerList) point->ChangeColor(index);
}

void MenuPageMylist::Describe(Fields<MenuPageMylist>& fields) {
  fields.Base<MenuPageBase>();
  fields("scrollView", &MenuPageMylist::m_ScrollView);
  fields("marker", &MenuPageMylist::m_Marker);
  fields("page", &MenuPageMylist::m_Page);
  fields("slot", &MenuPageMylist::m_Slot);
  fields("stateText", &MenuPageMylist::m_StateText);
  fields("stateNames", &MenuPageMylist::m_StateNames);
  fields("editBefore", &MenuPageMylist::m_EditBeforeObjects);
  fields("editAfter", &MenuPageMylist::m_EditAfterObjects);
  fields("emptyNote", &MenuPageMylist::m_EmptyNote);
  fields.Message("OnPressState", &MenuPageMylist::OnPressState);
  fields.Message("OnPressReload", &MenuPageMylist::OnPressReload);
  fields.Message("OnPressEdit", &MenuPageMylist::OnPressEdit);
  fields.Message("OnPressEditCancel", &MenuPageMylist::OnPressEditCancel);
  fields.Message("OnPressEditApply", &MenuPageMylist::OnPressEditApply);
}

void MenuPageMylist::SetViewPage(bool shown) {
  MenuPageBase::SetViewPage(shown);
  if (!shown) return;
  // The slots are made once and kept; making them again would double the list and the dots.
  if (m_SlotList.empty()) SetPage();
  SetEditing(false);
  // Draws the data at hand first, so the page is filled while the service is still answering.
  UpdateSlot();
  CraftConnectManager::Instance()->GetMyList({this, &MenuPageMylist::OnMylist});
}

void MenuPageMylist::SetScrollActive(bool active) {
  // A swipe can begin before the page was first shown, when there are no slots and no page to hold
  // on to.
  if (m_SlotList.empty()) return;
  m_ScrollView->SetEnabled(active);
  // Puts the column exactly on its current page, so a swipe sideways does not leave it between
  // two.
  ScrollTo(PositionOf(m_PageIndex));
}

// Whenever the column comes to rest, it glides on to the nearest page.
void MenuPageMylist::Update() {
  if (!m_ScrollView->IsRunning()) return;
  const float position = m_ScrollView->NormalizedPosition().y;
  // The exchange stores this frame's position while comparing it with the last one, so it has to
  // run on every frame that gets this far.
  const bool is_still = std::abs(position - std::exchange(m_PrevScrollValue, position)) < AT_REST;
  m_PageIndex = PageAt(position);
  m_Marker->SetPagePoint(m_PageIndex);

  // A finger on the column overrules a glide, including one started by a dot.
  if (m_ScrollView->IsDragging()) return m_TargetPage.reset();
  // The distance test keeps a column that already rests on its page from starting a new glide in
  // every frame.
  if (!m_TargetPage && is_still && std::abs(position - PositionOf(m_PageIndex)) > AT_REST / 10) {
    m_TargetPage = m_PageIndex;
  }
  if (!m_TargetPage) return;
  const float target = PositionOf(*m_TargetPage);
  // From 1 towards 0.75 the first frame goes to 0.9375 and the next to about 0.891, slowing as it
  // nears.
  const float next = position + (target - position) * GLIDE_SHARE;
  // Steps of a quarter would never quite arrive, so the last 0.001 is jumped and the column lands
  // on the target itself.
  if (std::abs(target - next) <= AT_REST) m_TargetPage.reset();
  ScrollTo(m_TargetPage ? next : target);
}

void MenuPageMylist::SetPage() {
  for (int page_index = 0; page_index < MAX_PAGE_NUM; ++page_index) {
    const auto page = Instantiate(m_Page, {.parent = m_ScrollView->Content()->Object()});
    for (int place = 0; place < PAGE_ICON_NUM; ++place) {
      const auto slot = Instantiate(m_Slot, {.parent = page})->GetComponent<MylistSlot>();
      // Slots are numbered through the pages: place 3 on page 2 is slot 43.
      slot->InitSlot(page_index * PAGE_ICON_NUM + place);
      m_SlotList.push_back(slot);
    }
  }
  m_Marker->Init(MAX_PAGE_NUM, {this, &MenuPageMylist::GotoPage});
  // Opens at the page of the slot last played from: slot 47 is on page 2.
  m_PageIndex = SceneStraideData::Current().SelectSaveSlotID / PAGE_ICON_NUM;
  ScrollTo(PositionOf(m_PageIndex));
}

void MenuPageMylist::UpdateSlot() {
  for (const auto slot : m_SlotList) slot->UpdateSlot(m_State);
  m_StateText->SetText(m_StateNames.at(static_cast<int>(m_State)).Text());
  m_EmptyNote->SetActive(CraftDataManager::CountMylist() == 0);
}

void MenuPageMylist::SetEditing(bool editing) {
  for (const auto slot : m_SlotList) slot->SetDeleteCheckEnable(editing);
  m_EditBeforeObjects->SetActive(!editing);
  m_EditAfterObjects->SetActive(editing);
}

void MenuPageMylist::OnMylist(const CraftConnectManager::ServiceMylist* on_service) {
  // Null means there is no list to merge, so the slots keep what they show.
  if (!on_service) return;
  CraftDataManager::MylistDataSync(*on_service);
  OnPressReload();
}

void MenuPageMylist::OnDetails(const std::vector<CraftDetailData>* details) {
  if (!details) return;
  for (const CraftDetailData& detail : *details) CraftDataManager::UpdateCraftDataInfo(detail);
  CraftDataManager::SaveMylist();
  UpdateSlot();
}

void MenuPageMylist::OnPressState() {
  // MAX is not a state but the count, so after LARGE_THUMBNAIL, 4, comes 5 % 5 = 0, DIFFICULTY.
  m_State = static_cast<STATE>((static_cast<int>(m_State) + 1) % static_cast<int>(STATE::MAX));
  UpdateSlot();
}

void MenuPageMylist::OnPressReload() {
  CraftConnectManager::Instance()->GetDetail(CraftDataManager::GetMylistIDList(),
                                             {this, &MenuPageMylist::OnDetails});
}

void MenuPageMylist::OnPressEdit() {
  if (CraftDataManager::CountMylist() > 0) SetEditing(true);
}

void MenuPageMylist::OnPressEditApply() {
  std::vector<CraftInfo> checked;
  std::vector<int> craft_ids;
  for (const auto slot : m_SlotList) {
    if (!slot->IsDeleteCheck()) continue;
    checked.push_back(slot->Info());
    // Info() is not null here, since IsDeleteCheck is false for an empty slot.
    craft_ids.push_back(slot->Info()->CraftID);
  }
  if (checked.empty()) return;
  CraftDataManager::SetDeleteList(std::move(checked));
  // The ids are captured by copy because the local list is gone by the time the dialog answers.
  const auto on_answer = [this, craft_ids](bool confirmed) {
    if (confirmed) Delete(craft_ids);
  };
  DialogManager::StartDialogDeleteCheck({this, on_answer});
}

void MenuPageMylist::Delete(const std::vector<int>& craft_ids) {
  const auto on_answer = [this](bool success) {
    // A failed request leaves the local list, the edit mode and the checks alone, so the player
    // can apply again.
    if (!success) return;
    // Works on the list that OnPressEditApply handed over before the dialog opened.
    CraftDataManager::ApplyDeleteList();
    iCloudDataManager::iCloudDataUpload();
    SetEditing(false);
    UpdateSlot();
  };
  CraftConnectManager::Instance()->DeleteMylist(craft_ids, {this, on_answer});
}

void MylistSlot::View::Describe(Fields<View>& fields) {
  fields("content", &View::content);
  fields("index", &View::index);
  fields("star", &View::star);
  fields("thumbnail", &View::thumbnail);
}

void MylistSlot::Describe(Fields<MylistSlot>& fields) {
  fields("default", &MylistSlot::m_Default);
  fields("large", &MylistSlot::m_Large);
  fields("value", &MylistSlot::m_ValueText);
  fields("cleared", &MylistSlot::m_ClearedImage);
  fields("deleteCheck", &MylistSlot::m_DeleteCheckToggle);
  fields("colors", &MylistSlot::m_BackgroundColors);
  fields("noneColor", &MylistSlot::m_NoneBackgroundColor);
  fields.Message("PushButtonGotoMain", &MylistSlot::PushButtonGotoMain);
}

void MylistSlot::InitSlot(int index) {
  m_SlotID = index;
  // Counted from 1 for people: slot 0 is named Slot_1 and reads "001".
  Object().SetName(fmt::format("Slot_{}", index + 1));
  for (const View& view : {m_Default, m_Large})
    view.index->SetText(fmt::format("{:03}", index + 1));
}

void MylistSlot::UpdateSlot(STATE state) {
  m_State = state;
  m_Info = CraftDataManager::GetMylist(m_SlotID);
  GetComponent<UiButton>()->SetInteractable(m_Info != nullptr);
  // The colours repeat: with three of them, slot 7 gets colour 7 % 3 = 1. There must be at least
  // one for a filled slot.
  GetComponent<UiImage>()->SetColor(
      m_Info ? m_BackgroundColors[m_SlotID % m_BackgroundColors.size()] : m_NoneBackgroundColor);
  m_ClearedImage->SetActive(m_Info && m_Info->ClearFlag);

  // An empty slot keeps the default view even in the thumbnail state.
  const bool large = m_Info && state == STATE::LARGE_THUMBNAIL;
  m_Default.content->SetActive(!large);
  m_Large.content->SetActive(large);
  const View& view = large ? m_Large : m_Default;
  view.thumbnail->Object().SetActive(m_Info != nullptr);
  view.thumbnail->Show(m_Info);
  view.star->Object().SetActive(large || (m_Info && state == STATE::DIFFICULTY));
  if (m_Info) view.star->SetLevel(m_Info->StarAggregated);
  // ValueText reads m_Info without a check, so an empty slot must not reach it.
  m_ValueText->SetText(m_Info ? ValueText() : "");
}

std::string MylistSlot::ValueText() const {
  switch (m_State) {
    case STATE::DOWNLOAD_COUNT:  // the service counts plays, not downloads
      return FormatNumber(m_Info->PlayedCount);
    case STATE::MYLIST_COUNT:
      return FormatNumber(m_Info->MylistCount);
    case STATE::CLEAR_RATE:
      return FormatNumber(m_Info->GetClearRate(), 2) + "%";
    default:
      return "";
  }
}

void MylistSlot::SetDeleteCheckEnable(bool enable) {
  // Going in or out of the edit mode drops the check, so an old choice cannot slip into a later
  // delete.
  m_DeleteCheckToggle->SetOn(false);
  m_DeleteCheckToggle->Object().SetActive(enable && m_Info);
}

void MylistSlot::PushButtonGotoMain() {
  SceneStraideData& hand_off = SceneStraideData::Current();
  hand_off.SelectCraftDataInfo = m_Info;
  // A craft that is not published goes to the detail dialog instead of play.
  if (m_Info->ReleaseStateCurrent() != CraftDataInfo::PUBLISHED) {
    return DialogManager::StartDialogCraftDataDetail(0, /*from_physics_scene=*/false);
  }
  // SetPage reads this after the return, to open on the same page.
  hand_off.SelectSaveSlotID = m_SlotID;
  hand_off.IsShowingDetailDialog = false;
  const Ref<MainMenuManager> menu = Object().GetComponentInParent<MainMenuManager>();
  CraftUtility::FetchForPlay(m_Info, {menu.Get(), &MainMenuManager::LeaveForPlay},
                             {this, [this] { UpdateSlot(m_State); }});
}

}  // namespace jp::co::vesko::physics::craft
