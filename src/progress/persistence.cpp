// How the progress is stored: texts in the settings store, and the stroke counts in the save file,
// which is a count and then that many pairs of question index and strokes, all 32-bit
// little-endian.
#include <fmt/format.h>

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/io/bytes.h"
#include "engine/io/data_folders.h"
#include "engine/io/encoding.h"
#include "engine/io/file.h"
#include "engine/io/settings_store.h"
#include "framework/debug.h"
#include "framework/sound_manager_script.h"
#include "progress/game_data.h"
#include "progress/icloud.h"
#include "progress/player_prefs_utility.h"
#include "progress/stored_forms.h"

namespace GameData {
namespace {

// Links SavePersistentData, which sets the flag after each write, with Flush, which writes again
// for as long as it is true.
struct SaveFile {
  bool is_behind = false;  // its last write failed
};

// The index follows the prefix with nothing between: page 12 under prefix P has the key P12.
// Loading and saving must both build their keys here, or a page will not be found again.
std::string PageKey(const char* prefix, int flag_index) {
  return prefix + std::to_string(flag_index);
}

std::filesystem::path SaveFilePath() { return GetSavePath() / SAVE_DATA; }

// Leaves the Commit to Flush, so that many changes can share one.
void Put(std::string_view key, std::string_view value) {
  SettingsStore::SetString(key, value);
  RequestFlush();
}

// Hands the key's text, if it has one, to `read`. One damaged entry must not cost the others.
void ReadEntry(std::string_view key, const std::function<void(const std::string&)>& read) {
  const std::string text = SettingsStore::GetString(key);
  // An absent entry never reaches `read`, so whatever the state already holds stays as it is.
  if (text.empty()) return;
  try {
    read(text);
  } catch (const DataError& error) {
    // Only DataError is caught; any other exception ends the load.
    WriteLog(LogLevel::Warning, fmt::format("stored {} is skipped: {}", key, error.what()));
  }
}

// Both keys must hold text. Save(int) writes them as a pair, so a page with just one of them
// counts as not stored.
bool IsPageStored(int flag_index) {
  return !SettingsStore::GetString(PageKey(GAME_CLEAR_KEY, flag_index)).empty() &&
         !SettingsStore::GetString(PageKey(MENU_LOCK_KEY, flag_index)).empty();
}

void LoadPage(int flag_index) {
  // Asks for exactly the pages that are lacking, since the lambdas below index the lists directly.
  // With 10 pages held and flag_index 11 that is 11 + 1 - 10 = 2.
  ExtensionSaveData(flag_index + 1 - ClearFlagCount());
  ReadEntry(PageKey(GAME_CLEAR_KEY, flag_index), [&](const std::string& text) {
    State().m_GameClearFlag[flag_index] = ParseDecimal(text);
  });
  // Read apart from the clear flag, so that damage to one of the two entries still lets the other
  // load.
  ReadEntry(PageKey(MENU_LOCK_KEY, flag_index), [&](const std::string& text) {
    State().m_LockMenuFlag[flag_index] = ParseDecimal(text);
  });
}

// Pages beyond the master data's, which a larger one has stored, are kept too.
void LoadPages() {
  ExtensionSaveInstanceUntilStageCnt();
  const int known = Composition() ? Composition()->allPlatformStageCount : 0;
  for (int flag_index = 0; flag_index < MAX_PAGES; ++flag_index) {
    if (IsPageStored(flag_index)) {
      // A gap among the known pages is passed over, but beyond them the first gap ends the search.
      // With 30 known pages and 30 and 31 stored as well, the loop stops at 32.
      LoadPage(flag_index);
    } else if (flag_index >= known) {
      break;
    }
  }
}

// Never resizes the target. Three flags read into a list of five replace the first three and leave
// the last two; surplus flags are dropped. The target must therefore have its size before this is
// called.
void CopyFlags(const std::vector<bool>& from, std::vector<bool>& to) {
  std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
}

// `name` heads the log lines; those of the animation flags show the decoded text as well.
void LoadFlagList(const char* key, std::string_view name, bool log_decoded,
                  std::vector<bool>& flags) {
  ReadEntry(key, [&](const std::string& text) {
    Debug::Log(fmt::format("{} : {}", name, text));
    const std::string decoded = DecodeBase64Text(text);
    if (log_decoded) Debug::Log(fmt::format("{} : {}", name, decoded));
    // The list is parsed in full before anything is copied, so a malformed text leaves the flags
    // untouched.
    CopyFlags(ParseFlagList(decoded), flags);
  });
}

// Commits here instead of calling RequestFlush, so the deletion does not wait for the next Flush.
void DeleteAtOnce(const char* key) {
  SettingsStore::DeleteKey(key);
  SettingsStore::Commit();
}

}  // namespace

// While the sound manager exists, its state decides and the store is not asked. Without it an
// absent entry counts as not muted.
bool IsSoundMuted() {
  if (const auto sound = SoundManagerScript::Instance()) return sound->Mute();
  return SettingsStore::GetString(OPTION_KEY) == BoolText(true);
}

void SetSoundMuted(bool muted) {
  if (const auto sound = SoundManagerScript::Instance()) {
    sound->SetMute(muted);
  } else if (muted != IsSoundMuted()) {
    // Reached only when the value changes, so that Load, passing on what it has just read, does
    // not store it again.
    Put(OPTION_KEY, BoolText(muted));
  }
}

void Load() {
  Debug::Log(fmt::format("!!!! MAX_MENU_PAGE : {}",
                         Composition() ? Composition()->allPlatformStageCount : 0));
  // Comes before the flag lists are read, because it asks for the lists to be extended and
  // CopyFlags fills only entries that exist.
  LoadPages();
  Debug::Log(fmt::format("*** GAME_CLEAR_FLAG_COUNT : {}", ClearFlagCount()));
  ReadEntry(OPTION_KEY, [](const std::string& text) { SetSoundMuted(ParseBoolText(text)); });
  LoadClearCnt();
  // The current value serves as the default, so a missing key changes nothing.
  State().IsReviewEnd = SettingsStore::GetInt(IS_REVIEW_END_KEY, State().IsReviewEnd);
  LoadForceLockFlag();
  // Every version so far has stored the same forms, so there is nothing to convert.
  if (SettingsStore::GetString(SAVEDATA_VERSION_KEY) != SAVEDATA_VERSION) {
    Put(SAVEDATA_VERSION_KEY, SAVEDATA_VERSION);
  }
  LoadHintWatchFlags();
  LoadNewAnimationFlags();
  LoadHeroThrowDistance();
}

void LoadUserData() {
  if (!SettingsStore::HasKey(USER_INFO_KEY)) return;
  // SaveUserInfo stores the ID with a comma after it, so "abc," gives "abc" here. Load does not
  // call this method; the caller has to.
  State().UserID = SplitText(SettingsStore::GetString(USER_INFO_KEY), ",").front();
}

void LoadForceLockFlag() {
  ReadEntry(FORCE_LOCK_FLAG_KEY, [](const std::string& text) {
    std::vector<bool> locks;
    for (const std::string& entry : SplitText(text, ",")) locks.push_back(ParseBoolText(entry));
    // Copied only once every entry has parsed, so one bad entry leaves all the locks as they were.
    CopyFlags(locks, State().ForceLockPage);
  });
}

void LoadNewAnimationFlags() {
  LoadFlagList(NEW_ANIMATION_KEY, "NEW_ANIME_FLAGS", true, State().m_NewAnimationFlags);
}

void LoadHintWatchFlags() {
  LoadFlagList(HINT_WATCH_KEY, "HINT_WATCH_FLAGS", false, State().m_HintWatchFlags);
}

void LoadHeroThrowDistance() {
  // ReadEntry takes a complete key, so the prefix is added here; SaveHeroThrowDistances gets the
  // same key through SaveString.
  ReadEntry(PlayerPrefsUtility::CreateKey(HERO_THROW_DISTANCE_RECORD),
            SetHeroDistanceFromBase64String);
}

void LoadClearCnt() {
  try {
    const std::optional<std::string> bytes = TryReadFile(SaveFilePath());
    // Without a file the counts in memory stay. This is no error and is not logged.
    if (!bytes) return;
    ByteReader reader(*bytes, SAVE_DATA);
    auto& records = State().m_ClearDocs;
    // A count of zero or less reads no records.
    for (int left = reader.Int32(Endian::Little); left > 0; --left) {
      const int question_index = reader.Int32(Endian::Little);
      const int strokes = reader.Int32(Endian::Little);
      // What the file says replaces what is held.
      const auto held = std::ranges::find(records, question_index, &std::pair<int, int>::first);
      if (held == records.end()) {
        records.emplace_back(question_index, strokes);
      } else {
        // Keeps one record for each question: if the file names an index twice, the later strokes
        // win.
        held->second = strokes;
      }
    }
  } catch (const IoError& error) {
    Debug::LogWarning(fmt::format("No Save Data : {}", error.what()));
  } catch (const DataError& error) {  // the records before the cut stay
    Debug::LogError(error.what());
  }
}

void Save() {
  for (int flag_index = 0; flag_index < ClearFlagCount(); ++flag_index) Save(flag_index);
  // Each stored page has already asked for a flush; this one matters when there are no pages.
  RequestFlush();
}

void Save(int flag_index) {
  // An index outside the held pages is ignored.
  if (flag_index < 0 || flag_index >= ClearFlagCount()) return;
  Put(PageKey(GAME_CLEAR_KEY, flag_index), std::to_string(State().m_GameClearFlag[flag_index]));
  Put(PageKey(MENU_LOCK_KEY, flag_index), std::to_string(State().m_LockMenuFlag[flag_index]));
}

void SaveUserInfo() { Put(USER_INFO_KEY, State().UserID + ","); }

void SaveOptionData() {
  Put(OPTION_KEY, BoolText(IsSoundMuted()));
  // SetInt makes no request of its own; the one made by Put above covers both values, as Flush
  // commits the whole store.
  SettingsStore::SetInt(IS_REVIEW_END_KEY, State().IsReviewEnd);
}

void ReviewEnd() {
  State().IsReviewEnd = 1;
  SettingsStore::SetInt(IS_REVIEW_END_KEY, 1);
  RequestFlush();
}

void SaveForceLockFlag() {
  std::vector<std::string> locks;
  // Bounded by both counts, so that no lock is written for a page that either of them lacks.
  for (int flag_index = 0; flag_index < std::min(PageCount(), ClearFlagCount()); ++flag_index) {
    locks.push_back(BoolText(State().ForceLockPage[flag_index]));
  }
  Put(FORCE_LOCK_FLAG_KEY, fmt::format("{}", fmt::join(locks, ",")));
}

void SaveNewAnimationFlags() { SaveNewAnimationFlags(NewAnimationFlagsJson()); }

// Stores the JSON as given and leaves the flags in memory alone; they follow only when
// LoadNewAnimationFlags runs.
void SaveNewAnimationFlags(const std::string& json) { Put(NEW_ANIMATION_KEY, ToBase64(json)); }

void SaveHintWatchFlags() { SaveHintWatchFlags(HintWatchFlagsJson()); }

void SaveHintWatchFlags(const std::string& json) { Put(HINT_WATCH_KEY, ToBase64(json)); }

std::string GetHeroDistanceBase64String() { return ToBase64(GetHeroDistanceJsonString()); }

void SaveHeroThrowDistances() {
  PlayerPrefsUtility::SaveString(HERO_THROW_DISTANCE_RECORD, GetHeroDistanceBase64String());
  RequestFlush();
}

void SavePersistentData() {
  std::string bytes;
  // The count must match the pairs that follow, as LoadClearCnt relies on it. Three records make 4
  // + 3 * 8 = 28 bytes.
  AppendInt32(bytes, static_cast<std::int32_t>(State().m_ClearDocs.size()), Endian::Little);
  for (const auto& [question_index, strokes] : State().m_ClearDocs) {
    AppendInt32(bytes, question_index, Endian::Little);
    AppendInt32(bytes, strokes, Endian::Little);
  }
  try {
    WriteFile(SaveFilePath(), bytes);
    World::State<SaveFile>().is_behind = false;
  } catch (const IoError& error) {
    // The failure is not thrown to the caller: the counts stay in memory and the next Flush writes
    // them again.
    World::State<SaveFile>().is_behind = true;
    WriteLog(LogLevel::Error, error.what());
  }
}

void DeleteNewAnimationFlags() { DeleteAtOnce(NEW_ANIMATION_KEY); }

void DeleteHintWatchFlags() { DeleteAtOnce(HINT_WATCH_KEY); }

// Removes only the file. The counts in memory remain, and the next SavePersistentData writes them
// out again. A file that does not exist is no error.
void DeleteClearCnt() {
  std::error_code error;
  std::filesystem::remove(SaveFilePath(), error);
  if (error) WriteLog(LogLevel::Error, fmt::format("{}: {}", SAVE_DATA, error.message()));
}

void RequestFlush() { State().IsSaveDataFlush = true; }

void Flush() {
  // Comes before the test of the flush flag, so a failed save file is retried even when no setting
  // has changed.
  if (World::State<SaveFile>().is_behind) SavePersistentData();
  if (!State().IsSaveDataFlush) return;
  State().IsSaveDataFlush =
      !SettingsStore::Commit();  // after a failure, the next Flush tries again
  Debug::Log("!!!!!!!!! Flush : ");
  iCloudDataManager::iCloudDataUpload();
}

std::filesystem::path GetSavePath() { return DataFolders::Persistent(); }
std::filesystem::path GetSaveExternalPath() { return DataFolders::External(); }
std::filesystem::path GetCachePath() { return DataFolders::Cache(); }
std::filesystem::path GetCacheExternalPath() { return DataFolders::Cache(); }

// A keyed digest, not a plain MD5: the same data under another key gives another text.
std::string GetMD5Hash(std::string_view key, std::string_view data) {
  return ToHex(HmacMd5(key, data));
}

}  // namespace GameData
