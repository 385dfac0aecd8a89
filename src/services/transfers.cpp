#include "services/transfers.h"

#include "engine/io/encoding.h"

namespace {

// A code is copied by hand, so it has none of 0, O, 1 and I.
constexpr std::string_view CODE_ALPHABET = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr int CODE_LENGTH = 10;
constexpr int SESSION_KEY_BYTES = 16;

std::string Hashed(const std::string& secret) { return ToHex(Sha256(secret)); }

}  // namespace

std::string Transfers::Upload(const std::string& document, const std::string& digest) {
  if (!ConstantTimeEqual(ToHex(HmacMd5(m_TakeoverKey, document)), digest)) {
    throw TransferRefusal{TransferRefusal::BAD_DIGEST};
  }
  std::string code = SecureRandomText(CODE_LENGTH, CODE_ALPHABET);
  m_Database.Run("INSERT INTO transfers(code, state, document, digest) VALUES(?, ?, ?, ?)",
                 {Hashed(code), static_cast<int>(State::Live), document, digest});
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

Transfers::State Transfers::StateOf(const std::string& code) {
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
