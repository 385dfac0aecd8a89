#include "engine/io/file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <set>
#include <utility>

inline namespace engine {
namespace {

namespace fs = std::filesystem;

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

[[noreturn]] void Fail(std::string_view action, const fs::path& path, int error) {
  throw IoError(fmt::format("cannot {} {}: {}", action, path.string(),
                            std::generic_category().message(error)));
}

void FailIfInjected(WriteStep step, const fs::path& target) {
  const std::lock_guard lock(g_fault_mutex);
  if (g_fault_rule && g_fault_rule(step, target)) Fail("write", target, EIO);
}

fs::path FolderOf(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : ".";
}

void Sync(const fs::path& path) {
  const Descriptor file(path, O_RDONLY);
  if (!file.IsOpen() || fsync(file.Get()) != 0) Fail("sync", path, errno);
}

// A file in a new folder is only as lasting as that folder's own entry.
void MakeFolder(const fs::path& folder) {
  std::error_code error;
  if (fs::is_directory(folder, error)) return;
  if (folder.has_parent_path()) MakeFolder(folder.parent_path());
  fs::create_directory(folder, error);
  if (error) Fail("make the folder", folder, error.value());
  Sync(FolderOf(folder));
}

// Unique, so that two writers of one file never share their half-written bytes.
fs::path AsidePath(const fs::path& target) {
  static std::atomic<unsigned> count;
  return FolderOf(target) / fmt::format(".writing-{}-{}", getpid(), count++);
}

void WriteAll(const Descriptor& file, std::string_view bytes, const fs::path& target) {
  while (!bytes.empty()) {
    const ssize_t written = write(file.Get(), bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) Fail("write", target, errno);
    if (written > 0) bytes.remove_prefix(written);
  }
}

void Rename(const fs::path& from, const fs::path& to) {
  FailIfInjected(WriteStep::Rename, to);
  if (rename(from.c_str(), to.c_str()) != 0) Fail("replace", to, errno);
}

void SyncFolderOf(const fs::path& target) {
  FailIfInjected(WriteStep::SyncFolder, target);
  Sync(FolderOf(target));
}

}  // namespace

FileBatch::~FileBatch() {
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
  try {
    FailIfInjected(WriteStep::Write, path);
    WriteAll(file, bytes, path);
  } catch (const IoError&) {
    unlink(aside.c_str());
    throw;
  }
  // Only a head start: the disk works on all files of the batch before Commit waits for the first.
  sync_file_range(file.Get(), 0, 0, SYNC_FILE_RANGE_WRITE);
  m_Staged.push_back({aside, path});
}

void FileBatch::Commit() {
  for (const Staged& file : m_Staged) {
    FailIfInjected(WriteStep::Sync, file.target);
    Sync(file.aside);
  }
  for (const Staged& file : m_Staged) Rename(file.aside, file.target);
  std::set<fs::path> synced;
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

bool IsSafeRelativePath(std::string_view path) {
  const auto is_odd = [](unsigned char c) { return c < ' ' || c == 0x7f || c == '\\'; };
  if (std::ranges::any_of(path, is_odd)) return false;
  while (true) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    if (step.empty() || step == "." || step == "..") return false;
    if (slash == std::string_view::npos) return true;
    path.remove_prefix(slash + 1);
  }
}

WriteFault::WriteFault(Rule should_fail) {
  const std::lock_guard lock(g_fault_mutex);
  g_fault_rule = std::move(should_fail);
}

WriteFault::WriteFault(WriteStep step)
    : WriteFault([step](WriteStep current, const fs::path&) { return current == step; }) {}

WriteFault::~WriteFault() {
  const std::lock_guard lock(g_fault_mutex);
  g_fault_rule = nullptr;
}

}  // namespace engine
