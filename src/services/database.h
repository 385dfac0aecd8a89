// A SQLite database whose statements take their values as bound parameters only:
//
//   Database::Transaction transaction(database);
//   database.Run("INSERT INTO users(id) VALUES(?)", {id});
//   const int users = database.Run("SELECT count(*) FROM users")[0][0].AsInt();
//   transaction.Commit();
//
// Values are Json nulls, booleans, numbers and strings. Safe on any thread: a transaction has the
// database to itself. Every failure throws DatabaseError.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/base/json.h"

struct sqlite3;

class DatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Database {
 public:
  // Only a literal converts to this, so no outside text can become part of a statement.
  struct Sql {
    consteval Sql(const char* literal) : text(literal) {}
    const char* text;
  };

  using Row = std::vector<Json>;

  // Rolls back unless it is committed. A reading one sees the database as it was at its first
  // statement, and waits for no writer.
  class Transaction {
   public:
    enum class Kind { Write, Read };

    explicit Transaction(Database& database, Kind kind = Kind::Write);
    ~Transaction();

    void Commit();

   private:
    Database& m_Database;
    std::unique_lock<std::recursive_mutex> m_Lock;
  };

  // Opens the file, or makes one that only its owner can read, and runs the statements of `schema`.
  Database(const std::filesystem::path& file, Sql schema);

  // Runs one statement, and gives the rows it yields.
  std::vector<Row> Run(Sql statement, const std::vector<Json>& parameters = {});

 private:
  struct Closer {
    void operator()(sqlite3* connection) const;
  };

  void Script(Sql statements);
  void Check(int result) const;

  std::string m_Name;
  std::unique_ptr<sqlite3, Closer> m_Connection;
  std::recursive_mutex m_Mutex;
};
