// The local game server: everything under "/zindosrv/" that the game asks for.
//
// A request without the right signature gets 401 and a malformed one 400. A transfer request that
// cannot be met gets 400 with its reason in the header "ZINDOSTATUS".
#pragma once

#include <filesystem>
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
  // `content_url` is where the boot reply sends games for their downloads.
  GameServer(const std::filesystem::path& database_file, ServiceKeys keys, Notices notices,
             std::string content_url);

  // This must outlive the server's threads.
  void AddRoutes(httplib::Server& server);

 private:
  struct Call;
  using Operation = Json (GameServer::*)(const Call&);

  void Answer(Operation operation, const httplib::Request& request, httplib::Response& response);
  bool IsSigned(const httplib::Request& request) const;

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
  std::string m_ContentUrl;
  Database m_Database;
  Transfers m_Transfers;
};
