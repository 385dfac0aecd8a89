/*
 * Replaces files by writing the new bytes to an aside file next to the target, syncing it,
 * renaming it over the target and syncing the folder. FileBatch::Add does the writing and Commit
 * the rest, and WriteFile is a batch of one. Before its main steps a write passes through
 * FailIfInjected, which reports to StepWatch and then asks the fault rule of a test. StepWatch can
 * log the steps, or kill the process at a chosen one. The aside names carry the process id, by
 * which RemoveLeftoverWrites tells abandoned files from those in use.
 */
#include "engine/io/file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <utility>

inline namespace engine {
namespace {

namespace fs = std::filesystem;

// Owns one open file; a copy would close the same number twice. The constructor does not throw, so
// callers have to ask IsOpen. O_CLOEXEC keeps programs started meanwhile from inheriting the file.
class Descriptor {
 public:
  Descriptor(const fs::path& path, int flags, mode_t mode = 0)
      : m_Fd(open(path.c_str(), flags | O_CLOEXEC, mode)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (IsOpen()) close(m_Fd);
  }

  bool IsOpen() const { return m_Fd >= 0; }
  int Get() const { return m_Fd; }

 private:
  int m_Fd;
};

std::mutex g_fault_mutex;
WriteFault::Rule g_fault_rule;

constexpr std::string_view ASIDE_PREFIX = ".writing-";

fs::path FolderOf(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : ".";
}

// The steps of this process's writes as the environment asks them to be watched.
class StepWatch {
 public:
  static StepWatch& Instance() {
    static StepWatch watch;
    return watch;
  }

  void Begin(WriteStep step, const fs::path& target) {
    // m_Active never changes after construction, so it is read without the lock, and an ordinary
    // run pays only for this test.
    if (!m_Active || !Counts(target)) return;
    const std::lock_guard lock(m_Mutex);
    ++m_Steps;
    if (!m_Log.empty()) {
      // Opened and written at each step, without a buffer, so that the line is out before a kill
      // at this same step.
      const Descriptor log(m_Log, O_WRONLY | O_APPEND | O_CREAT, 0600);
      const std::string line = fmt::format("{} {}\n", static_cast<int>(step), target.string());
      [[maybe_unused]] const ssize_t written = write(log.Get(), line.data(), line.size());
    }
    // The lock is still held, so an undo that reported a step would wait for it forever.
    if (m_Steps == m_CutPowerAt) CutPower();
    if (m_Steps == m_EndAt || m_Steps == m_CutPowerAt) kill(getpid(), SIGKILL);
  }

  // What a power cut would undo: the bytes of unsynced asides, and unsynced renames.
  void Written(const fs::path& aside) {
    if (!m_Active) return;
    const std::lock_guard lock(m_Mutex);
    m_Unsynced.insert(aside);
  }
  void Synced(const fs::path& aside) {
    if (!m_Active) return;
    const std::lock_guard lock(m_Mutex);
    m_Unsynced.erase(aside);
  }
  void Renamed(const fs::path& target, std::optional<std::string> old_bytes) {
    if (!m_Active) return;
    const std::lock_guard lock(m_Mutex);
    m_Renames.emplace(target, std::move(old_bytes));  // the oldest is what the disk still has
  }
  void FolderSynced(const fs::path& folder) {
    if (!m_Active) return;
    const std::lock_guard lock(m_Mutex);
    std::erase_if(m_Renames,
                  [&folder](const auto& rename) { return FolderOf(rename.first) == folder; });
  }
  bool WantsOldBytes() const { return m_CutPowerAt > 0; }
  void AtPowerCut(std::function<void()> undo) {
    const std::lock_guard lock(m_Mutex);
    m_Undos.push_back(std::move(undo));
  }

 private:
  StepWatch() {
    const auto number = [](const char* name) -> long {
      const char* value = std::getenv(name);
      // An unset or unreadable number becomes 0, which no step matches, as m_Steps is at least 1
      // when compared.
      return value ? std::strtol(value, nullptr, 10) : 0;
    };
    if (const char* under = std::getenv("ZINDO_WRITE_STEPS_UNDER")) {
      m_Under = fs::absolute(under).lexically_normal();
    }
    if (const char* log = std::getenv("ZINDO_COUNT_WRITE_STEPS")) m_Log = log;
    m_EndAt = number("ZINDO_END_AT_WRITE_STEP");
    m_CutPowerAt = number("ZINDO_CUT_POWER_AT_WRITE_STEP");
    m_Active = !m_Log.empty() || m_EndAt > 0 || m_CutPowerAt > 0;
  }

  bool Counts(const fs::path& target) const {
    if (m_Under.empty()) return true;
    const fs::path absolute = fs::absolute(target).lexically_normal();
    const auto [end, unused] =
        std::mismatch(m_Under.begin(), m_Under.end(), absolute.begin(), absolute.end());
    // Whole path steps are compared, so "/data/save2" is not below "/data/save". A folder given
    // with a closing slash ends in an empty step, which need not match.
    return end == m_Under.end() || (std::next(end) == m_Under.end() && end->empty());
  }

  void CutPower() {
    for (const auto& undo : m_Undos) undo();
    for (const fs::path& aside : m_Unsynced) truncate(aside.c_str(), 0);
    for (const auto& [target, old_bytes] : m_Renames) {
      if (!old_bytes) {
        unlink(target.c_str());
        continue;
      }
      const Descriptor file(target, O_WRONLY | O_TRUNC);
      std::string_view bytes = *old_bytes;
      while (!bytes.empty()) {
        const ssize_t written = write(file.Get(), bytes.data(), bytes.size());
        if (written <= 0) break;
        bytes.remove_prefix(written);
      }
      fsync(file.Get());
    }
  }

  bool m_Active = false;
  fs::path m_Under;
  fs::path m_Log;
  long m_EndAt = 0;
  long m_CutPowerAt = 0;
  std::mutex m_Mutex;
  long m_Steps = 0;
  std::set<fs::path> m_Unsynced;
  std::multimap<fs::path, std::optional<std::string>> m_Renames;
  std::vector<std::function<void()>> m_Undos;  // of writers with files of their own
};

[[noreturn]] void Fail(std::string_view action, const fs::path& path, int error) {
  throw IoError(fmt::format("cannot {} {}: {}", action, path.string(),
                            std::generic_category().message(error)));
}

void FailIfInjected(WriteStep step, const fs::path& target) {
  StepWatch::Instance().Begin(step, target);
  const std::lock_guard lock(g_fault_mutex);
  // The rule runs under the lock, so it must not itself write files or make a WriteFault.
  if (g_fault_rule && g_fault_rule(step, target)) Fail("write", target, EIO);
}

void Sync(const fs::path& path) {
  const Descriptor file(path, O_RDONLY);
  if (!file.IsOpen() || fsync(file.Get()) != 0) Fail("sync", path, errno);
  // The path may be an aside file or a folder; the call that does not fit it finds nothing to
  // erase.
  StepWatch::Instance().Synced(path);
  StepWatch::Instance().FolderSynced(path);
}

// A file in a new folder is only as lasting as that folder's own entry.
void MakeFolder(const fs::path& folder) {
  std::error_code error;
  if (fs::is_directory(folder, error)) return;
  // Works from the top down. With only "save" there, "save/a/b" makes "save/a" and syncs "save",
  // then makes "save/a/b" and syncs "save/a".
  if (folder.has_parent_path()) MakeFolder(folder.parent_path());
  fs::create_directory(folder, error);
  if (error) Fail("make the folder", folder, error.value());
  Sync(FolderOf(folder));
}

// Unique, so that two writers of one file never share their half-written bytes.
fs::path AsidePath(const fs::path& target) {
  static std::atomic<unsigned> count;
  // In the target's own folder, because rename cannot cross file systems. The result looks like
  // ".writing-4321-0".
  return FolderOf(target) / fmt::format("{}{}-{}", ASIDE_PREFIX, getpid(), count++);
}

void WriteAll(const Descriptor& file, std::string_view bytes, const fs::path& target) {
  while (!bytes.empty()) {
    const ssize_t written = write(file.Get(), bytes.data(), bytes.size());
    // An interrupted write is tried again, and a partial one goes on with the bytes that are left.
    if (written < 0 && errno != EINTR) Fail("write", target, errno);
    if (written > 0) bytes.remove_prefix(written);
  }
}

void Rename(const fs::path& from, const fs::path& to) {
  FailIfInjected(WriteStep::Rename, to);
  StepWatch& watch = StepWatch::Instance();
  std::optional<std::string> old_bytes;
  // Has to come before the rename, which takes the old content away. It costs a whole read, so it
  // is done only when a cut is planned.
  if (watch.WantsOldBytes()) old_bytes = TryReadFile(to);
  if (rename(from.c_str(), to.c_str()) != 0) Fail("replace", to, errno);
  watch.Renamed(to, std::move(old_bytes));
}

void SyncFolderOf(const fs::path& target) {
  FailIfInjected(WriteStep::SyncFolder, target);
  Sync(FolderOf(target));
}

}  // namespace

FileBatch::~FileBatch() {
  // After a full Commit the list is empty. If Commit threw midway, files already renamed have no
  // aside left, and unlink does nothing for them.
  for (const Staged& file : m_Staged) unlink(file.aside.c_str());
}

void FileBatch::Add(const fs::path& path, std::string_view bytes, FileAccess access) {
  FailIfInjected(WriteStep::Open, path);
  MakeFolder(FolderOf(path));
  const fs::path aside = AsidePath(path);
  unlink(aside.c_str());  // left by a crashed process that had the same id
  const Descriptor file(aside, O_WRONLY | O_CREAT | O_EXCL,
                        access == FileAccess::OwnerOnly ? 0600 : 0666);
  if (!file.IsOpen()) Fail("write", path, errno);
  // The batch does not know this aside until the push_back below, so its destructor would not
  // remove it after a failure here.
  try {
    FailIfInjected(WriteStep::Write, path);
    WriteAll(file, bytes, path);
    StepWatch::Instance().Written(aside);
  } catch (const IoError&) {
    unlink(aside.c_str());
    throw;
  }
  // Only a head start: the disk works on all files of the batch before Commit waits for the first.
  sync_file_range(file.Get(), 0, 0, SYNC_FILE_RANGE_WRITE);
  m_Staged.push_back({aside, path});
}

void FileBatch::Commit() {
  // All asides are synced before the first rename. A target renamed earlier could be left with
  // missing bytes by a power cut.
  for (const Staged& file : m_Staged) {
    FailIfInjected(WriteStep::Sync, file.target);
    Sync(file.aside);
  }
  for (const Staged& file : m_Staged) Rename(file.aside, file.target);
  std::set<fs::path> synced;
  // Emptied first, since every aside now stands at its target. Each folder is synced once: three
  // files in "save" and one in "cache" take two syncs. A failure here throws although the new
  // files are already in place.
  for (const Staged& file : std::exchange(m_Staged, {})) {
    if (synced.insert(FolderOf(file.target)).second) SyncFolderOf(file.target);
  }
}

void WriteFile(const fs::path& path, std::string_view bytes, FileAccess access) {
  FileBatch batch;
  batch.Add(path, bytes, access);
  batch.Commit();
}

void MoveFile(const fs::path& from, const fs::path& to) {
  Rename(from, to);
  SyncFolderOf(to);
}

std::optional<std::string> TryReadFile(const fs::path& path) {
  const Descriptor file(path, O_RDONLY);
  if (!file.IsOpen()) {
    // Only a missing file or folder counts as absent. A folder in place of the file does open, but
    // reading it fails and throws.
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    Fail("read", path, errno);
  }
  std::string bytes;
  char buffer[1 << 16];
  while (const ssize_t count = read(file.Get(), buffer, sizeof buffer)) {
    if (count < 0 && errno != EINTR) Fail("read", path, errno);
    if (count > 0) bytes.append(buffer, count);
  }
  return bytes;
}

std::string ReadFile(const fs::path& path) {
  std::optional<std::string> bytes = TryReadFile(path);
  if (!bytes) Fail("read", path, ENOENT);
  return std::move(*bytes);
}

bool FileExists(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

void RemoveLeftoverWrites(const fs::path& folder) {
  std::error_code error;
  for (auto entry = fs::recursive_directory_iterator(folder, error);
       !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (!name.starts_with(ASIDE_PREFIX)) continue;
    // strtol stops at the second dash: ".writing-4321-7" gives 4321. A name without a number gives
    // 0 and is removed.
    const long pid = std::strtol(name.c_str() + ASIDE_PREFIX.size(), nullptr, 10);
    // A process that still runs may be in the middle of that write.
    const bool runs =
        pid == getpid() || (pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM));
    // Signal 0 only asks whether the process exists, and EPERM means that it does but belongs to
    // another user. This process's own asides stay, as another thread may be writing them.
    if (!runs) unlink(entry->path().c_str());
  }
}

bool IsSafeRelativePath(std::string_view path) {
  // Taken as unsigned, so that the bytes of UTF-8 letters, from 0x80 up, are not negative and
  // refused as control characters.
  const auto is_odd = [](unsigned char c) { return c < ' ' || c == 0x7f || c == '\\'; };
  if (std::ranges::any_of(path, is_odd)) return false;
  while (true) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    // The empty step covers several cases: "/a" has one in front, "a/" at the end, "a//b" in the
    // middle, and an empty path is one.
    if (step.empty() || step == "." || step == "..") return false;
    if (slash == std::string_view::npos) return true;
    path.remove_prefix(slash + 1);
  }
}

void BeginOwnWriteStep(WriteStep step, const fs::path& target) {
  StepWatch::Instance().Begin(step, target);
}

bool IsPowerCutPlanned() { return StepWatch::Instance().WantsOldBytes(); }

void AtPowerCut(std::function<void()> undo) { StepWatch::Instance().AtPowerCut(std::move(undo)); }

WriteFault::WriteFault(Rule should_fail) {
  const std::lock_guard lock(g_fault_mutex);
  // The process has a single rule, so two faults must not overlap: a later one replaces the
  // earlier, and the first to be destroyed clears it.
  g_fault_rule = std::move(should_fail);
}

WriteFault::WriteFault(WriteStep step)
    : WriteFault([step](WriteStep current, const fs::path&) { return current == step; }) {}

WriteFault::~WriteFault() {
  const std::lock_guard lock(g_fault_mutex);
  g_fault_rule = nullptr;
}

}  // namespace engine
