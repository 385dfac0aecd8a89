/*
 * Drives the endless pager: a state machine turns pointer input into a coast, a snap or a steered
 * trip, while a ring of items is rebound to the slots near the view. Pointer handlers set the
 * state, and LateUpdate moves the content, then the labels, then the state, then the backdrop. A
 * trip starts in AimAt and ends in Arrive, which publishes the page and calls
 * OnScrollStopCallback. Both classes meet in the content's y and in DiffScrollIndex, which must be
 * set before the ring is built. SetSmooth must have given a positive speed before a snap, or the
 * content would not close in.
 */
#include "screens/question_pager.h"

#include "engine/scene/fields.h"
#include "framework/debug.h"
#include "framework/utility_manager_script.h"
#include "progress/game_data.h"
#include "progress/system_assets.h"
#include "resources/game_asset.h"
#include "screens/question_manage_item_script.h"
#include "screens/question_select_backdrop.h"

namespace {

using ScrollState = QuestionCustomScrollRect::ScrollState;

constexpr float PAGE_HEIGHT = QuestionCustomScrollRect::PAGE_HEIGHT;
constexpr float SNAP_BELOW_SPEED = 100;  // pixels a second
constexpr float TARGET_SCROLL_SPEED = 5;
constexpr float ARRIVAL_DISTANCE = 5;
constexpr float MOST_WHEEL_STEPS = 3;  // that add up to one flick

// How far the content may be above the ring's first item before that moves to the end, and how near
// before the last moves to the front.
constexpr float RING_FAR = 2 * PAGE_HEIGHT;
// The gap between the limits keeps an item from flipping back and forth: a move at 1280 leaves
// 640, well above 80.
constexpr float RING_NEAR = 80;

void SetLocalY(SceneObject& object, float y) {
  object.SetLocalPosition({object.LocalPosition().x, y});
}

}  // namespace

void QuestionCustomScrollRect::Describe(Fields<QuestionCustomScrollRect>& fields) {
  fields.Base<UiScrollView>();
  fields("ring", &QuestionCustomScrollRect::m_ScrollScript);
  fields("labels", &QuestionCustomScrollRect::m_LabelScrollScript);
  fields("background", &QuestionCustomScrollRect::m_BGCS);
  fields("wheelSpeed", &QuestionCustomScrollRect::m_WheelSpeed);
}

void QuestionCustomScrollRect::SetSmooth(float speed) {
  Smooth = speed;
  SetState(ScrollState::IDLE);
}

void QuestionCustomScrollRect::StartTargetScroll(int target_page, int slots) {
  m_LabelScrollScript->InitializeLabelScrollParam();
  // `slots` is signed: from slot 4, -2 aims at slot 2. The labels' start is captured first, before
  // the content moves.
  if (slots != 0) AimAt(GetScrollIndex() + slots, target_page, ScrollState::TARGET_SCROLL);
}

float QuestionCustomScrollRect::ScrollPosition() const {
  // At y 738 this gives (738 - 98) / 640 = 1, and at 418 it gives 0.5.
  return (Content()->Object().LocalPosition().y - DEFAULT_VIEW_POS_Y) / PAGE_HEIGHT;
}

int QuestionCustomScrollRect::GetScrollIndex() const {
  return static_cast<int>(std::lround(ScrollPosition()));
}

int QuestionCustomScrollRect::PageOfSlot(int slot) const {
  // Slots may be negative or run past the last page: with 12 pages and slot 0 on page 10, slot 3
  // is page 1.
  return UtilityManagerScript::WrapAround(DiffScrollIndex + slot, 0, GameData::PageCount());
}

const StageInformation& QuestionCustomScrollRect::StageOfSlot(int slot) const {
  return *GameData::Composition()->stageList.at(PageOfSlot(slot)).stage;
}

bool QuestionCustomScrollRect::IsSteering() const {
  return m_ScrollState == ScrollState::SMOOTH || m_ScrollState == ScrollState::TARGET_SCROLL;
}

bool QuestionCustomScrollRect::TakesPointer() const {
  return !GameData::State().IsScrollLock && !IsSteering();
}

void QuestionCustomScrollRect::OnPotentialDrag(const PointerEvent& event) {
  // A press during a coast leaves the state alone, so the snap still follows unless a drag begins.
  if (!TakesPointer() || m_ScrollState != ScrollState::IDLE) return;
  SetState(ScrollState::INITIAL_DRAG);
  UiScrollView::OnPotentialDrag(event);
}

void QuestionCustomScrollRect::OnBeginDrag(const PointerEvent& event) {
  if (!TakesPointer()) return;
  SetState(ScrollState::BEGIN_DRAG);
  m_LabelScrollScript->InitializeLabelScrollParam();  // before the first step moves anything
  UiScrollView::OnBeginDrag(event);
}

void QuestionCustomScrollRect::OnDrag(const PointerEvent& event) {
  if (TakesPointer()) UiScrollView::OnDrag(event);
}

void QuestionCustomScrollRect::OnEndDrag(const PointerEvent& event) {
  if (!IsDragging()) return;
  UiScrollView::OnEndDrag(event);
  // The base class hears of the release even if steering took over in mid-drag, but the steering
  // then keeps its state.
  if (!IsSteering()) SetState(ScrollState::END_DRAG);
}

// A step is a short flick, so it coasts and snaps like any other.
void QuestionCustomScrollRect::OnWheel(const PointerEvent& event) {
  if (!TakesPointer() || IsDragging()) return;
  const float limit = MOST_WHEEL_STEPS * m_WheelSpeed;
  // Steps add up to a limit: at a wheel speed of 500, a velocity of 1400 and a delta of -1 give
  // 1900, cut to 1500.
  SetVelocity({0, std::clamp(Velocity().y - event.delta.y * m_WheelSpeed, -limit, limit)});
  m_LabelScrollScript->InitializeLabelScrollParam();
  SetState(ScrollState::END_DRAG);
}

void QuestionCustomScrollRect::OnDisable() {
  UiScrollView::OnDisable();
  // Also releases the input lock of an unfinished trip, which no LateUpdate would end any more.
  SetState(ScrollState::IDLE);
}

void QuestionCustomScrollRect::LateUpdate() {
  // The lock on the input must not outlast the way to the target, whatever happens on it.
  if (!GameData::State().IsScrollLock || IsSteering()) {
    UiScrollView::LateUpdate();
    m_LabelScrollScript->Execute(m_ScrollState);  // in the state before this frame's change
    Advance();
  }
  // Runs even while scrolling is locked, so a picture that finishes loading meanwhile still
  // appears.
  m_BGCS->Execute();
}

void QuestionCustomScrollRect::Advance() {
  switch (m_ScrollState) {
    case ScrollState::IDLE:
    case ScrollState::INITIAL_DRAG:
    case ScrollState::DRAG:
      break;
    case ScrollState::BEGIN_DRAG:
      SetState(ScrollState::DRAG);
      break;
    case ScrollState::END_DRAG:
      SetState(ScrollState::TARGET_SELECT);
      break;
    case ScrollState::TARGET_SELECT:
      // Waits for the coast to slow down, then takes the nearest slot: position 2.4 snaps back to
      // 2, and 2.6 goes on to 3.
      if (std::abs(Velocity().y) <= SNAP_BELOW_SPEED) {
        AimAt(GetScrollIndex(), PageOfSlot(GetScrollIndex()), ScrollState::SMOOTH);
      }
      break;
    case ScrollState::SMOOTH:
      Approach(Smooth);
      break;
    case ScrollState::TARGET_SCROLL:
      Approach(TARGET_SCROLL_SPEED);
      break;
  }
}

// State changes go through here, so that the input lock is held exactly while the pager steers
// itself.
void QuestionCustomScrollRect::SetState(ScrollState state) {
  m_ScrollState = state;
  if (!IsSteering()) {
    m_SteeringLock.reset();
  } else if (!m_SteeringLock) {
    m_SteeringLock.emplace();
  }
}

void QuestionCustomScrollRect::AimAt(int slot, int page, ScrollState state) {
  m_TargetSlot = slot;
  m_TargetPage = page;
  m_ScrollScript->SetCenterSlot(slot);
  // Leftover speed would let the scroll view move the content as well as Approach.
  SetVelocity({});
  SetState(state);
}

void QuestionCustomScrollRect::Approach(float speed) {
  SceneObject& content = Content()->Object();
  const float target = ScrollRectY(m_TargetSlot);
  // Covers a share of what is left: at speed 5 and a step of 0.02 s that is a tenth, so 640
  // becomes 576. The clamp prevents overshooting, and the last few pixels are jumped because the
  // share alone would never quite arrive.
  const float y = Lerp(content.LocalPosition().y, target, Clamp01(speed * Time::DELTA));
  const bool has_arrived = std::abs(target - y) <= ARRIVAL_DISTANCE;
  SetLocalY(content, has_arrived ? target : y);
  if (has_arrived) Arrive();
}

void QuestionCustomScrollRect::Arrive() {
  GameData::Store& store = GameData::State();
  if (m_ScrollState == ScrollState::TARGET_SCROLL) Debug::Log(" *** Reset");
  // Written before the callback, since the page items compare themselves with it to find the
  // centred one.
  store.PlayStageIndex = m_TargetPage;
  OnScrollStopCallback();
  if (m_ScrollState == ScrollState::TARGET_SCROLL) {
    store.NewQuestionAppear =
        store.NewAppearPageList.empty() ? GameData::NOTICE_NONE : GameData::NOTICE_NEW_PAGE;
  }
  // Remembered here because SetState overwrites it.
  const bool was_snapping = m_ScrollState == ScrollState::SMOOTH;
  SetState(ScrollState::IDLE);
  if (was_snapping) m_LabelScrollScript->ExecStopScroll();
}

void InfiniteScroll::Describe(Fields<InfiniteScroll>& fields) {
  fields("scrollRect", &InfiniteScroll::m_CustomScrollRect);
}

int InfiniteScroll::ItemOfSlot(int slot) {
  return UtilityManagerScript::WrapAround(slot, 0, ITEM_COUNT);
}

void InfiniteScroll::CreateQuestionSelectScrollList() {
  m_ItemBase.emplace(SystemAssetsEnum::UI::QuestionSelect_ItemManager);
  SetLocalY(Object(), QuestionCustomScrollRect::ScrollRectY(0));
  const int count = GameData::State().IsTutorial ? 1 : ITEM_COUNT;
  for (int slot = 0; slot < count; ++slot) {
    const Ref<SceneObject> item = m_ItemBase->Instantiate({.parent = Object()});
    item->SetName(std::to_string(slot));
    // Must precede Bind, which looks the item up by its name.
    m_ScriptList.push_back(item->GetComponent<QuestionManageItemScript>());
    Bind(slot);
    m_CustomScrollRect->Labels()->SetTextLabel(m_CustomScrollRect->StageOfSlot(slot), slot);
  }
}

void InfiniteScroll::Update() {
  // Nothing moves round before the ring is complete, so the tutorial's single item stays where it
  // is.
  if (m_ScriptList.size() < ITEM_COUNT) return;
  const auto above_first = [this] {
    return Object().LocalPosition().y - PAGE_HEIGHT * m_currentItemNo;
  };
  const Ref<QuestionSelectLabelScrollScript> labels = m_CustomScrollRect->Labels();
  while (above_first() >= RING_FAR) {
    // From first slot 0, item 0 leaves slot 0 for slot 9, and the ring then covers 1 to 9. The
    // loop catches up when one frame crosses several pages.
    const int slot = m_currentItemNo++ + ITEM_COUNT;
    Bind(slot);
    labels->UpdateTextLabels(false, m_CustomScrollRect->StageOfSlot(slot));
  }
  while (above_first() < RING_NEAR) {
    // The other way round: from first slot 0, item 8 leaves slot 8 for slot -1.
    Bind(--m_currentItemNo);
    labels->UpdateTextLabels(true, m_CustomScrollRect->StageOfSlot(m_currentItemNo));
  }
}

// Moves the slot's item there, and gives it the slot's page.
void InfiniteScroll::Bind(int slot) {
  const int name = ItemOfSlot(slot);
  const int page_index = m_CustomScrollRect->PageOfSlot(slot);
  const StageComposition::Data& page = GameData::Composition()->stageList.at(page_index);
  SetLocalY(m_ScriptList[name]->Object(), -PAGE_HEIGHT * slot);
  m_ScriptList[name]->SwitchItem(page, page_index);

  // Drops the old page's picture first, so that a page without one does not keep showing it.
  BackGroundImageDoc[name].reset();
  if (const AssetRecord& picture = page.stage->thumbnailViewBG)
    BackGroundImageDoc[name].emplace(*picture);
}

void InfiniteScroll::UpdateListItem(const StageComposition::Data& page) {
  for (const Ref<QuestionManageItemScript> item : m_ScriptList) {
    if (item == CenterItem()) {
      item->GetQuestionInfo(page);
    } else {
      item->DisposeGameClearInfomation();
    }
  }
  // Comes after the loop, as the thumbnails would still be in use before it.
  Assets::UnloadUnused();
}

Ref<QuestionManageItemScript> InfiniteScroll::CenterItem() const {
  return m_ListCenterIdx < std::ssize(m_ScriptList) ? m_ScriptList[m_ListCenterIdx] : nullptr;
}

Asset<Sprite> InfiniteScroll::BackGround(int item) const {
  return BackGroundImageDoc[item] ? BackGroundImageDoc[item]->GetSprite() : nullptr;
}

bool InfiniteScroll::IsBackGroundLoaded(int item) const {
  // An item without a picture counts as loaded, so waiting for it cannot hang.
  return !BackGroundImageDoc[item] || BackGroundImageDoc[item]->Handle().Finished;
}
