/*
 * Builds a collaboration event from the server's record and counts, lists and unlocks the slots of
 * its pages. Progress itself lives in GameData's flags, which are read anew on each query, so the
 * object keeps no counts that could go stale. Stage numbers start at 1 but flag indexes at 0, and
 * the code converts between them at each border.
 */
#include "collab/collabo_base.h"

#include "progress/game_data.h"

namespace jp::co::vesko::physics::collabo {
namespace {

// The flag functions take a bool that picks the kind of flag: true for cleared, false for
// unlocked.
constexpr bool CLEAR_FLAG = true;
constexpr bool UNLOCK_FLAG = false;

int CountFlags(int flag_index, bool flag) {
  int count = 0;
  for (int slot = 0; slot < CollaboBase::PAGE_SLOTS; ++slot) {
    count += GameData::CheckFlag(flag_index, slot, flag);
  }
  return count;
}

// Adds nothing when the composition or the page is not there.
void AppendClearedQuestions(int stage_uid, int skipped_slot, std::vector<int>& ids) {
  const StageComposition* composition = GameData::Composition();
  const StageComposition::Data* page = composition ? composition->FindByUID(stage_uid) : nullptr;
  if (!page) return;
  const auto& questions = page->stage->questions;
  for (int slot = 0; slot < std::ssize(questions); ++slot) {
    if (slot != skipped_slot && GameData::CheckFlag(stage_uid - 1, slot, CLEAR_FLAG)) {
      // Question numbers are shifted like stage numbers: questionUID 81 becomes index 80.
      ids.push_back(static_cast<int>(questions[slot].questionUID) - 1);
    }
  }
}

}  // namespace

CollaboBase::CollaboBase(const EventInfo& info)
    : EventStageLabelId(std::max(info.StageLabelId, 0) - 1),
      StartTime(info.StartTime),
      EndTime(info.EndTime),
      ShowAtTime(info.ShowTime),
      HideAtTime(info.HideTime),
      EventId(info.Id),
      EventName(info.Name),
      CollaboURL(info.CollaboURL),
      State(EventState::UNKNOWN),
      StartUnlockNum(info.StartUnlockNum),
      SerialMenuIndex(info.SerialMenuIndex),
      LinkStageLabelId(info.LinkStageLabelId.value_or(std::vector<int>())) {
  // A label of 5 gives flag index 4, while 0 or less gives -1, meaning no page. Such an event
  // keeps State at UNKNOWN and QuestionNum at 0.
  if (EventStageLabelId < 0) return;
  if (info.EventStatus >= 0 && info.EventStatus < static_cast<int>(EventState::UNKNOWN)) {
    State = static_cast<EventState>(info.EventStatus);
  }
  // Two linked pages give 20 * (1 + 2) = 60.
  QuestionNum = PAGE_SLOTS * (1 + LinkStageCount());
}

int CollaboBase::CollaboPageUnlockNum() const { return CountFlags(EventStageLabelId, UNLOCK_FLAG); }

int CollaboBase::CollaboPageCleardNum() const { return CountFlags(EventStageLabelId, CLEAR_FLAG); }

std::vector<int> CollaboBase::CollaboPageClearIds() const {
  std::vector<int> ids;
  if (QuestionNum == 0) return ids;
  AppendClearedQuestions(StageLabelId(), SerialMenuIndex, ids);
  // Linked pages have no slot to leave out, and -1 matches none.
  for (const int linked : LinkStageLabelId) AppendClearedQuestions(linked, -1, ids);
  return ids;
}

int CollaboBase::LinkPageUnlockCount() const {
  int count = 0;
  for (const int linked : LinkStageLabelId) count += CountFlags(linked - 1, UNLOCK_FLAG);
  return count;
}

void CollaboBase::UnlockEventPageUpTo(int slot_count) {
  const int unlocked = CollaboPageUnlockNum();
  if (unlocked >= slot_count) return;
  // The count doubles as the first slot to open, which relies on slots being unlocked in order
  // from 0. With 5 open and a slot_count of 20, slots 5 to 19 follow.
  UnlockAndAnnounce(EventStageLabelId, unlocked, slot_count);
  GameData::Save();
}

// Does not save, so the caller must. The page is announced even for an empty range, which is why
// UnlockEventPageUpTo returns early.
void CollaboBase::UnlockAndAnnounce(int flag_index, int first, int end) {
  for (int slot = first; slot < end; ++slot) {
    GameData::FlagOn(flag_index, slot, /*page=*/0, UNLOCK_FLAG, /*is_open_check=*/false);
  }
  GameData::State().NewQuestionAppear = GameData::NOTICE_NEW_PAGE;
  GameData::State().NewAppearPageList.push_back(flag_index);
}

}  // namespace jp::co::vesko::physics::collabo
