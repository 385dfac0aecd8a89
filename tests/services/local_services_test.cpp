#include "services/local_services.h"

#include <gmock/gmock.h>

#include "app/installed_services.h"
#include "engine/base/error.h"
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
  LocalServicesOptions Options(int port = 0) const {
    return InstalledServices(m_Data.Path(), port);
  }

  static std::string Authorization(const LocalServices& services, const std::string& endpoint) {
    const Json keys = services.ClientSettings();
    const RequestSignature signature{"POST", services.Address() + "/zindosrv/" + endpoint, "n",
                                     keys["product_key"].AsString(), "5"};
    return signature.Header(keys["signing_key"].AsString());
  }

  // Gives the status.
  static int Post(const LocalServices& services, const std::string& endpoint,
                  const std::string& body, std::optional<std::string> authorization = {}) {
    const HttpRequest request(
        {.url = services.Address() + "/zindosrv/" + endpoint,
         .headers = {{"authorization", authorization.value_or(Authorization(services, endpoint))},
                     {"Content-Type", "application/json"}},
         .body = body});
    EXPECT_TRUE(StepUntil([&] { return request.IsDone(); }));
    return request.Status();
  }

  TempFolder m_Data;
};

TEST_F(Services, KeysAreMadeOnceForEachDataFolderAndKeptFromOtherUsers) {
  const auto signing_key = [](const LocalServicesOptions& options) {
    return LocalServices(options).ClientSettings()["signing_key"].AsString();
  };
  const std::string key = signing_key(Options());
  EXPECT_EQ(key.size(), 40u);
  EXPECT_EQ(signing_key(Options()), key);
  const TempFolder other;
  EXPECT_NE(signing_key(InstalledServices(other.Path() / "new")), key);

  using std::filesystem::perms;
  for (const auto& file : std::filesystem::directory_iterator(m_Data.Path())) {
    EXPECT_EQ(file.status().permissions() & (perms::group_all | perms::others_all), perms::none)
        << file;
  }
}

TEST_F(Services, APortInUseOrBrokenNoticesStopTheStart) {
  const LocalServices first(Options());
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
    for (const std::string& body : {std::string("{"), {"[]"}, {"{}"}, std::string(100000, '[')}) {
      EXPECT_EQ(Post(services, endpoint, body), 400) << endpoint << " " << body.substr(0, 9);
    }
  }
  EXPECT_EQ(Post(services, "cleared", R"({"user_id":"","stage":1,"draw_count":1})"), 400);
  EXPECT_EQ(Post(services, "cleared", R"({"user_id":"u","stage":-1,"draw_count":1})"), 400);
  const std::string unknown_event = R"({"event_id":1,"lang":"en","user_id":"u","cleared_list":)";
  EXPECT_EQ(Post(services, "event/info", unknown_event + "7}"), 400);
  EXPECT_EQ(Post(services, "event/info", unknown_event + "[7]}"), 200);
  EXPECT_EQ(Post(services, "nothing", "{}"), 404);
  for (const auto& body : DamagedCopies(R"({"user_id":"u","stage":1,"draw_count":1})", 100)) {
    EXPECT_THAT(Post(services, "cleared", body), testing::AnyOf(200, 400)) << body;
  }
}

TEST_F(Services, TheDatabaseTakesValuesAsValuesAndRollsBackWhatIsNotCommitted) {
  Database database(m_Data.Path() / "test.db", "CREATE TABLE IF NOT EXISTS t(a, b, c, d)");
  const Database::Row row = {std::string("'); DROP TABLE t; --\0x", 22), 1LL << 40, 0.5, Json()};
  database.Run("INSERT INTO t VALUES(?, ?, ?, ?)", row);
  {
    const Database::Transaction transaction(database);
    database.Run("DELETE FROM t");
  }
  EXPECT_EQ(database.Run("SELECT * FROM t"), std::vector<Database::Row>{row});
  EXPECT_THROW(database.Run("SELECT * FROM t WHERE a = ?"), DatabaseError);
  EXPECT_THROW(database.Run("SELECT * FROM missing"), DatabaseError);
}

}  // namespace
