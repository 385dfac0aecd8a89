// The player's progress, the rules that open questions and pages, and the run-time state that the
// screens share. Operations are `GameData::Save()`; fields are `GameData::State().IsTutorial`.
//
// Four numbers address progress:
//   flag index      a page's stageUID - 1; indexes the per-page lists
//   page position   a page's index in the master data's stageList
//   slot            0-19, a question's place in its page and its bit in the page's masks
//   question index  questionUID - 1, which is 20 * flag index + slot
// Reading outside the lists gives false or 0, and writing there does nothing.
//
// Changes go to the settings store's memory and reach the disk at Flush, which the game calls at
// every screen switch and pause. Best stroke counts have a file of their own, written at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/math.h"
#include "progress/game_constants.h"
#include "progress/stage_composition.h"

namespace GameData {

// The flag indexes of pages that code refers to.
enum class QuestionKind {
  PRIMARY1 = 0,
  PRIMARY2 = 1,
  PRIMARY3 = 2,
  SPECIAL1 = 3,
  SPECIAL2 = 4,
  SECRET1 = 5,
  SECRET2 = 6,  // opened by five shares
  APOLOGY = 7,
  SECONDARY1 = 8,
  SECONDARY2 = 9,
  SECONDARY3 = 10,
  COLLABO1 = 12,
  TERTIARY1 = 13,
  TERTIARY2 = 14,
  TERTIARY3 = 15,
  AAAA1 = 16,
  COLLABO3 = 18,
  QUATERNARY1 = 19,
  QUATERNARY2 = 20,
  QUATERNARY3 = 21,
  COLLABO2VELK = 22,
  USERZINDO1 = 23,
  USERZINDO2 = 24,
  USERZINDO3 = 25,
  COLLABO3TOLLMARK = 26,
  PRIMARY0 = 28,
  COLLABO4FENWISP = 29,
  COLLABO5WENDRICKDX = 30,
  USERZINDO4 = 31,
  USERZINDO5 = 32,
  USERZINDO6 = 33,
  COLLABO7KELM1 = 34,
  COLLABO7KELM2 = 35,
  UNKNOWN = 37,  // no page
};

// Values of Store::NewQuestionAppear.
inline constexpr int NOTICE_NONE = 0;
inline constexpr int NOTICE_LATTER_TEN = 1;
inline constexpr int NOTICE_NEW_PAGE = 2;
inline constexpr int NOTICE_FIRST_TEN = 3;

struct Store {
  // By flag index. They grow together.
  std::vector<std::int32_t> m_GameClearFlag;  // bit i: slot i is cleared
  std::vector<std::int32_t> m_LockMenuFlag;   // bit i: slot i is unlocked
  std::vector<bool> ForceLockPage;            // the page reads as untouched, whatever its bits
  std::vector<bool> m_NewAnimationFlags;      // its new-page animation has played

  // By question index.
  std::vector<bool> m_HintWatchFlags;
  std::vector<std::uint32_t> StageSummary;  // users who have cleared it; 0 until known

  // Both in the order first recorded, which is the order they are stored in.
  std::vector<std::pair<int, int>> m_ClearDocs;  // question index, fewest strokes
  std::vector<std::pair<std::string, int>> HeroThrowDistanceRecord;

  std::string UserID;
  int IsReviewEnd = 0;           // 1 once the player has reviewed the game
  bool IsSaveDataFlush = false;  // the settings store has changed since its last commit

  // Not stored.
  int PlayStageIndex = 0;    // page position being shown or played
  int PlayMenuItemIdx = -1;  // slot being played
  bool IsTutorial = false;
  bool TutorialClear = false;  // the tutorial has just ended; the question select consumes this
  int NewQuestionAppear = NOTICE_NONE;
  std::vector<int> NewAppearPageList;  // flag indexes opened and not yet shown, oldest first
  int NewAppearPage = -1;              // flag index whose opening is being animated
  bool IsScrollLock = false;
  bool IsViewModeOn = false;
  bool GameInitialize = false;      // start-up has finished
  Vec3 AnimationStartPos;           // on screen: where the question select opens from...
  Vec3 AnimationClosePos;           // ...and closes to
  int SnsCheckNum = 0;              // shares in this run
  int ReviewCheckCount = 0;         // clears towards the review prompt in this run
  int DEBUG_QUESTION_OPEN_NUM = 0;  // start-up marks this many questions cleared
  std::vector<std::string> FBFriendList;

  // From the game server's boot reply.
  bool IsReviewMode = false;
  bool IsUpdateAnnouce = false;
  bool ReviewPopupFlag = false;
  bool ShowMirrativFlag = false;
  bool ShowCraftPlayFlag = false;
  std::string AssetBundleBaseURL;
  // Kept from the boot reply, though nothing in this game acts on them.
  bool ShowIconAdFlag = false;
  std::string StageCompositionPath;
  bool FbRelated = false;
};

Store& State();

// Master data

// Null until it has been loaded.
const StageComposition* Composition();
int PageCount();  // of its stageList
// Both throw UsageError when there is no such page or question.
const StageComposition::Data& CurrentStage();
int QuestionConsecutiveNumbers();  // question index being played

// Null, or -1, when there is no such page.
const StageComposition::Data* GetStageCompositionDataFromStageLabel(std::string_view label);
const StageInformation* GetStageInformationFromStageLabel(std::string_view label);
int GetPageIndexFromStageCompositionData(const StageInformation& stage);

bool IsShowCraftButton();

// Shape of the store

int ClearFlagCount();  // pages
void ExtensionSaveData(int length);
void ExtensionSaveInstanceUntilStageCnt();  // to at least the master data's page count
// Empties the per-page and per-question lists; stroke counts and throw records stay.
void DeleteLocalSaveInstance();

// Bits. These change memory only: follow them with Save.

// The slot's clear bit, or with `clear` false its unlock bit.
bool CheckFlag(int flag_index, int slot, bool clear, bool ignore_force_flag = false);
// A clear with `is_open_check` then runs CheckMenuUnlock(page).
void FlagOn(int flag_index, int slot, int page, bool clear, bool is_open_check);
void FlagOff(int flag_index, int slot, bool clear);
int GetClearQuestionNum(int page);
bool CheckUnlockQuestion(std::string_view label);
bool CheckUnlockQuestion(QuestionKind kind);

// Unlock rules. A label or kind that names no page does nothing.

// Opens what the clears on the page at this page position have earned.
void CheckMenuUnlock(int page);
void UnlockQuestion(std::string_view label);
void UnlockQuestion(QuestionKind kind);
void CheckSpecifyStageUnlock();
// Counts one share; the fifth in a run opens page SECRET2.
void SNSShareUnlockCheck();

// Records

// Keep the smaller count. The first also rewrites the save file when the count improved.
void SaveClearCnt(int question_index, int strokes);
void SaveClearCntNotFlush(int question_index, int strokes);
void SaveClearCntFlush();
int GetClearCnt(int question_index);  // 0 when there is none

void HintWatch(int question_index);
bool CheckHintWatchFlag(int question_index);
bool CheckHintWatchStage(const StageComposition::Data& page);
void NewStageAnimationEnd(int flag_index);
bool CheckNewAnimationFlag(int flag_index);

// The lists as JSON arrays of booleans. Merging never turns a flag off, and throws DataError,
// with nothing changed, for any other text.
std::string NewAnimationFlagsJson();
std::string HintWatchFlagsJson();
void MergeNewAnimationFlags(const std::string& json);
void MergeHintWatchFlags(const std::string& json);

// The key is the question index in decimal. The larger distance is always kept.
void SaveHeroThrowDistance(const std::string& key, int distance);
int GetHeroThrowDistance(const std::string& key);  // 0 when there is none
std::string GetHeroDistanceJsonString();
std::string GetHeroDistanceBase64String();
// Merge in memory; follow with SaveHeroThrowDistances. Throw DataError with nothing changed.
void SetHeroDistanceFromJsonString(const std::string& json);
void SetHeroDistanceFromBase64String(const std::string& base64);

// From a game-server reply's "stage_summary_list". Throws DataError with nothing changed.
void SetStageSummary(const Json& list);
void ReviewEnd();

// The sound manager's flag, in memory. Without a manager, the stored option stands in.
bool IsSoundMuted();
void SetSoundMuted(bool muted);

// Persistence. A stored value that cannot be read is logged and skipped.

// Needs the master data. May run again, as it does after a transfer.
void Load();
void LoadUserData();
void LoadForceLockFlag();
void LoadNewAnimationFlags();
void LoadHintWatchFlags();
void LoadHeroThrowDistance();
void LoadClearCnt();

void Save();
void Save(int flag_index);
void SaveUserInfo();
void SaveOptionData();
void SaveForceLockFlag();
void SaveNewAnimationFlags();
void SaveNewAnimationFlags(const std::string& json);
void SaveHintWatchFlags();
void SaveHintWatchFlags(const std::string& json);
void SaveHeroThrowDistances();
void SavePersistentData();  // the save file

void DeleteNewAnimationFlags();
void DeleteHintWatchFlags();
void DeleteClearCnt();

// Call after writing the settings store directly, so that the next Flush commits it.
void RequestFlush();
// Commits the settings store if it has changed, and hands the cloud its record.
void Flush();

std::filesystem::path GetSavePath();
std::filesystem::path GetSaveExternalPath();  // the download root: keep no progress there
std::filesystem::path GetCachePath();
std::filesystem::path GetCacheExternalPath();

// HMAC-MD5, in 32 lower-case hexadecimal digits.
std::string GetMD5Hash(std::string_view key, std::string_view data);

}  // namespace GameData
