// The local user-stage service: everything under "/zindocsrv/".
//
// Every reply is 200 with a "status_code": 20000 for a request that makes no sense, and 20112 for
// one without a live session. The session alone says who is asking. Accounts' UUIDs and sessions
// are kept only as digests.
//
// The stages are the files of one folder, taken in at the first request after a start:
//   {"id": 7, "featured": true, "ja": {"title": "...", "description": "..."}, "document": {...}}
// Their counts belong to the database, and outlive a change of the file.
//
// A page holds 100 stages at most. A search looks for all its words in the targets 1 (title), 2
// (description) and 3 (author), or in all three if it names none. Values of one filter widen it,
// and different filters narrow each other:
//   1 date        1 the last day, 2 the last week, 3 the last 30 days, 4 older than that
//   2 tag         its id
//   3 difficulty  1 to 5, the nearest whole star
//   4 clear rate  1 to 4, the quarter from the bottom
#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include "services/database.h"

namespace httplib {
class Server;
}

class UserStageServer {
 public:
  UserStageServer(std::filesystem::path database_file, std::filesystem::path stages_folder);
  ~UserStageServer();

  // This must outlive the server's threads.
  void AddRoutes(httplib::Server& server);

 private:
  // Opened at the first request, so that a player who never enters the mode pays nothing for it.
  Database& Store();

  std::filesystem::path m_DatabaseFile;
  std::filesystem::path m_StagesFolder;
  std::mutex m_Opening;
  std::unique_ptr<Database> m_Database;
};
