// The question select's pager: pages stacked without end, the first again after the last.
//
// A page's place in the stack is its slot. Slot 0 is the page that the screen was entered on, and
// slot s lies s page heights below it. Nine items show the slots around the view: item n, which is
// named so, serves every slot that is n modulo 9, and takes the next page as it leaves the view.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/ui/scroll_view.h"
#include "framework/held_asset.h"
#include "framework/input_lock.h"
#include "progress/stage_composition.h"

class BackGroundControllerScript;
class InfiniteScroll;
class QuestionManageItemScript;
class QuestionSelectLabelScrollScript;

// Tells a tap from a drag, lets a flick coast and then snaps to the nearest page, which it
// publishes as GameData's PlayStageIndex. It stands still while IsScrollLock is set.
class QuestionCustomScrollRect : public UiScrollView {
 public:
  static constexpr float PAGE_HEIGHT = 640;
  static constexpr float DEFAULT_VIEW_POS_Y = 98;  // the content's y while slot 0 is centred

  enum class ScrollState {
    IDLE,
    INITIAL_DRAG,  // pressed while at rest; stays after a tap
    BEGIN_DRAG,
    END_DRAG,
    SMOOTH,         // snapping, with the input locked
    TARGET_SELECT,  // coasting
    DRAG,
    TARGET_SCROLL,  // on the way to a chosen page, with the input locked
  };

  // "ring", "labels", "background", "wheelSpeed" (of the flick that one wheel step gives)
  static void Describe(Fields<QuestionCustomScrollRect>& fields);

  ScrollState State() const { return m_ScrollState; }
  // Sets how fast a snap closes in, and comes to rest.
  void SetSmooth(float speed);
  // Travels that many slots, and then publishes `target_page`. For none it does nothing.
  void StartTargetScroll(int target_page, int slots);

  // The slot in the middle of the view, with a fraction between two.
  float ScrollPosition() const;
  int GetScrollIndex() const;  // the nearest slot
  int PageOfSlot(int slot) const;
  const StageInformation& StageOfSlot(int slot) const;
  static float ScrollRectY(int slot) { return PAGE_HEIGHT * slot + DEFAULT_VIEW_POS_Y; }

  void OnPotentialDrag(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnWheel(const PointerEvent& event) override;

  Ref<QuestionSelectLabelScrollScript> Labels() const { return m_LabelScrollScript; }

  int DiffScrollIndex = 0;  // the page position of slot 0
  Action<> OnScrollStopCallback;

 private:
  void OnDisable() override;
  void LateUpdate() override;

  void Advance();
  bool IsSteering() const;
  bool TakesPointer() const;
  void SetState(ScrollState state);
  void AimAt(int slot, int page, ScrollState state);
  void Approach(float speed);
  void Arrive();

  Ref<InfiniteScroll> m_ScrollScript;
  Ref<QuestionSelectLabelScrollScript> m_LabelScrollScript;
  Ref<BackGroundControllerScript> m_BGCS;
  float m_WheelSpeed = 0;  // pixels a second

  float Smooth = 0;
  ScrollState m_ScrollState = ScrollState::IDLE;
  int m_TargetSlot = 0;
  int m_TargetPage = 0;
  std::optional<InputLock> m_SteeringLock;
};

// The ring of page items, on the scroll view's content. During the tutorial it has one item.
class InfiniteScroll : public Component {
 public:
  static constexpr int ITEM_COUNT = 9;

  // "scrollRect"
  static void Describe(Fields<InfiniteScroll>& fields);

  // The name of the item that serves the slot.
  static int ItemOfSlot(int slot);

  void CreateQuestionSelectScrollList();
  // The centred item fills itself in, and the others let go of their thumbnails.
  void UpdateListItem(const StageComposition::Data& page);

  // By name.
  const std::vector<Ref<QuestionManageItemScript>>& Items() const { return m_ScriptList; }
  Ref<QuestionManageItemScript> CenterItem() const;
  void SetCenterSlot(int slot) { m_ListCenterIdx = ItemOfSlot(slot); }
  int ListCenterIdx() const { return m_ListCenterIdx; }

  // The picture that goes behind an item's page; null until it has loaded.
  Asset<Sprite> BackGround(int item) const;
  bool IsBackGroundLoaded(int item) const;

 private:
  void Update() override;
  void Bind(int slot);

  Ref<QuestionCustomScrollRect> m_CustomScrollRect;

  std::optional<HeldAsset> m_ItemBase;
  std::vector<Ref<QuestionManageItemScript>> m_ScriptList;
  std::array<std::optional<HeldAsset>, ITEM_COUNT> BackGroundImageDoc;
  int m_currentItemNo = 0;  // the first slot that has an item
  int m_ListCenterIdx = 0;
};
