#include "services/database.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <unistd.h>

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

}  // namespace

void Database::Closer::operator()(sqlite3* connection) const { sqlite3_close(connection); }

Database::Database(const std::filesystem::path& file, Sql schema) : m_Name(file.string()) {
  CreateOwnerOnly(file);
  sqlite3* connection = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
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
