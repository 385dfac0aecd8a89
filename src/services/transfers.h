// The game server's half of moving progress between devices.
//
//   old device:  Upload gives a code; Acknowledge confirms that it is live
//   new device:  Start gives the document and a session key; Finish spends the code
//
// Any reply can be lost, so every step may be repeated. Each Start makes a new session key and
// voids the last, so only one device can finish. Cancel and Finish each close the code, and the
// one that comes second is refused. Codes and keys are stored as digests only.
//
// A code lives for a set time from its upload, after which it is unknown and its document is gone.
// An address that names too many unknown codes within a while is told to wait.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "services/database.h"

// A request that is well formed and cannot be met.
struct TransferRefusal {
  enum Status {
    BAD_DIGEST = 310,
    UNKNOWN_CODE = 320,
    WRONG_SESSION = 340,
    ALREADY_FINISHED = 553,
  };

  Status status;
};

class Transfers {
 public:
  struct Started {
    std::string session_key;
    std::string document;
    std::string digest;
  };

  struct Options {
    std::function<std::int64_t()> clock;  // seconds since 1970; the system's when empty
    std::int64_t lifetime = 0;            // seconds
  };

  // The database holds the table "transfers", which this brings up to date.
  Transfers(Database& database, std::string takeover_key, Options options);

  // Of the client at `address`. Safe on several threads at once.
  bool IsGuessing(const std::string& address);
  void NoteGuess(const std::string& address);

  // All throw TransferRefusal.
  std::string Upload(const std::string& document, const std::string& digest);
  void Acknowledge(const std::string& code);
  void Cancel(const std::string& code);
  Started Start(const std::string& code);
  void Finish(const std::string& code, const std::string& session_key);

 private:
  enum class State { Live, Cancelled, Finished };  // stored by number

  State StateOf(const std::string& code);
  void RequireLive(const std::string& code);
  void Close(const std::string& code, State state);
  void ForgetExpired();

  Database& m_Database;
  std::string m_TakeoverKey;
  Options m_Options;
  std::mutex m_Guessing;
  std::map<std::string, std::vector<std::int64_t>> m_Guesses;  // times of unknown codes by address
};
