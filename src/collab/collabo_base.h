// A collaboration event: a time-limited page of the stage select, perhaps with linked pages, whose
// state the game server decides. The state arrives with the event list and stays as it is for the
// rest of the run; the game never looks at the event's dates.
//
// One slot of the event page, SerialMenuIndex, opens the event's screen, and the screen offers the
// question that stands in that slot.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "progress/hooks.h"

namespace jp::co::vesko::physics::collabo {

class CollaboBase : public std::enable_shared_from_this<CollaboBase> {
 public:
  using EventState = PageEvent::State;

  static constexpr int PAGE_SLOTS = 20;

  // Whether the event's pages can be visited.
  static bool IsAvailableCollabo(EventState state) { return PageEvent::IsAvailable(state); }

  explicit CollaboBase(const EventInfo& info);
  virtual ~CollaboBase() = default;

  int StageLabelId() const { return EventStageLabelId + 1; }
  int LinkStageCount() const { return static_cast<int>(LinkStageLabelId.size()); }

  // Unlocked and cleared slots of the event page.
  virtual int CollaboPageUnlockNum() const;
  int CollaboPageCleardNum() const;
  // The question indexes of the cleared questions, linked pages included.
  std::vector<int> CollaboPageClearIds() const;

  // False for an event that has no screen.
  virtual bool CreateCollaboLayer(SceneObject& /*parent*/) { return false; }
  // Also leaves the COLLABO screen.
  virtual void DestroyCollaboLayer() {}
  // Leaves the COLLABO screen for the game, which then returns to the screen before it.
  virtual void LeaveCollaboLayerForGame() {}
  // Opens what the event had held back.
  virtual void EndCollabo() { UnlockEventPageUpTo(PAGE_SLOTS); }

  int EventStageLabelId = 0;  // the event page's flag index
  std::string StartTime;
  std::string EndTime;
  std::string ShowAtTime;
  std::string HideAtTime;
  int EventId = 0;
  std::string EventName;
  std::string CollaboURL;
  EventState State = EventState::DEFAULT;
  int StartUnlockNum = 0;  // slots that open with the page while the event runs
  int SerialMenuIndex = 0;
  std::vector<int> LinkStageLabelId;  // stageUIDs
  int QuestionNum = 0;                // slots on all its pages

 protected:
  CollaboBase() = default;

  // Unlocked slots of all linked pages.
  int LinkPageUnlockCount() const;
  // Unlocks the slots from CollaboPageUnlockNum on, and saves if there were any.
  void UnlockEventPageUpTo(int slot_count);
  // Unlocks slots [first, end) and has the stage select announce the page.
  static void UnlockAndAnnounce(int flag_index, int first, int end);
};

}  // namespace jp::co::vesko::physics::collabo

using jp::co::vesko::physics::collabo::CollaboBase;
