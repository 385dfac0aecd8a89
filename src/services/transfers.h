// The game server's half of moving progress between devices.
//
//   old device:  Upload gives a code; Acknowledge confirms that it is live
//   new device:  Start gives the document and a session key; Finish spends the code
//
// Any reply can be lost, so every step may be repeated. Each Start makes a new session key and
// voids the last, so only one device can finish. Cancel and Finish each close the code, and the
// one that comes second is refused. Codes and keys are stored as digests only.
#pragma once

#include <string>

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

  // The database holds the table "transfers".
  Transfers(Database& database, std::string takeover_key)
      : m_Database(database), m_TakeoverKey(std::move(takeover_key)) {}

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

  Database& m_Database;
  std::string m_TakeoverKey;
};
