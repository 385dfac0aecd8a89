// The local game server: everything under "/zindosrv/" that the game asks for.
//
// A request without the right signature gets 401 and a malformed one 400. A signature is good for
// the user that it names as its nonce, and for an hour either side of its time stamp: a game
// resends a transfer request with the header that it first signed. A transfer request that cannot
// be met gets 400 with its reason in the header "ZINDOSTATUS", and one from an address that has
// named too many unknown codes of late gets 429.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "services/database.h"
#include "services/notices.h"
#include "services/service_keys.h"
#include "services/transfers.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

class GameServer {
 public:
  struct Options {
    std::string content_url;              // where the boot reply sends games for their downloads
    std::function<std::int64_t()> clock;  // seconds since 1970; the system's when empty
    std::int64_t transfer_lifetime = 0;   // seconds
    std::size_t questions = 0;            // the game's, which bound a request for their counts
  };

  GameServer(const std::filesystem::path& database_file, ServiceKeys keys, Notices notices,
             Options options);

  // This must outlive the server's threads.
  void AddRoutes(httplib::Server& server);

 private:
  struct Call;
  using Operation = Json (GameServer::*)(const Call&);

  void Answer(Operation operation, const httplib::Request& request, httplib::Response& response);
  bool IsSigned(const httplib::Request& request, std::string& nonce) const;

  Json Boot(const Call& call);
  Json InitUser(const Call& call);
  Json AuthCheck(const Call& call);
  Json Cleared(const Call& call);
  Json StageSummary(const Call& call);
  Json EventList(const Call& call);
  Json EventInfo(const Call& call);
  Json Quiz(const Call& call);
  Json Information(const Call& call);
  Json Upload(const Call& call);
  Json ReceivedCode(const Call& call);
  Json Cancel(const Call& call);
  Json Start(const Call& call);
  Json Finish(const Call& call);

  ServiceKeys m_Keys;
  Notices m_Notices;
  Options m_Options;
  Database m_Database;
  Transfers m_Transfers;
};
