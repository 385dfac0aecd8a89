/*
 * Runs SQL on one SQLite connection, with Json values going in as parameters and coming back as
 * rows, and turns failures into DatabaseError through Check. Run and Transaction take the
 * connection's mutex; a Transaction keeps it for its whole life and rolls back at its end unless
 * it was committed. Beneath the connection, SQLite's file calls pass through the `watched` layer,
 * which reports writes, syncs and removals before handing them to the system's own layer. In a run
 * with a planned power cut, that layer also records what the cut would undo, and puts it back when
 * the cut comes.
 */
#include "services/database.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

#include <map>
#include <set>

#include "engine/io/file.h"

namespace {

constexpr int BUSY_MILLISECONDS = 5000;  // another process may have the same file open

// Positions count from 1. Integers are tested before IsNumber, so that they are bound with all 64
// bits and not as a double. An array or object gives SQLITE_MISMATCH, which Check throws.
int Bind(sqlite3_stmt* statement, int position, const Json& value) {
  if (value.IsNull()) return sqlite3_bind_null(statement, position);
  if (value.IsBool()) return sqlite3_bind_int(statement, position, value.AsBool());
  if (value.IsInteger()) return sqlite3_bind_int64(statement, position, value.AsInt64());
  if (value.IsNumber()) return sqlite3_bind_double(statement, position, value.AsDouble());
  if (!value.IsString()) return SQLITE_MISMATCH;
  const std::string& text = value.AsString();
  // SQLITE_STATIC means that SQLite makes no copy, so the string has to outlive the statement's
  // use of it; in Run the parameters do. The size is passed along, so a zero byte does not end the
  // text.
  return sqlite3_bind_text64(statement, position, text.data(), text.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

// A bool does not come back as one: Bind stores true as the integer 1.
Json Column(sqlite3_stmt* statement, int index) {
  switch (sqlite3_column_type(statement, index)) {
    case SQLITE_NULL:
      return {};
    case SQLITE_INTEGER:
      return sqlite3_column_int64(statement, index);
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, index);
    default:
      // Text and blobs are both read as bytes, with the length asked for after the pointer. An
      // empty blob gives a null pointer and length 0, which makes an empty view.
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, index));
      return std::string_view(bytes, sqlite3_column_bytes(statement, index));
  }
}

// SQLite gives its side files the permissions of the main one.
void CreateOwnerOnly(const std::filesystem::path& file) {
  // O_EXCL leaves an existing file and its permissions alone. Failure is not reported here: if
  // there is still no file, sqlite3_open_v2 fails, as it is not told to create one.
  const int descriptor = open(file.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
  if (descriptor >= 0) close(descriptor);
}

// SQLite's own files, seen through a layer that reports each step of their writes to the file
// layer's watch (BeginOwnWriteStep), so that a test can end the process at any one of them.
namespace watched {

constexpr char NAME[] = "zindo-watched";

// SQLite sets aside one block per open file: this struct, then the real layer's file right behind
// it, at `this + 1`. If this struct takes 16 bytes, the real file starts at byte 16. `base` has to
// stay the first member, because SQLite's pointer to it is cast to File.
struct File {
  sqlite3_file base;
  const char* path;  // SQLite keeps it until the file is closed; null for a temporary file
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
// Register puts the real layer into pAppData.
sqlite3_vfs& Real(sqlite3_vfs* vfs) { return *static_cast<sqlite3_vfs*>(vfs->pAppData); }

// Temporary files have no path and are not reported.
void Begin(WriteStep step, const char* path) {
  if (path) BeginOwnWriteStep(step, path);
}

// What a power cut would undo of SQLite's files, kept only in a run that plans one: the bytes of a
// file since its last sync, and the files made or removed since their folder's last sync. As
// SQLite's layer for this system does, the first sync of a journal that it has made syncs the
// journal's folder, and so does a removal that it asks to be synced.
class Lasting {
 public:
  // Null unless a cut is planned.
  static Lasting* Instance() {
    // The plan is looked up once, at the first call; without one, callers get null and record
    // nothing.
    static const std::unique_ptr<Lasting> instance(IsPowerCutPlanned() ? new Lasting : nullptr);
    return instance.get();
  }

  void Opening(const char* path, int flags) {
    // Has to run before the real open, which would create the file and make it look as if it had
    // been there already.
    if (!path || !(flags & SQLITE_OPEN_CREATE) || access(path, F_OK) == 0) return;
    const std::lock_guard lock(m_Mutex);
    if (const auto removed = m_Removed.find(path); removed != m_Removed.end()) {
      // Say a file holding A was removed and is now made again, with no folder sync between: a cut
      // brings A back, so the content moves to m_Synced and the file is not listed as made.
      // Removing has cleared the path from m_Synced, so the insert finds no older entry.
      m_Synced.insert(m_Removed.extract(removed));  // the old entry is still what lasts
    } else {
      m_Made.insert(path);
    }
    if (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL)) {
      m_SyncsFolder.insert(path);
    }
  }

  // Call before the change, as the file is read here. The first change after a sync takes the copy
  // and later ones keep it: after a sync at "AB", writes that give "AC" and then "AD" leave "AB"
  // recorded.
  void Changing(const char* path) {
    if (!path) return;
    const std::lock_guard lock(m_Mutex);
    if (!m_Synced.contains(path)) m_Synced.emplace(path, Content(path));
  }

  void Synced(const char* path) {
    if (!path) return;
    const std::lock_guard lock(m_Mutex);
    m_Synced.erase(path);
    // The erase finds the path once, so later syncs of the same journal do not count as folder
    // syncs.
    if (m_SyncsFolder.erase(path)) FolderSynced(path);
  }

  void Removing(const char* path, bool syncs_folder) {
    const std::lock_guard lock(m_Mutex);
    const auto synced = m_Synced.find(path);
    // What would come back is the content at the last sync if the file has changed since, and
    // otherwise what it holds now. So this too has to run before the real removal.
    std::string content = synced != m_Synced.end() ? synced->second : Content(path);
    if (synced != m_Synced.end()) m_Synced.erase(synced);
    m_SyncsFolder.erase(path);
    // A file made since the folder's last sync leaves nothing to bring back, so its removal just
    // cancels its making.
    if (!m_Made.erase(path)) m_Removed.emplace(path, std::move(content));
    // Last, so that this removal counts among those made lasting.
    if (syncs_folder) FolderSynced(path);
  }

  // Runs at the cut, with every other thread of the process about to end.
  void Undo() {
    const std::lock_guard lock(m_Mutex);
    // Contents first, then the unlinking: a file that was made and written is in both m_Synced and
    // m_Made, and Put creates it if it is missing.
    for (const auto& [path, content] : m_Synced) Put(path, content);
    for (const auto& [path, content] : m_Removed) Put(path, content);
    for (const std::string& path : m_Made) unlink(path.c_str());
  }

 private:
  Lasting() {
    AtPowerCut([this] { Undo(); });
  }

  // A file that is missing or cannot be read counts as empty.
  static std::string Content(const char* path) { return TryReadFile(path).value_or(""); }

  // Uses plain system calls, so that restoring reports no write steps of its own.
  static void Put(const std::string& path, std::string_view content) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) return;
    while (!content.empty()) {
      const ssize_t written = write(file, content.data(), content.size());
      if (written <= 0) break;
      // A write may take part of the bytes: of 10 with 4 written, the last 6 go round again.
      content.remove_prefix(written);
    }
    fsync(file);
    close(file);
  }

  // Forgets what was made or removed directly in the folder of `path`; entries of other folders
  // stay. The caller holds m_Mutex, which must not be locked a second time here.
  void FolderSynced(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const auto in_folder = [&folder](const std::string& other) {
      return std::filesystem::path(other).parent_path() == folder;
    };
    std::erase_if(m_Made, in_folder);
    std::erase_if(m_Removed, [&](const auto& removed) { return in_folder(removed.first); });
  }

  std::mutex m_Mutex;
  std::map<std::string, std::string> m_Synced;   // the content at the last sync, of changed files
  std::map<std::string, std::string> m_Removed;  // and of removed ones
  std::set<std::string> m_Made;
  std::set<std::string> m_SyncsFolder;  // journals made, until their first sync
};

int Close(sqlite3_file* file) {
  sqlite3_file* real = Of(file).Real();
  // The real file has no methods if its open failed, and then there is nothing to close. Closing
  // is no sync, so Lasting keeps its records of the file.
  return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int Read(sqlite3_file* file, void* bytes, int count, sqlite3_int64 offset) {
  sqlite3_file* real = Of(file).Real();
  return real->pMethods->xRead(real, bytes, count, offset);
}
// The step is reported before anything changes, so a process ended there has not done this write.
// Then Lasting copies the old content, and the real write comes last.
int Write(sqlite3_file* file, const void* bytes, int count, sqlite3_int64 offset) {
  Begin(WriteStep::Write, Of(file).path);
  if (Lasting* lasting = Lasting::Instance()) lasting->Changing(Of(file).path);
  sqlite3_file* real = Of(file).Real();
  return real->pMethods->xWrite(real, bytes, count, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  Begin(WriteStep::Truncate, Of(file).path);
  if (Lasting* lasting = Lasting::Instance()) lasting->Changing(Of(file).path);
  sqlite3_file* real = Of(file).Real();
  return real->pMethods->xTruncate(real, size);
}
// Reported before the real sync, so a cut at this step still loses the unsynced bytes. Lasting
// hears of it afterwards and on success alone; a failed sync leaves the older content recorded.
int Sync(sqlite3_file* file, int flags) {
  Begin(WriteStep::Sync, Of(file).path);
  sqlite3_file* real = Of(file).Real();
  const int result = real->pMethods->xSync(real, flags);
  Lasting* lasting = Lasting::Instance();
  if (lasting && result == SQLITE_OK) lasting->Synced(Of(file).path);
  return result;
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

// The values go by position, so their order has to be that of sqlite3_io_methods. Version 3 is the
// one that has Fetch and Unfetch.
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
  // SQLite calls xClose on a file whose pMethods is set, even if xOpen failed. Ours are therefore
  // set below exactly when the real layer has set its own.
  watched.base.pMethods = nullptr;
  sqlite3_file* real = watched.Real();
  if (Lasting* lasting = Lasting::Instance()) lasting->Opening(path, flags);
  const int result = Real(vfs).xOpen(&Real(vfs), path, real, flags, out_flags);
  if (real->pMethods) watched.base.pMethods = &METHODS;
  return result;
}
int Delete(sqlite3_vfs* vfs, const char* path, int sync_folder) {
  // Reporting and recording come before the removal, while the content can still be read.
  Begin(WriteStep::Remove, path);
  if (Lasting* lasting = Lasting::Instance()) lasting->Removing(path, sync_folder != 0);
  return Real(vfs).xDelete(&Real(vfs), path, sync_folder);
}
// From here to CurrentTimeInt64 calls are passed on unchanged, but with the real layer as their
// vfs argument, since its functions expect their own structure there.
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
    // Static, because SQLite keeps the pointer. szOsFile has to cover both parts of a file: 16
    // bytes of ours and 120 of the real layer's make 136. Version 2 ends with xCurrentTimeInt64,
    // so the system call members stay null.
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
    // Not made the default, so connections opened without this name keep the system's layer.
    return sqlite3_vfs_register(&vfs, /*makeDflt=*/0) == SQLITE_OK;
  }();
  // Null makes sqlite3_open_v2 take the default layer: if registering fails, the database still
  // opens, but unwatched.
  return registered ? NAME : nullptr;
}

}  // namespace watched

}  // namespace

// Does nothing for null. A connection with unfinished statements would stay open; Run finalizes
// its own before it returns.
void Database::Closer::operator()(sqlite3* connection) const { sqlite3_close(connection); }

Database::Database(const std::filesystem::path& file, Sql schema) : m_Name(file.string()) {
  CreateOwnerOnly(file);
  sqlite3* connection = nullptr;
  const int opened =
      sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE, watched::Register());
  // Owned before the check, because SQLite usually hands out a connection even when opening fails:
  // Check reads the message from it, and the throw then closes it.
  m_Connection.reset(connection);
  Check(opened);
  // Set before the first script, so that the set-up below also waits for another process's lock,
  // for up to 5 seconds.
  sqlite3_busy_timeout(connection, BUSY_MILLISECONDS);
  // A setting of the connection, not of the file, and without effect inside a transaction; hence
  // here, before the schema's.
  Script("PRAGMA foreign_keys = ON");
  // So that a commit outlasts a power cut: with a rollback journal, the removal of the journal that
  // commits is made lasting only at this level.
  Script("PRAGMA synchronous = EXTRA");

  // If a statement of the schema fails, the ones before it are rolled back. The schema runs at
  // each opening, so it has to bear a file that already has its tables.
  Transaction transaction(*this);
  Script(schema);
  transaction.Commit();
}

// Runs the first statement of `sql`; SQLite leaves any text after it uncompiled. The lock covers
// the checks too, so that an error message read there belongs to this call.
std::vector<Database::Row> Database::Run(Sql sql, const std::vector<Json>& parameters) {
  const std::scoped_lock lock(m_Mutex);
  sqlite3_stmt* statement = nullptr;
  Check(sqlite3_prepare_v2(m_Connection.get(), sql.text, -1, &statement, nullptr));
  // Finalizes the statement on the throwing paths as well.
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);

  // SQLite would take a missing value as NULL without complaint, so three placeholders with two
  // values are refused here.
  if (sqlite3_bind_parameter_count(statement) != std::ssize(parameters)) Check(SQLITE_RANGE);
  for (int i = 0; i < std::ssize(parameters); ++i) Check(Bind(statement, i + 1, parameters[i]));

  std::vector<Row> rows;
  int result;
  while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
    Row& row = rows.emplace_back();
    for (int i = 0; i < sqlite3_column_count(statement); ++i) row.push_back(Column(statement, i));
  }
  // SQLITE_DONE is the normal end. After an error midway this throws, and the rows read so far are
  // dropped.
  Check(result);
  return rows;
}

// Runs several statements in a row, without parameters, and ignores their rows. It takes no lock:
// Transaction holds the mutex when it calls this, and in the constructor nobody else has the
// object yet.
void Database::Script(Sql statements) {
  Check(sqlite3_exec(m_Connection.get(), statements.text, nullptr, nullptr, nullptr));
}

void Database::Check(int result) const {
  if (result == SQLITE_OK || result == SQLITE_DONE) return;
  // The connection's message describes its own latest result. A code raised here, such as
  // SQLITE_RANGE in Run or SQLITE_MISMATCH from Bind, is not that result, so its general text is
  // used.
  const bool has_details = sqlite3_errcode(m_Connection.get()) == result;
  throw DatabaseError(fmt::format(
      "{}: {}", m_Name, has_details ? sqlite3_errmsg(m_Connection.get()) : sqlite3_errstr(result)));
}

// The mutex is taken before BEGIN, so no other thread's Run gets in between. If BEGIN throws, the
// destructor does not run, but m_Lock still releases the mutex.
Database::Transaction::Transaction(Database& database, Kind kind)
    : m_Database(database), m_Lock(database.m_Mutex) {
  if (kind == Kind::Write) {
    // Takes SQLite's write lock at once, so waiting for another writer happens here and not
    // halfway, at the first write. A plain BEGIN takes no lock until a statement needs one.
    m_Database.Script("BEGIN IMMEDIATE");
  } else {
    m_Database.Script("BEGIN");
  }
}

Database::Transaction::~Transaction() {
  sqlite3* connection = m_Database.m_Connection.get();
  // Autocommit is back on after a commit, or after an error for which SQLite rolled back by
  // itself; then nothing is left to undo. The result of ROLLBACK is ignored, since a destructor
  // must not throw. m_Lock is released after this body, so the rollback is still under the mutex.
  if (!sqlite3_get_autocommit(connection)) {
    sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

// If COMMIT fails this throws, and a transaction still open is rolled back by the destructor.
void Database::Transaction::Commit() { m_Database.Script("COMMIT"); }
