#include "services/transfers.h"

#include <ctime>

#include "engine/io/encoding.h"

namespace {

// A code is copied by hand, so it has none of 0, O, 1 and I.
constexpr std::string_view CODE_ALPHABET = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr int CODE_LENGTH = 10;
constexpr int SESSION_KEY_BYTES = 16;
constexpr std::size_t MOST_GUESSES = 10;
constexpr std::int64_t GUESS_PERIOD = 15 * 60;  // seconds

std::string Hashed(const std::string& secret) { return ToHex(Sha256(secret)); }

}  // namespace

Transfers::Transfers(Database& database, std::string takeover_key, Options options)
    : m_Database(database), m_TakeoverKey(std::move(takeover_key)), m_Options(std::move(options)) {
  if (!m_Options.clock)
    m_Options.clock = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
  // Codes of a database that kept no times live from now.
  if (m_Database.Run("SELECT 1 FROM pragma_table_info('transfers') WHERE name = 'created'")
          .empty()) {
    m_Database.Run("ALTER TABLE transfers ADD COLUMN created INTEGER NOT NULL DEFAULT 0");
    m_Database.Run("UPDATE transfers SET created = ?", {m_Options.clock()});
  }
  // Codes that nobody names again would otherwise keep their documents for ever.
  ForgetExpired();
}

bool Transfers::IsGuessing(const std::string& address) {
  const std::lock_guard lock(m_Guessing);
  const auto found = m_Guesses.find(address);
  if (found == m_Guesses.end()) return false;
  const std::int64_t since = m_Options.clock() - GUESS_PERIOD;
  std::erase_if(found->second, [since](std::int64_t at) { return at <= since; });
  const bool guessing = found->second.size() >= MOST_GUESSES;
  if (found->second.empty()) m_Guesses.erase(found);
  return guessing;
}

void Transfers::NoteGuess(const std::string& address) {
  const std::lock_guard lock(m_Guessing);
  m_Guesses[address].push_back(m_Options.clock());
}

std::string Transfers::Upload(const std::string& document, const std::string& digest) {
  if (!ConstantTimeEqual(ToHex(HmacMd5(m_TakeoverKey, document)), digest)) {
    throw TransferRefusal{TransferRefusal::BAD_DIGEST};
  }
  ForgetExpired();
  std::string code = SecureRandomText(CODE_LENGTH, CODE_ALPHABET);
  m_Database.Run(
      "INSERT INTO transfers(code, state, document, digest, created) VALUES(?, ?, ?, ?, ?)",
      {Hashed(code), static_cast<int>(State::Live), document, digest, m_Options.clock()});
  return code;
}

// There is nothing to record: whoever can name a code has received it.
void Transfers::Acknowledge(const std::string& code) { RequireLive(code); }

// Allowed after a Start too: the new device may have turned the document down.
void Transfers::Cancel(const std::string& code) {
  Database::Transaction transaction(m_Database);
  if (StateOf(code) == State::Finished) throw TransferRefusal{TransferRefusal::ALREADY_FINISHED};
  Close(code, State::Cancelled);
  transaction.Commit();
}

Transfers::Started Transfers::Start(const std::string& code) {
  Database::Transaction transaction(m_Database);
  RequireLive(code);
  const std::string session_key = ToHex(SecureRandomBytes(SESSION_KEY_BYTES));
  const Database::Row row =
      m_Database
          .Run("UPDATE transfers SET session_key = ? WHERE code = ? RETURNING document, digest",
               {Hashed(session_key), Hashed(code)})
          .front();
  transaction.Commit();
  return {session_key, row[0].AsString(), row[1].AsString()};
}

// Refused after a Cancel, so that the code is spent on one device only: the old one has been told
// that it keeps its progress. A repeated Finish of the same session is still a yes.
void Transfers::Finish(const std::string& code, const std::string& session_key) {
  Database::Transaction transaction(m_Database);
  if (StateOf(code) == State::Cancelled) throw TransferRefusal{TransferRefusal::UNKNOWN_CODE};
  const auto sessions = m_Database.Run("SELECT 1 FROM transfers WHERE code = ? AND session_key = ?",
                                       {Hashed(code), Hashed(session_key)});
  if (sessions.empty()) throw TransferRefusal{TransferRefusal::WRONG_SESSION};
  Close(code, State::Finished);
  transaction.Commit();
}

void Transfers::ForgetExpired() {
  m_Database.Run("DELETE FROM transfers WHERE created <= ?",
                 {m_Options.clock() - m_Options.lifetime});
}

Transfers::State Transfers::StateOf(const std::string& code) {
  ForgetExpired();
  const auto rows = m_Database.Run("SELECT state FROM transfers WHERE code = ?", {Hashed(code)});
  if (rows.empty()) throw TransferRefusal{TransferRefusal::UNKNOWN_CODE};
  return static_cast<State>(rows[0][0].AsInt());
}

void Transfers::RequireLive(const std::string& code) {
  const State state = StateOf(code);
  if (state == State::Finished) throw TransferRefusal{TransferRefusal::ALREADY_FINISHED};
  if (state == State::Cancelled) throw TransferRefusal{TransferRefusal::UNKNOWN_CODE};
}

void Transfers::Close(const std::string& code, State state) {
  m_Database.Run("UPDATE transfers SET state = ?, document = NULL, digest = NULL WHERE code = ?",
                 {static_cast<int>(state), Hashed(code)});
}
