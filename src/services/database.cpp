#include "services/database.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include "engine/io/file.h"

namespace {

constexpr int BUSY_MILLISECONDS = 5000;  // another process may have the same file open

int Bind(sqlite3_stmt* statement, int position, const Json& value) {
  if (value.IsNull()) return sqlite3_bind_null(statement, position);
  if (value.IsBool()) return sqlite3_bind_int(statement, position, value.AsBool());
  if (value.IsInteger()) return sqlite3_bind_int64(statement, position, value.AsInt64());
  if (value.IsNumber()) return sqlite3_bind_double(statement, position, value.AsDouble());
  if (!value.IsString()) return SQLITE_MISMATCH;
  const std::string& text = value.AsString();
  return sqlite3_bind_text64(statement, position, text.data(), text.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

Json Column(sqlite3_stmt* statement, int index) {
  switch (sqlite3_column_type(statement, index)) {
    case SQLITE_NULL:
      return {};
    case SQLITE_INTEGER:
      return sqlite3_column_int64(statement, index);
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, index);
    default:
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, index));
      return std::string_view(bytes, sqlite3_column_bytes(statement, index));
  }
}

// SQLite gives its side files the permissions of the main one.
void CreateOwnerOnly(const std::filesystem::path& file) {
  const int descriptor = open(file.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
  if (descriptor >= 0) close(descriptor);
}

// SQLite's own files, seen through a layer that reports each step of their writes to the file
// layer's watch (BeginOwnWriteStep), so that a test can end the process at any one of them.
namespace watched {

constexpr char NAME[] = "zindo-watched";

struct File {
  sqlite3_file base;
  const char* path;  // SQLite keeps it until the file is closed; null for a temporary file
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
sqlite3_vfs& Real(sqlite3_vfs* vfs) { return *static_cast<sqlite3_vfs*>(vfs->pAppData); }

void Begin(WriteStep step, const char* path) {
  if (path) BeginOwnWriteStep(step, path);
}

int Close(sqlite3_file* file) {
  sqlite3_file* real = Of(file).Real();
  return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int Read(sqlite3_file* file, void* bytes, int count, sqlite3_int64 offset) {
  sqlite3_file* real = Of(file).Real();
  return real->pMethods->xRead(real, bytes, count, offset);
}
int Write(sqlite3_file* file, const void* bytes, int count, sqlite3_int64 offset) {
  Begin(WriteStep::Write, Of(file).path);
  sqlite3_file* real = Of(file).Real();
  return real->pMethods->xWrite(real, bytes, count, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  Begin(WriteStep::Truncate, Of(file).path);
  sqlite3_file* real = Of(file).Real();
  return real->pMethods->xTruncate(real, size);
}
int Sync(sqlite3_file* file, int flags) {
  Begin(WriteStep::Sync, Of(file).path);
  sqlite3_file* real = Of(file).Real();
  return real->pMethods->xSync(real, flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
  sqlite3_file* real = Of(file).Real();
  return real->pMethods->xFileSize(real, size);
}
int Lock(sqlite3_file* file, int level) {
  sqlite3_file* real = Of(file).Real();
  return real->pMethods->xLock(real, level);
}
int Unlock(sqlite3_file* file, int level) {
  sqlite3_file* real = Of(file).Real();
  return real->pMethods->xUnlock(real, level);
}
int CheckReservedLock(sqlite3_file* file, int* result) {
  sqlite3_file* real = Of(file).Real();
  return real->pMethods->xCheckReservedLock(real, result);
}
int FileControl(sqlite3_file* file, int operation, void* argument) {
  sqlite3_file* real = Of(file).Real();
  return real->pMethods->xFileControl(real, operation, argument);
}
int SectorSize(sqlite3_file* file) {
  sqlite3_file* real = Of(file).Real();
  return real->pMethods->xSectorSize(real);
}
int DeviceCharacteristics(sqlite3_file* file) {
  sqlite3_file* real = Of(file).Real();
  return real->pMethods->xDeviceCharacteristics(real);
}
// The shared memory of a write-ahead log holds nothing that outlives its processes.
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
  sqlite3_file* real = Of(file).Real();
  return real->pMethods->xShmMap(real, region, size, extend, memory);
}
int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
  sqlite3_file* real = Of(file).Real();
  return real->pMethods->xShmLock(real, offset, count, flags);
}
void ShmBarrier(sqlite3_file* file) {
  sqlite3_file* real = Of(file).Real();
  real->pMethods->xShmBarrier(real);
}
int ShmUnmap(sqlite3_file* file, int remove) {
  sqlite3_file* real = Of(file).Real();
  return real->pMethods->xShmUnmap(real, remove);
}
// Pages read in place; SQLite writes none through them.
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int count, void** pages) {
  sqlite3_file* real = Of(file).Real();
  return real->pMethods->xFetch(real, offset, count, pages);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pages) {
  sqlite3_file* real = Of(file).Real();
  return real->pMethods->xUnfetch(real, offset, pages);
}

constexpr sqlite3_io_methods METHODS = {3,
                                        Close,
                                        Read,
                                        Write,
                                        Truncate,
                                        Sync,
                                        FileSize,
                                        Lock,
                                        Unlock,
                                        CheckReservedLock,
                                        FileControl,
                                        SectorSize,
                                        DeviceCharacteristics,
                                        ShmMap,
                                        ShmLock,
                                        ShmBarrier,
                                        ShmUnmap,
                                        Fetch,
                                        Unfetch};

int Open(sqlite3_vfs* vfs, sqlite3_filename path, sqlite3_file* file, int flags, int* out_flags) {
  File& watched = Of(file);
  watched.path = path;
  watched.base.pMethods = nullptr;
  sqlite3_file* real = watched.Real();
  const int result = Real(vfs).xOpen(&Real(vfs), path, real, flags, out_flags);
  if (real->pMethods) watched.base.pMethods = &METHODS;
  return result;
}
int Delete(sqlite3_vfs* vfs, const char* path, int sync_folder) {
  Begin(WriteStep::Remove, path);
  return Real(vfs).xDelete(&Real(vfs), path, sync_folder);
}
int Access(sqlite3_vfs* vfs, const char* path, int flags, int* result) {
  return Real(vfs).xAccess(&Real(vfs), path, flags, result);
}
int FullPathname(sqlite3_vfs* vfs, const char* path, int size, char* out) {
  return Real(vfs).xFullPathname(&Real(vfs), path, size, out);
}
void* DlOpen(sqlite3_vfs* vfs, const char* path) { return Real(vfs).xDlOpen(&Real(vfs), path); }
void DlError(sqlite3_vfs* vfs, int size, char* out) { Real(vfs).xDlError(&Real(vfs), size, out); }
void (*DlSym(sqlite3_vfs* vfs, void* library, const char* symbol))() {
  return Real(vfs).xDlSym(&Real(vfs), library, symbol);
}
void DlClose(sqlite3_vfs* vfs, void* library) { Real(vfs).xDlClose(&Real(vfs), library); }
int Randomness(sqlite3_vfs* vfs, int size, char* out) {
  return Real(vfs).xRandomness(&Real(vfs), size, out);
}
int Sleep(sqlite3_vfs* vfs, int microseconds) { return Real(vfs).xSleep(&Real(vfs), microseconds); }
int CurrentTime(sqlite3_vfs* vfs, double* now) { return Real(vfs).xCurrentTime(&Real(vfs), now); }
int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
  return Real(vfs).xGetLastError(&Real(vfs), size, out);
}
int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* now) {
  return Real(vfs).xCurrentTimeInt64(&Real(vfs), now);
}

// Registered once, over the system's default.
const char* Register() {
  static const bool registered = [] {
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    static sqlite3_vfs vfs = {.iVersion = 2,
                              .szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile,
                              .mxPathname = real->mxPathname,
                              .pNext = nullptr,
                              .zName = NAME,
                              .pAppData = real,
                              .xOpen = Open,
                              .xDelete = Delete,
                              .xAccess = Access,
                              .xFullPathname = FullPathname,
                              .xDlOpen = DlOpen,
                              .xDlError = DlError,
                              .xDlSym = DlSym,
                              .xDlClose = DlClose,
                              .xRandomness = Randomness,
                              .xSleep = Sleep,
                              .xCurrentTime = CurrentTime,
                              .xGetLastError = GetLastError,
                              .xCurrentTimeInt64 = CurrentTimeInt64,
                              .xSetSystemCall = nullptr,
                              .xGetSystemCall = nullptr,
                              .xNextSystemCall = nullptr};
    return sqlite3_vfs_register(&vfs, /*makeDflt=*/0) == SQLITE_OK;
  }();
  return registered ? NAME : nullptr;
}

}  // namespace watched

}  // namespace

void Database::Closer::operator()(sqlite3* connection) const { sqlite3_close(connection); }

Database::Database(const std::filesystem::path& file, Sql schema) : m_Name(file.string()) {
  CreateOwnerOnly(file);
  sqlite3* connection = nullptr;
  const int opened =
      sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE, watched::Register());
  m_Connection.reset(connection);
  Check(opened);
  sqlite3_busy_timeout(connection, BUSY_MILLISECONDS);
  Script("PRAGMA foreign_keys = ON");

  Transaction transaction(*this);
  Script(schema);
  transaction.Commit();
}

std::vector<Database::Row> Database::Run(Sql sql, const std::vector<Json>& parameters) {
  const std::scoped_lock lock(m_Mutex);
  sqlite3_stmt* statement = nullptr;
  Check(sqlite3_prepare_v2(m_Connection.get(), sql.text, -1, &statement, nullptr));
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);

  if (sqlite3_bind_parameter_count(statement) != std::ssize(parameters)) Check(SQLITE_RANGE);
  for (int i = 0; i < std::ssize(parameters); ++i) Check(Bind(statement, i + 1, parameters[i]));

  std::vector<Row> rows;
  int result;
  while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
    Row& row = rows.emplace_back();
    for (int i = 0; i < sqlite3_column_count(statement); ++i) row.push_back(Column(statement, i));
  }
  Check(result);
  return rows;
}

void Database::Script(Sql statements) {
  Check(sqlite3_exec(m_Connection.get(), statements.text, nullptr, nullptr, nullptr));
}

void Database::Check(int result) const {
  if (result == SQLITE_OK || result == SQLITE_DONE) return;
  const bool has_details = sqlite3_errcode(m_Connection.get()) == result;
  throw DatabaseError(fmt::format(
      "{}: {}", m_Name, has_details ? sqlite3_errmsg(m_Connection.get()) : sqlite3_errstr(result)));
}

Database::Transaction::Transaction(Database& database, Kind kind)
    : m_Database(database), m_Lock(database.m_Mutex) {
  if (kind == Kind::Write) {
    m_Database.Script("BEGIN IMMEDIATE");
  } else {
    m_Database.Script("BEGIN");
  }
}

Database::Transaction::~Transaction() {
  sqlite3* connection = m_Database.m_Connection.get();
  if (!sqlite3_get_autocommit(connection)) {
    sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

void Database::Transaction::Commit() { m_Database.Script("COMMIT"); }
