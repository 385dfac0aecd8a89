// The store's shape, its bits and its records. The rules are in unlock_rules.cpp and the stored
// forms in persistence.cpp.
#include "progress/game_data.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/error.h"
#include "framework/debug.h"
#include "progress/stored_forms.h"

namespace GameData {
namespace {

template <class List>
bool Holds(const List& list, int index) {
  return index >= 0 && index < std::ssize(list);
}

// Guards both the list access and the shift: a slot below 20 keeps 1 << slot inside a 32-bit mask.
bool IsSlot(int flag_index, int slot) {
  return flag_index >= 0 && flag_index < ClearFlagCount() && slot >= 0 && slot < MENU_ITEM_MAX;
}

// Does no range check, so callers test IsSlot first. The reference points into a vector and must
// not be kept across a Resize.
std::int32_t& Mask(int flag_index, bool clear) {
  return (clear ? State().m_GameClearFlag : State().m_LockMenuFlag)[flag_index];
}

// Null when the table has no such key.
template <class Key>
int* FindRecord(std::vector<std::pair<Key, int>>& table, const Key& key) {
  // The pointer returned leads into the table, so it is good only until the next record is
  // appended.
  const auto found = std::ranges::find(table, key, &std::pair<Key, int>::first);
  return found == table.end() ? nullptr : &found->second;
}

// Says whether the table changed.
template <class Key, class Better>
bool KeepBest(std::vector<std::pair<Key, int>>& table, const Key& key, int value, Better better) {
  int* best = FindRecord(table, key);
  if (!best) {
    // New keys go to the end, which keeps the table in the order first recorded.
    table.emplace_back(key, value);
    return true;
  }
  // The comparison is strict, so an equal value is no change: with 5 strokes held, another 5
  // returns false and 4 replaces it.
  if (!better(value, *best)) return false;
  *best = value;
  return true;
}

// Sizes all the lists in one go, because ClearFlagCount measures only m_GameClearFlag and stands
// for the rest. For 3 pages the question lists get 60 entries. Added entries are zero or false, so
// a new page starts locked and uncleared; shrinking drops the tail.
void Resize(int pages) {
  Store& store = State();
  store.m_GameClearFlag.resize(pages);
  store.m_LockMenuFlag.resize(pages);
  store.ForceLockPage.resize(pages);
  store.m_NewAnimationFlags.resize(pages);
  store.m_HintWatchFlags.resize(pages * MENU_ITEM_MAX);
  store.StageSummary.resize(pages * MENU_ITEM_MAX);
}

void MergeFlags(std::vector<bool>& flags, const std::string& json) {
  // Parsing comes before any write, so text that fails to parse leaves the flags as they were.
  const std::vector<bool> received = ParseFlagList(json);
  for (std::size_t i = 0; i < std::min(flags.size(), received.size()); ++i) {
    // Only true is carried over, and entries past the shorter list are ignored: [true, false]
    // merged with [false, true, true] gives [true, true].
    if (received[i]) flags[i] = true;
  }
}

}  // namespace

Store& State() { return World::State<Store>(); }

const StageComposition* Composition() {
  return StageCompositionManager::Instance()->compositionData.get();
}

const StageComposition::Data& CurrentStage() {
  const StageComposition* composition = Composition();
  const int page = State().PlayStageIndex;
  if (!composition || !Holds(composition->stageList, page)) {
    throw UsageError(fmt::format("the master data has no page at position {}", page));
  }
  return composition->stageList[page];
}

// UIDs count from 1, so UID 45 gives 44, which is flag index 2 and slot 4. PlayMenuItemIdx starts
// at -1, so asking before a question is chosen throws.
int QuestionConsecutiveNumbers() {
  const std::vector<QuestionInformation>& questions = CurrentStage().stage->questions;
  const int slot = State().PlayMenuItemIdx;
  if (!Holds(questions, slot)) throw UsageError("no question is being played");
  return static_cast<int>(questions[slot].questionUID) - 1;
}

const StageComposition::Data* GetStageCompositionDataFromStageLabel(std::string_view label) {
  const StageComposition* composition = Composition();
  return composition ? composition->FindByLabel(label) : nullptr;
}

const StageInformation* GetStageInformationFromStageLabel(std::string_view label) {
  const StageComposition::Data* page = GetStageCompositionDataFromStageLabel(label);
  return page ? page->stage.get() : nullptr;
}

int GetPageIndexFromStageCompositionData(const StageInformation& stage) {
  for (int page = 0; page < PageCount(); ++page) {
    // Pages are matched by address, so an equal copy of a stage gives -1. Composition() cannot be
    // null here, since PageCount is 0 without master data.
    if (Composition()->stageList[page].stage.get() == &stage) return page;
  }
  return -1;
}

int PageCount() {
  const StageComposition* composition = Composition();
  return composition ? static_cast<int>(composition->stageList.size()) : 0;
}

bool IsShowCraftButton() { return State().ShowCraftPlayFlag && !State().IsTutorial; }

int ClearFlagCount() { return static_cast<int>(State().m_GameClearFlag.size()); }

void ExtensionSaveData(int length) {
  // Zero and negative lengths are ignored, so this can never shrink the store and lose progress.
  if (length > 0) Resize(ClearFlagCount() + length);
}

void ExtensionSaveInstanceUntilStageCnt() {
  if (const StageComposition* composition = Composition()) {
    // With 40 pages in the master data and 38 in the store this adds 2; the other way round the
    // difference is -2 and nothing happens.
    ExtensionSaveData(composition->allPlatformStageCount - ClearFlagCount());
  }
}

void DeleteLocalSaveInstance() { Resize(0); }

bool CheckFlag(int flag_index, int slot, bool clear, bool ignore_force_flag) {
  if (!IsSlot(flag_index, slot)) return false;
  // A forced lock hides clear and unlock bits alike but leaves them stored, so they show again
  // once it is lifted.
  if (!ignore_force_flag && State().ForceLockPage[flag_index]) return false;
  // A mask of 9 has bits 0 and 3 set, so slot 3 tests 9 & 8 and reads true.
  return Mask(flag_index, clear) & (1 << slot);
}

// Takes two kinds of page number: flag_index picks the mask, while page is a position in stageList
// and goes only to the unlock check. The bit is written even on a page that is force-locked.
void FlagOn(int flag_index, int slot, int page, bool clear, bool is_open_check) {
  if (!IsSlot(flag_index, slot)) return;
  Mask(flag_index, clear) |= 1 << slot;
  // Runs after the bit is set, so that the check counts this clear too.
  if (clear && is_open_check) CheckMenuUnlock(page);
}

void FlagOff(int flag_index, int slot, bool clear) {
  if (IsSlot(flag_index, slot)) Mask(flag_index, clear) &= ~(1 << slot);
}

void SaveClearCnt(int question_index, int strokes) {
  if (KeepBest(State().m_ClearDocs, question_index, strokes, std::less())) SavePersistentData();
}

// Leaves the save file alone, so that a run of counts can be recorded and then written once by
// SaveClearCntFlush.
void SaveClearCntNotFlush(int question_index, int strokes) {
  KeepBest(State().m_ClearDocs, question_index, strokes, std::less());
}

void SaveClearCntFlush() { SavePersistentData(); }

int GetClearCnt(int question_index) {
  const int* strokes = FindRecord(State().m_ClearDocs, question_index);
  return strokes ? *strokes : 0;
}

void HintWatch(int question_index) {
  if (!Holds(State().m_HintWatchFlags, question_index)) return;
  State().m_HintWatchFlags[question_index] = true;
  SaveHintWatchFlags();
}

bool CheckHintWatchFlag(int question_index) {
  const std::vector<bool>& flags = State().m_HintWatchFlags;
  return Holds(flags, question_index) && flags[question_index];
}

bool CheckHintWatchStage(const StageComposition::Data& page) {
  // A page without questions counts as watched, while a question beyond the store's lists makes
  // the result false.
  return std::ranges::all_of(page.stage->questions, [](const QuestionInformation& question) {
    return CheckHintWatchFlag(static_cast<int>(question.questionUID) - 1);
  });
}

void NewStageAnimationEnd(int flag_index) {
  if (!Holds(State().m_NewAnimationFlags, flag_index)) return;
  State().m_NewAnimationFlags[flag_index] = true;
  SaveNewAnimationFlags();
}

bool CheckNewAnimationFlag(int flag_index) {
  const std::vector<bool>& flags = State().m_NewAnimationFlags;
  return Holds(flags, flag_index) && flags[flag_index];
}

std::string NewAnimationFlagsJson() { return FlagListText(State().m_NewAnimationFlags); }

std::string HintWatchFlagsJson() { return FlagListText(State().m_HintWatchFlags); }

void MergeNewAnimationFlags(const std::string& json) {
  // If this throws, the save below is skipped and the stored flags stay as they were too.
  MergeFlags(State().m_NewAnimationFlags, json);
  SaveNewAnimationFlags();
}

void MergeHintWatchFlags(const std::string& json) {
  MergeFlags(State().m_HintWatchFlags, json);
  SaveHintWatchFlags();
}

void SaveHeroThrowDistance(const std::string& key, int distance) {
  // Used for logging only, and before KeepBest, which may overwrite the value or move the table it
  // points into.
  const int* held = FindRecord(State().HeroThrowDistanceRecord, key);
  Debug::LogWarning("SaveHeroThrowDistance " + BoolText(held != nullptr));
  if (held) Debug::Log(fmt::format("{} - {}", distance, *held));
  if (KeepBest(State().HeroThrowDistanceRecord, key, distance, std::greater())) {
    SaveHeroThrowDistances();
  }
}

int GetHeroThrowDistance(const std::string& key) {
  const int* distance = FindRecord(State().HeroThrowDistanceRecord, key);
  if (!distance) Debug::LogWarning("GET KEY: " + key);
  return distance ? *distance : 0;
}

std::string GetHeroDistanceJsonString() {
  return ThrowDistancesText(State().HeroThrowDistanceRecord);
}

void SetHeroDistanceFromJsonString(const std::string& json) {
  // The whole text is parsed before the first record is merged, so a failure cannot leave half of
  // it applied.
  for (const auto& [key, distance] : ParseThrowDistances(json)) {
    KeepBest(State().HeroThrowDistanceRecord, key, distance, std::greater());
  }
}

void SetHeroDistanceFromBase64String(const std::string& base64) {
  SetHeroDistanceFromJsonString(DecodeBase64Text(base64));
}

void SetStageSummary(const Json& list) {
  // Works on a copy that replaces the list only at the end, so an entry that throws midway leaves
  // the old numbers whole. Questions the reply does not mention keep their numbers.
  std::vector<std::uint32_t> summary = State().StageSummary;
  for (const Json& entry : list.AsArray()) {
    const std::int64_t index = entry["stage"].AsInt64();
    const std::int64_t users = entry["clear_user_count"].AsInt64();
    // Entries for questions beyond the store are skipped: with 3 pages, indexes 0 to 59 are taken.
    if (index >= 0 && index < std::ssize(summary)) {
      summary[index] = static_cast<std::uint32_t>(users);
    }
  }
  State().StageSummary = std::move(summary);
}

}  // namespace GameData
