// Which questions and pages open, and when.
#include <algorithm>

#include "framework/debug.h"
#include "progress/game_data.h"
#include "progress/hooks.h"

namespace GameData {
namespace {

using Page = StageComposition::Data;
using jp::co::vesko::physics::data::TutorialInformation;
using jp::co::vesko::physics::data::UnlockStageCondition;

// The third argument of CheckFlag and the fourth of FlagOn choose the flag: true for cleared,
// false for open. These three helpers keep that choice in one place.
bool IsOpen(int flag_index, int slot) { return CheckFlag(flag_index, slot, false); }
bool IsCleared(int flag_index, int slot) { return CheckFlag(flag_index, slot, true); }
void Open(int flag_index, int slot) { FlagOn(flag_index, slot, -1, false, false); }

// Opens the slots from `first` up to `end`, and says whether any of them read as locked. On a
// force-locked page all do.
bool OpenSlots(int flag_index, int first, int end) {
  bool opened = false;
  for (int slot = first; slot < end; ++slot) {
    if (IsOpen(flag_index, slot)) continue;
    Open(flag_index, slot);
    opened = true;
  }
  return opened;
}

int CountCleared(int flag_index, int first, int end) {
  int count = 0;
  for (int slot = first; slot < end; ++slot) count += IsCleared(flag_index, slot);
  return count;
}

void AnnouncePage(int flag_index) {
  // The notice is a single value that a later one replaces, while the list grows, so several pages
  // opened in one pass are all named.
  State().NewQuestionAppear = NOTICE_NEW_PAGE;
  State().NewAppearPageList.push_back(flag_index);
}

// Null for no such page, or for one that the store is not yet sized for.
const Page* PageAt(int position) {
  // A position indexes the display order, while flags go by stageUID less 1. A page with UID 7 at
  // position 3 has its flags at 6, so the two numbers must not be mixed.
  if (position < 0 || position >= PageCount()) return nullptr;
  const Page& page = Composition()->stageList[position];
  return page.stage->FlagIndex() < ClearFlagCount() ? &page : nullptr;
}

void AdvanceTutorial(const TutorialInformation& tutorial, int cleared) {
  Store& store = State();
  if (cleared <= tutorial.count) {
    // The number of clears serves as the index of the next slot. With a count of 2, the first
    // clear opens slot 1, the second opens slot 2, and the third ends the tutorial.
    Open(tutorial.stage->FlagIndex(), cleared);
    store.IsTutorial = true;
    return;
  }
  Debug::Log(std::string("!!!!!!!!!! IsTutorial : ") + (store.IsTutorial ? "True" : "False"));
  // TutorialClear is raised only on the step from running to ended. Later clears on this page come
  // through here again; the pages below are then asked for again, and an ordinary one that is
  // already open stays as it is.
  if (store.IsTutorial) store.TutorialClear = true;
  store.IsTutorial = false;
  for (const auto& stage : tutorial.unlockStages) UnlockQuestion(stage->displayedStageName);
}

// One slot of an event page leads to the event's screen, and counts as cleared from the start.
void OpenEventPage(const StageInformation& stage) {
  const std::optional<PageEvent> event = FindEventOfPage(stage.stageUID);
  if (!event || !PageEvent::IsAvailable(event->state)) return;

  const int flag_index = stage.FlagIndex();
  const int event_slot = event->serial_menu_index;
  if (event->state == PageEvent::State::HIDE) {
    // In this state no slots are opened and no page is announced; the event's slot is marked as
    // cleared and the event is told to end.
    FlagOn(flag_index, event_slot, -1, true, false);
    event->end();
    return;
  }

  const int slots = std::min(event->start_unlock_num, MENU_ITEM_MAX);
  OpenSlots(flag_index, 0, slots);
  // The event's slot must lie among those just opened. Its cleared flag also records that the page
  // was announced, so a second call does not announce it again.
  if (event_slot >= 0 && event_slot < slots && !IsCleared(flag_index, event_slot)) {
    FlagOn(flag_index, event_slot, -1, true, false);
    AnnouncePage(flag_index);
  }
}

// The first of them only gets its opening slots: its force-lock, its latter ten and the extra
// conditions are left alone. An event page opens as its event says, and stays shut while the event
// is not on, as it would through UnlockQuestion.
void OpenNextPages(const Page& page) {
  const auto& next_stages = page.unlockCondition.nextStages;
  if (next_stages.empty()) return;
  const StageInformation& first = *next_stages.front();
  // An open first page ends the whole step, including the pages after it in the list. This lets
  // CheckMenuUnlock come here after every further clear without announcing the page again.
  if (IsOpen(first.FlagIndex(), 0)) return;

  // Whether a page belongs to an event is held in its composition entry and not in
  // StageInformation, so the entry is looked up.
  const Page* first_page = Composition()->FindByUID(first.stageUID);
  if (first_page && first_page->hasEventPage) {
    OpenEventPage(first);
  } else {
    OpenSlots(first.FlagIndex(), 0, first.openInitUnlockQuestionNum);
    AnnouncePage(first.FlagIndex());
  }
  for (std::size_t i = 1; i < next_stages.size(); ++i) {
    UnlockQuestion(next_stages[i]->displayedStageName);
  }
}

void OpenPage(const Page& page, int slots) {
  const int flag_index = page.stage->FlagIndex();
  if (flag_index >= ClearFlagCount()) return;
  // OpenSlots runs first in any case. The function goes on if a slot was newly opened or the page
  // still has its force-lock to lose; otherwise a repeated call ends here.
  if (!OpenSlots(flag_index, 0, slots) && !State().ForceLockPage[flag_index]) return;

  // A threshold of 0 means that the latter ten wait for no clears, so they open together with the
  // page.
  if (page.unlockCondition.nextOpenQCount == 0) {
    OpenSlots(flag_index, MENU_ITEM_LATER, MENU_ITEM_MAX);
  }
  // The lock must be off before CheckSpecifyStageUnlock runs, because a force-locked page reads as
  // locked and would not count as open there.
  State().ForceLockPage[flag_index] = false;
  SaveForceLockFlag();
  if (flag_index == 0) return;  // the player is already there

  AnnouncePage(flag_index);
  // This page may be the last one another condition was waiting for. The call can lead back to
  // OpenPage for further pages; the chain ends because a page that is already open returns early.
  CheckSpecifyStageUnlock();
}

}  // namespace

int GetClearQuestionNum(int position) {
  const Page* page = PageAt(position);
  return page ? CountCleared(page->stage->FlagIndex(), 0, MENU_ITEM_MAX) : 0;
}

bool CheckUnlockQuestion(std::string_view label) {
  // A page counts as open when its first slot is. An unknown label gives false.
  const StageInformation* stage = GetStageInformationFromStageLabel(label);
  return stage && IsOpen(stage->FlagIndex(), 0);
}

bool CheckUnlockQuestion(QuestionKind kind) {
  // The kind's number is used directly as the flag index, so it is one less than the page's
  // stageUID.
  return kind != QuestionKind::UNKNOWN && IsOpen(static_cast<int>(kind), 0);
}

// Works out what should be open from the cleared flags alone, not from which question was just
// cleared. It can therefore also run over all pages after a merge.
void CheckMenuUnlock(int position) {
  const Page* page = PageAt(position);
  if (!page) return;
  const StageInformation& stage = *page->stage;
  // An event page is left to its event until that reaches HIDE, unless the page asks for the usual
  // rules throughout.
  if (page->hasEventPage && !stage.collaboStageUsualLaterCheck &&
      EventStateOfPage(stage.stageUID) != PageEvent::State::HIDE) {
    return;
  }

  const int flag_index = stage.FlagIndex();
  const int first_ten = CountCleared(flag_index, 0, MENU_ITEM_LATER);
  const int latter_ten = CountCleared(flag_index, MENU_ITEM_LATER, MENU_ITEM_MAX);
  // Without this, thresholds of 0 would be met on a page where nothing has been cleared yet.
  if (first_ten == 0 && latter_ten == 0) return;

  const TutorialInformation& tutorial = Composition()->tutorial;
  if (tutorial.stage && tutorial.stage->stageUID == stage.stageUID) {
    AdvanceTutorial(tutorial, first_ten);
  }

  // With a limit of 5 and 3 clears, slot 3 opens and the function returns, so neither the latter
  // ten nor the next pages are considered. From 5 clears on, the rest of the first ten open
  // together and the rules below apply.
  if (stage.oneByOneOpenQuestionLimit >= 1) {
    if (first_ten < stage.oneByOneOpenQuestionLimit) {
      Open(flag_index, first_ten);
      return;
    }
    if (OpenSlots(flag_index, 0, MENU_ITEM_LATER)) State().NewQuestionAppear = NOTICE_FIRST_TEN;
  }

  const UnlockStageCondition& condition = page->unlockCondition;
  // The threshold is tested first because OpenSlots changes flags. Its result limits the notice to
  // the call that really opened something.
  if (first_ten >= condition.nextOpenQCount &&
      OpenSlots(flag_index, MENU_ITEM_LATER, MENU_ITEM_MAX)) {
    State().NewQuestionAppear = NOTICE_LATTER_TEN;
  }
  // The -1 has to be ruled out explicitly, since every count is at least that. A value of 0 lets
  // any clear on the page open the next ones.
  if (condition.nextOpenStageCount != -1 && latter_ten >= condition.nextOpenStageCount) {
    OpenNextPages(*page);
  }
}

void UnlockQuestion(std::string_view label) {
  Debug::Log("!!!! UnlockQuestion : " + std::string(label));
  const Page* page = GetStageCompositionDataFromStageLabel(label);
  if (!page) return;
  if (page->hasEventPage) {
    OpenEventPage(*page->stage);
  } else {
    OpenPage(*page, page->stage->openInitUnlockQuestionNum);
  }
}

void UnlockQuestion(QuestionKind kind) {
  if (kind == QuestionKind::UNKNOWN || !Composition()) return;
  // The UID is the kind's number plus 1. This overload opens the first ten slots whatever the
  // page's own opening number is, and does not ask about events.
  if (const Page* page = Composition()->FindByUID(static_cast<int>(kind) + 1)) {
    OpenPage(*page, MENU_ITEM_LATER);
  }
}

void CheckSpecifyStageUnlock() {
  if (!Composition()) return;
  const auto is_open = [](const auto& stage) { return IsOpen(stage->FlagIndex(), 0); };
  for (const Page& page : Composition()->stageList) {
    if (!page.unlockCondition.Has(ExtUnlockCondition::Condition::Specify_Stage_Unlock)) continue;
    const ExtUnlockCondition& condition = *page.unlockCondition.extUnlockCondition;
    // An empty specifyStages passes this test, so its satisfyStages open at the first check.
    if (!std::ranges::all_of(condition.specifyStages, is_open)) continue;
    for (const auto& stage : condition.satisfyStages) {
      // Opening a page can run this function again from within the loop. Pages opened by that
      // inner run are seen as open here and are passed over.
      if (!is_open(stage)) UnlockQuestion(stage->displayedStageName);
    }
  }
}

void SNSShareUnlockCheck() {
  if (CheckUnlockQuestion(QuestionKind::SECRET2)) return;
  // The counter is raised before it is compared: with a threshold of 5, four calls only count and
  // the fifth opens the page. Once the page is open, the test above stops the counting.
  if (++State().SnsCheckNum < SNS_UNLOCK_CHECK_NUM) return;
  UnlockQuestion(QuestionKind::SECRET2);
  Save();
}

}  // namespace GameData
