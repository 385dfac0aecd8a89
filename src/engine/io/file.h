// Files. Everything that is saved goes through one routine: write aside, sync, rename, sync the
// folder. Whichever step fails, and whenever the power goes, the file holds its whole old content
// or its whole new one. Safe on any thread.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

inline namespace engine {

// The text names the file and the system's reason.
class IoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class FileAccess { Normal, OwnerOnly };

// Makes the folders on the way. Throws IoError.
void WriteFile(const std::filesystem::path& path, std::string_view bytes,
               FileAccess access = FileAccess::Normal);

// WriteFile for many files, at about the price of one wait for the disk. Each file is replaced
// whole, none before Commit. Both calls throw IoError.
class FileBatch {
 public:
  FileBatch() = default;
  FileBatch(const FileBatch&) = delete;
  FileBatch& operator=(const FileBatch&) = delete;
  ~FileBatch();

  void Add(const std::filesystem::path& path, std::string_view bytes,
           FileAccess access = FileAccess::Normal);
  void Commit();

 private:
  struct Staged {
    std::filesystem::path aside;
    std::filesystem::path target;
  };

  std::vector<Staged> m_Staged;
};

// Replaces `to` in one step. Throws IoError.
void MoveFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Nothing when there is no such file; throws IoError when there is one that cannot be read.
std::optional<std::string> TryReadFile(const std::filesystem::path& path);
// Throws IoError.
std::string ReadFile(const std::filesystem::path& path);
bool FileExists(const std::filesystem::path& path);

// Removes what writes that ended with their process left below `folder`: the aside files of
// processes that no longer run.
void RemoveLeftoverWrites(const std::filesystem::path& folder);

// Whether `path`, joined to any folder, names something inside that folder: it is not absolute,
// and has no empty, "." or ".." step, no backslash and no control character.
bool IsSafeRelativePath(std::string_view path);

enum class WriteStep { Open, Write, Sync, Rename, SyncFolder, Truncate, Remove };

// For a writer that keeps files of its own without WriteFile, such as a database: it reports each
// step of its writes here as the step begins, so that the tests below count those steps and end
// the process at them as they do WriteFile's.
void BeginOwnWriteStep(WriteStep step, const std::filesystem::path& target);
// For such a writer, so that a power cut undoes what it has not made lasting either: whether this
// run plans a cut, and so whether to keep what undoing needs, and what to run at the cut. `undo`
// must neither write through WriteFile nor report steps.
bool IsPowerCutPlanned();
void AtPowerCut(std::function<void()> undo);

// For tests of a sudden end, which start the program with these in its environment:
//   ZINDO_WRITE_STEPS_UNDER=FOLDER   only the steps of writes to files below it count
//   ZINDO_COUNT_WRITE_STEPS=FILE     each step that counts adds a line to the file first
//   ZINDO_END_AT_WRITE_STEP=N        the process is killed as the N-th step, from 1, would begin
//   ZINDO_CUT_POWER_AT_WRITE_STEP=N  the same, once the files are as a power cut would leave them:
//                                    unsynced bytes gone, and renames whose folder is unsynced
//                                    undone

// For tests: while this lives, a step of a write fails when `should_fail` says so.
class WriteFault {
 public:
  using Rule = std::function<bool(WriteStep, const std::filesystem::path& target)>;

  explicit WriteFault(Rule should_fail);
  explicit WriteFault(WriteStep step);
  WriteFault(const WriteFault&) = delete;
  WriteFault& operator=(const WriteFault&) = delete;
  ~WriteFault();
};

}  // namespace engine
