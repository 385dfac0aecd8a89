/*
 * Runs the local game server on a temporary data folder and talks to it over real connections,
 * mostly as a game would: with signed requests whose status, refusal code and JSON are compared.
 * Exchange is the common path for POST requests and signs them as user "u" unless the caller
 * brings its own header. Services started one after another in a test share the folder, which is
 * how keys, transfer codes and their expiry are checked across restarts. RawConnection goes below
 * HTTP to act as a client that never finishes its request, and the last test uses the database
 * directly.
 */
#include "services/local_services.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <ctime>
#include <thread>

#include "app/installed_services.h"
#include "engine/base/error.h"
#include "engine/io/encoding.h"
#include "engine/io/file.h"
#include "framework/request_signature.h"
#include "services/database.h"
#include "support/damage.h"
#include "support/engine_fixture.h"
#include "support/fault_server.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

class Services : public EngineTest {
 protected:
  // Port 0 lets the system choose a free port, so tests don't compete for one; Address() tells
  // which it was.
  LocalServicesOptions Options(int port = 0) const {
    return InstalledServices(m_Data.Path(), port);
  }

  // Signed by the user "u", now unless told otherwise.
  static std::string Authorization(const LocalServices& services, const std::string& endpoint,
                                   const std::string& nonce = "u",
                                   std::optional<std::string> timestamp = {}) {
    const Json keys = services.ClientSettings();
    // The signature covers the method and the full URL, so a header made for one endpoint is
    // refused at another. The keys come from the running services, as each data folder has its
    // own.
    const RequestSignature signature{"POST", services.Address() + "/zindosrv/" + endpoint, nonce,
                                     keys["product_key"].AsString(),
                                     timestamp.value_or(std::to_string(std::time(nullptr)))};
    return signature.Header(keys["signing_key"].AsString());
  }

  struct Reply {
    int status;
    std::string refusal;  // the header "ZINDOSTATUS"
    Json body;
  };

  static Reply Exchange(const LocalServices& services, const std::string& endpoint,
                        const std::string& body, HttpHeaders headers = {}) {
    headers.emplace_back("Content-Type", "application/json");
    // Signs only if the caller gave no header of its own, even an empty one. The name is compared
    // as written, so callers have to spell it in lower case.
    if (std::ranges::none_of(headers,
                             [](const auto& header) { return header.first == "authorization"; })) {
      headers.emplace_back("authorization", Authorization(services, endpoint));
    }
    const HttpRequest request(
        {.url = services.Address() + "/zindosrv/" + endpoint, .headers = headers, .body = body});
    // The request is carried on by stepping the engine, so a plain blocking wait would not do
    // here.
    EXPECT_TRUE(StepUntil([&] { return request.IsDone(); }));
    Reply reply{request.Status(), request.Header("ZINDOSTATUS").value_or(""), Json()};
    try {
      // Some replies, such as refusals, need not carry JSON. The body then stays null, and the
      // test can still look at the status.
      reply.body = Json::Parse(request.Body());
    } catch (const DataError&) {
    }
    return reply;
  }

  // Gives the status.
  static int Post(const LocalServices& services, const std::string& endpoint,
                  const std::string& body, std::optional<std::string> authorization = {}) {
    HttpHeaders headers;
    if (authorization) headers.emplace_back("authorization", *authorization);
    return Exchange(services, endpoint, body, headers).status;
  }

  // An id that the game server has handed out, as to a fresh install.
  static std::string NewUser(const LocalServices& services) {
    const Json keys = services.ClientSettings();
    const std::string url = services.Address() + "/zindosrv/inituser";
    // There is no user id to sign with yet, so the nonce is the fixed "InitUser"; the method is
    // GET, which is why Authorization() can't be used.
    const RequestSignature signature{"GET", url, "InitUser", keys["product_key"].AsString(),
                                     std::to_string(std::time(nullptr))};
    const HttpRequest request(
        {.url = url,
         .headers = {{"authorization", signature.Header(keys["signing_key"].AsString())}}});
    EXPECT_TRUE(StepUntil([&] { return request.IsDone(); }));
    EXPECT_EQ(request.Status(), 200);
    const Json reply = Json::Parse(request.Body());
    return reply["user_id"].AsString();
  }

  // Gives the code.
  static std::string Upload(const LocalServices& services) {
    const std::string document = R"({"user_id":"u"})";
    // The digest is taken over the very bytes that are sent, so the document must not be changed
    // or formatted anew after this.
    const std::string digest =
        ToHex(HmacMd5(services.ClientSettings()["takeover_key"].AsString(), document));
    const Reply reply = Exchange(services, "takeover/upload", document, {{"md5", digest}});
    EXPECT_EQ(reply.status, 200);
    return reply.body["pass"].IsString() ? reply.body["pass"].AsString() : "";
  }

  static Reply Acknowledge(const LocalServices& services, const std::string& code) {
    return Exchange(services, "takeover/recievedcode", Json(Json::Object{{"pass", code}}).Dump());
  }

  // Outlives the services that a test starts as local variables, so they are stopped before the
  // folder is removed.
  TempFolder m_Data;
};

TEST_F(Services, KeysAreMadeOnceForEachDataFolderAndKeptFromOtherUsers) {
  // Each call is a complete start and stop, so two equal results mean that the key was read back
  // from the folder.
  const auto signing_key = [](const LocalServicesOptions& options) {
    return LocalServices(options).ClientSettings()["signing_key"].AsString();
  };
  // What a run that was ended in the middle of a write left, and what a running one is writing.
  m_Data.Write(".writing-4194305-0", "half");
  // The first number in the name is a process id. This one belongs to the running test, so the
  // file must survive the start, while the one above, beyond the largest id that Linux gives out
  // (4194304), must be cleared away.
  const std::string running = fmt::format(".writing-{}-999", getpid());
  m_Data.Write(running, "half");
  const std::string key = signing_key(Options());
  EXPECT_FALSE(FileExists(m_Data.Path() / ".writing-4194305-0"));
  EXPECT_TRUE(FileExists(m_Data.Path() / running));
  // Removed before the permissions are checked, since the test wrote this file itself and not the
  // services.
  std::filesystem::remove(m_Data.Path() / running);
  EXPECT_EQ(key.size(), 40u);
  EXPECT_EQ(signing_key(Options()), key);
  const TempFolder other;
  // The folder "new" does not exist yet; the start has to create it.
  EXPECT_NE(signing_key(InstalledServices(other.Path() / "new")), key);

  using std::filesystem::perms;
  for (const auto& file : std::filesystem::directory_iterator(m_Data.Path())) {
    // Masks out the owner's bits: 0600 leaves nothing and passes, while 0640 leaves 0040 and
    // fails.
    EXPECT_EQ(file.status().permissions() & (perms::group_all | perms::others_all), perms::none)
        << file;
  }
}

TEST_F(Services, APortInUseOrBrokenNoticesStopTheStart) {
  const LocalServices first(Options());
  // Searches from the end, because the address has an earlier colon after its scheme.
  const int port = std::stoi(first.Address().substr(first.Address().rfind(':') + 1));
  EXPECT_THROW(LocalServices(Options(port)), IoError);

  m_Data.Write("notices/notices.json", R"({"format": 1, "events": [{"event_status": "open"}]})");
  EXPECT_THAT(
      [&] { LocalServices{Options()}; },
      ThrowsMessage<DataError>(AllOf(HasSubstr("notices.json"), HasSubstr("event_status"))));
}

TEST_F(Services, AnyFlawInTheSignatureGets401) {
  const LocalServices services(Options());
  const std::string good = Authorization(services, "eventskelbane");
  EXPECT_EQ(Post(services, "eventskelbane", "{}", good), 200);
  EXPECT_EQ(Post(services, "eventskelbane", "{}", Authorization(services, "boot")), 401);
  // At every fifth character the header is tried once with that character replaced and once cut
  // off before it. At place 0 the cut leaves an empty header, which must be refused too.
  for (std::size_t place = 0; place < good.size(); place += 5) {
    std::string changed = good;
    changed[place] = '_';
    EXPECT_EQ(Post(services, "eventskelbane", "{}", changed), 401) << changed;
    EXPECT_EQ(Post(services, "eventskelbane", "{}", good.substr(0, place)), 401);
  }
}

TEST_F(Services, AMalformedRequestGetsA4xx) {
  const LocalServices services(Options());
  for (const char* endpoint : {"boot", "cleared", "stagesummaryids", "eventlist", "information",
                               "event/info", "takeover/upload", "takeover/recievedcode",
                               "takeover/cancel", "takeover/start", "takeover/finish"}) {
    // The bodies are cut short, of the wrong type, lacking their fields, and nested 100000 deep,
    // which a parser that recurses without a limit would not survive. Their signatures are good,
    // so the 400 is about the body.
    for (const std::string& body : {std::string("{"), {"[]"}, {"{}"}, std::string(100000, '[')}) {
      EXPECT_EQ(Post(services, endpoint, body), 400) << endpoint << " " << body.substr(0, 9);
    }
  }
  EXPECT_EQ(Post(services, "cleared", R"({"user_id":"","stage":1,"draw_count":1})"), 400);
  EXPECT_EQ(Post(services, "cleared", R"({"user_id":"u","stage":-1,"draw_count":1})"), 400);
  // Left open at the end, so that the two lines below can finish it with a number, which is
  // refused, and with a list, which is accepted.
  const std::string unknown_event = R"({"event_id":1,"lang":"en","user_id":"u","cleared_list":)";
  EXPECT_EQ(Post(services, "event/info", unknown_event + "7}"), 400);
  EXPECT_EQ(Post(services, "event/info", unknown_event + "[7]}"), 200);
  EXPECT_EQ(Post(services, "nothing", "{}"), 404);
  const std::size_t questions =
      std::ranges::distance(std::filesystem::directory_iterator(Options().content / "questions"));
  // As many ids as there are entries in the questions folder are accepted, and one more is
  // refused.
  for (const std::size_t count : {questions, questions + 1}) {
    Json ids = Json::Array();
    for (std::size_t id = 0; id < count; ++id) ids.Append(static_cast<int>(id));
    EXPECT_EQ(Post(services, "stagesummaryids", Json(Json::Object{{"stage_ids", ids}}).Dump()),
              count == questions ? 200 : 400);
  }
  for (const auto& body : DamagedCopies(R"({"user_id":"u","stage":1,"draw_count":1})", 100)) {
    // Damage can leave a valid body (200), break it (400) or change the user's id so that it no
    // longer matches the signature (401). A status such as 500 would mean that the damage got
    // through to the code behind.
    EXPECT_THAT(Post(services, "cleared", body), testing::AnyOf(200, 400, 401)) << body;
  }
}

// A game's own retries resend the header of its first try, which may be some minutes old.
TEST_F(Services, ASignatureIsGoodForItsOwnUserOnlyAndForAnHourAroundItsTime) {
  const LocalServices services(Options());
  const std::string u = NewUser(services);
  const std::int64_t now = std::time(nullptr);
  // With an hour as the limit, 3000 seconds (50 minutes) either way pass and 3700 (over 61
  // minutes) don't. The rows with "v" and "InitUser" are signed correctly, but not by the user in
  // the body.
  const struct {
    std::string nonce;
    std::string body_user;
    std::string timestamp;
    int status;
  } cases[] = {
      {u, u, std::to_string(now), 200},          {u, u, std::to_string(now - 3000), 200},
      {u, u, std::to_string(now + 3000), 200},   {"v", u, std::to_string(now), 401},
      {"InitUser", u, std::to_string(now), 401}, {u, u, std::to_string(now - 3700), 401},
      {u, u, std::to_string(now + 3700), 401},   {u, u, "5", 401},
      {u, u, std::to_string(now) + "x", 401},    {u, u, "", 401},
  };
  for (const auto& call : cases) {
    const std::string body =
        fmt::format(R"({{"user_id":"{}","stage":1,"draw_count":1}})", call.body_user);
    EXPECT_EQ(Post(services, "cleared", body,
                   Authorization(services, "cleared", call.nonce, call.timestamp)),
              call.status)
        << call.nonce << " " << call.timestamp;
  }
  const std::string boot = R"({"user_id":"","platform":"google","version_name":"1"})";
  // A first boot has no user id yet, so here the nonce "InitUser" is accepted along with an empty
  // id.
  EXPECT_EQ(Post(services, "boot", boot, Authorization(services, "boot", "InitUser")), 200);

  const std::string summary = R"({"stage_ids":[1]})";
  EXPECT_EQ(Exchange(services, "stagesummaryids", summary)
                .body["stage_summary_list"][0]["clear_user_count"],
            Json(1));
}

// Anyone can sign for an id of their own making; only those the server handed out own clears.
TEST_F(Services, AClearFromAnIdTheServerNeverIssuedIsRefused) {
  const LocalServices services(Options());
  const std::string issued = NewUser(services);
  const auto clear = [&](const std::string& user, int stage) {
    const std::string body =
        fmt::format(R"({{"user_id":"{}","stage":{},"draw_count":1}})", user, stage);
    return Exchange(services, "cleared", body,
                    {{"authorization", Authorization(services, "cleared", user)}});
  };
  for (int invented = 0; invented < 30; ++invented) {
    // Alternates between short names such as "u0" and 32 hex digits from 16 random bytes, so that
    // neither an odd shape nor a plausible one gets through.
    const std::string user =
        invented % 2 ? ToHex(SecureRandomBytes(16)) : fmt::format("u{}", invented);
    const Reply reply = clear(user, 1);
    EXPECT_EQ(reply.status, 401) << user;
    EXPECT_EQ(reply.body["error"], Json("unknown user"));
  }
  // The thirty refusals must not have shut out the user with an issued id.
  EXPECT_EQ(clear(issued, 1).status, 200);
  EXPECT_EQ(clear(issued, 2).status, 200);

  const Reply summary = Exchange(services, "stagesummaryids", R"({"stage_ids":[1,2]})");
  EXPECT_EQ(summary.body["stage_summary_list"][0]["clear_user_count"], Json(1));
  EXPECT_EQ(summary.body["stage_summary_list"][1]["clear_user_count"], Json(1));
  Database database(m_Data.Path() / "game_server.db", "");
  // The refused ids must have left no row behind either.
  EXPECT_EQ(database.Run("SELECT count(*) FROM users")[0][0], Json(1));
}

TEST_F(Services, ATransferCodeExpiresWithItsDocument) {
  LocalServicesOptions options = Options();
  // With no lifetime a code has expired by the time it is first used.
  options.transfer_lifetime = 0;
  {
    const LocalServices services(options);
    const Reply reply = Acknowledge(services, Upload(services));
    EXPECT_EQ(reply.status, 400);
    // The same refusal as for a code that never existed, as the test of guessed codes shows.
    EXPECT_EQ(reply.refusal, "320");
  }
  // Opens the file itself, after the services that wrote it have stopped.
  const auto codes = [&] {
    Database database(m_Data.Path() / "game_server.db", "");
    return database.Run("SELECT count(*) FROM transfers")[0][0].AsInt();
  };
  // The document must be gone as well, not merely refused.
  EXPECT_EQ(codes(), 0);

  {
    const LocalServices services(Options());
    EXPECT_EQ(Acknowledge(services, Upload(services)).status, 200);
  }
  EXPECT_EQ(codes(), 1);
  // Restarted after the code's time, with nobody naming it again.
  { const LocalServices services(options); }
  // The code was stored under the normal lifetime, yet this start removed it: its age is judged by
  // the options of the present run.
  EXPECT_EQ(codes(), 0);
}

TEST_F(Services, AnAddressThatGuessesCodesIsToldToWait) {
  const LocalServices services(Options());
  const std::string code = Upload(services);
  for (int guess = 0; guess < 10; ++guess) {
    EXPECT_EQ(Acknowledge(services, "WRONG" + std::to_string(guess)).refusal, "320");
  }
  // The code is right, but after ten wrong ones the address is refused before that can count.
  EXPECT_EQ(Acknowledge(services, code).status, 429);
  // The wait applies to transfer codes; other endpoints still answer the same address.
  EXPECT_EQ(Post(services, "eventskelbane", "{}"), 200);
}

// A raw connection to the services, as a careless or hostile client holds one.
class RawConnection {
 public:
  explicit RawConnection(const std::string& address) {
    const int port = std::stoi(address.substr(address.rfind(':') + 1));
    sockaddr_in peer{
        .sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {}, .sin_zero = {}};
    peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(connect(m_Fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer), 0);
    // Bounds the wait in IsClosedByServer, so a server that never hangs up makes the test fail
    // instead of hang.
    const timeval patience{.tv_sec = 10, .tv_usec = 0};
    setsockopt(m_Fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  }
  // A copy would close the same descriptor a second time.
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;
  ~RawConnection() { close(m_Fd); }

  // The server may have hung up already, and without MSG_NOSIGNAL the write would then end the
  // whole test run with SIGPIPE. The result is ignored for the same reason.
  void Send(std::string_view bytes) { send(m_Fd, bytes.data(), bytes.size(), MSG_NOSIGNAL); }
  // Whether the server hangs up without a word, within the patience set above.
  bool IsClosedByServer() {
    char byte = 0;
    // Zero means an orderly close. A byte received gives 1, and a time-out or a reset gives -1;
    // both count as not closed.
    return recv(m_Fd, &byte, 1, 0) == 0;
  }

 private:
  // Set before the constructor's body runs, so the descriptor is ready for connect().
  int m_Fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
};

TEST_F(Services, IdleAndTricklingConnectionsHoldUpNoOneAndAreClosed) {
  LocalServicesOptions options = Options();
  options.request_deadline = std::chrono::milliseconds(500);
  const LocalServices services(options);
  std::vector<std::unique_ptr<RawConnection>> idle;
  std::vector<std::unique_ptr<RawConnection>> trickling;
  for (int i = 0; i < 24; ++i) {
    idle.push_back(std::make_unique<RawConnection>(services.Address()));
    trickling.push_back(std::make_unique<RawConnection>(services.Address()));
  }
  // Declared after the connections it writes to, so it is stopped and joined before they are
  // destroyed.
  std::jthread trickle([&](std::stop_token stop) {
    const std::string head = "POST /zindosrv/eventskelbane HTTP/1.1\r\n";
    // At one byte in 100 ms the 39 bytes of the line take almost 4 seconds, far beyond the
    // deadline of 500 ms, and the blank line that would end the head never comes. A deadline that
    // started anew with each byte would never pass.
    for (std::size_t i = 0; !stop.stop_requested(); i = (i + 1) % head.size()) {
      for (const auto& connection : trickling) connection->Send(head.substr(i, 1));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });

  // A burst of 50 clients, more than the listen queue of many servers holds.
  std::vector<HttpRequest> requests;
  for (int i = 0; i < 50; ++i) {
    requests.emplace_back(
        HttpOptions{.url = services.Address() + "/zindosrv/eventskelbane",
                    .headers = {{"authorization", Authorization(services, "eventskelbane")}},
                    .body = "{}"});
  }
  // The 48 connections above are held open without a complete request, so these can finish only if
  // such connections don't use up the workers.
  ASSERT_TRUE(StepUntil([&] {
    return std::ranges::all_of(requests,
                               [](const HttpRequest& request) { return request.IsDone(); });
  }));
  for (const HttpRequest& request : requests) EXPECT_EQ(request.Status(), 200);

  for (const auto& connection : idle) EXPECT_TRUE(connection->IsClosedByServer());
  for (const auto& connection : trickling) EXPECT_TRUE(connection->IsClosedByServer());
}

TEST_F(Services, TheDatabaseTakesValuesAsValuesAndRollsBackWhatIsNotCommitted) {
  Database database(m_Data.Path() / "test.db", "CREATE TABLE IF NOT EXISTS t(a, b, c, d)");
  // The length is given because the text holds a zero byte, at which a plain C string would end:
  // 20 characters, the zero and the "x" make 22. The number needs more than 32 bits, and Json() is
  // a null.
  const Database::Row row = {std::string("'); DROP TABLE t; --\0x", 22), 1LL << 40, 0.5, Json()};
  database.Run("INSERT INTO t VALUES(?, ?, ?, ?)", row);
  {
    // Leaves its scope without a commit, which must undo the DELETE; the row is compared below.
    const Database::Transaction transaction(database);
    database.Run("DELETE FROM t");
  }
  EXPECT_EQ(database.Run("SELECT * FROM t"), std::vector<Database::Row>{row});
  // A placeholder without a value must be an error, not a silent null that matches nothing.
  EXPECT_THROW(database.Run("SELECT * FROM t WHERE a = ?"), DatabaseError);
  EXPECT_THROW(database.Run("SELECT * FROM missing"), DatabaseError);
}

}  // namespace
