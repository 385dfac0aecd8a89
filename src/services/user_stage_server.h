// The local user-stage service: everything under "/zindocsrv/".
//
// Every reply is 200 with a "status_code": 20000 for a request that makes no sense, and 20112 for
// one without a live session. The session alone says who is asking. Accounts' UUIDs and sessions
// are kept only as digests.
//
// The stages are the files of one folder, taken in at the first request after a start:
//   {"id": 7, "featured": true, "ja": {"title": "...", "description": "..."}, "document": {...}}
// Their counts belong to the database, and outlive a change of the file. A stage arrives when its
// file is first taken in.
//
// The new arrivals are the stages of the last day up to the newest arrival. A service that keeps
// receiving stages always has some; this one receives them only with new files, and would otherwise
// show none a day after its first start.
//
// Every page of a list is sorted, and filtered by difficulty and clear rate, by the counts as they
// stood at its "origine_time", so that a play, a like, a vote or a my-list change between two pages
// moves no stage from one page to another. The counts that a page shows are those of now.
//
// A page holds 100 stages at most. A search looks for all its words in the targets 1 (title), 2
// (description) and 3 (author), or in all three if it names none. Values of one filter widen it,
// and different filters narrow each other:
//   1 date        1 the last day, 2 the last week, 3 the last 30 days, 4 older than that
//   2 tag         its id
//   3 difficulty  1 to 5, the nearest whole star
//   4 clear rate  1 to 4, the quarter from the bottom
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "services/database.h"

namespace httplib {
class Server;
}

class UserStageServer {
 public:
  static constexpr char PREFIX[] = "/zindocsrv";

  // Milliseconds since 1970; the system's clock unless given.
  using Clock = std::function<std::int64_t()>;

  UserStageServer(std::filesystem::path database_file, std::filesystem::path stages_folder,
                  Clock clock = {});
  ~UserStageServer();

  // This must outlive the server's threads.
  void AddRoutes(httplib::Server& server);
  // The reply to a POST of `body` to `path`, which starts with PREFIX; nothing for an unknown path.
  // Safe on several threads at once.
  std::optional<Json> Answer(std::string_view path, const std::string& body);

 private:
  // Opened at the first request, so that a player who never enters the mode pays nothing for it.
  Database& Store();
  // Connections of their own for the calls that only read, which so wait for no write.
  Database& Reader();

  std::filesystem::path m_DatabaseFile;
  std::filesystem::path m_StagesFolder;
  Clock m_Clock;
  std::mutex m_Opening;
  std::unique_ptr<Database> m_Database;
  std::array<std::unique_ptr<Database>, 4> m_Readers;
  std::atomic<unsigned> m_NextReader = 0;
};
