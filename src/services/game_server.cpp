/*
 * Answers the game's signed requests with Json drawn from a SQLite database, the notices and the
 * transfers. Every route leads to Answer, which checks the signature, parses the body and calls
 * the operation through a member pointer. Operations therefore deal only with success: they throw
 * on bad input, and Answer turns DataError and TransferRefusal into statuses, while other
 * exceptions pass on to the HTTP server. The stage counts and the transfers share one database.
 */
#include "services/game_server.h"

#include <fmt/format.h>
#include <httplib.h>

#include <charconv>
#include <ctime>

#include "engine/base/error.h"
#include "engine/io/encoding.h"
#include "framework/request_signature.h"
#include "services/front_door.h"

namespace {

// Runs at every start, so each statement must leave existing tables alone. The key of clears
// allows one row for each stage and user, which Cleared relies on for its conflict clause and
// StageSummary for counting users by counting rows.
constexpr Database::Sql SCHEMA = R"(
  CREATE TABLE IF NOT EXISTS users(id TEXT PRIMARY KEY) WITHOUT ROWID;
  CREATE TABLE IF NOT EXISTS clears(
    stage INTEGER NOT NULL,
    user_id TEXT NOT NULL REFERENCES users(id),
    fewest_strokes INTEGER NOT NULL,
    PRIMARY KEY(stage, user_id)) WITHOUT ROWID;
  CREATE TABLE IF NOT EXISTS transfers(
    code TEXT PRIMARY KEY,
    state INTEGER NOT NULL,
    session_key TEXT,
    document TEXT,
    digest TEXT);
)";

constexpr std::int64_t SIGNATURE_WINDOW = 3600;  // seconds

constexpr int USER_ID_BYTES = 16;
constexpr std::size_t MAX_USER_ID_LENGTH = 128;
constexpr char JSON_TYPE[] = "application/json; charset=utf-8";

Json Done() { return Json::Object{{"status_code", 0}}; }

int NonNegative(const Json& value) {
  if (value.AsInt() < 0) throw DataError("a negative number");
  return value.AsInt();
}

// From "name=value,name=value"; empty when there is no such field.
std::string HeaderField(const std::string& header, std::string_view name) {
  // The added commas let the first and last fields match like the others, and keep "nonce" from
  // matching inside "xnonce". From "nonce=ab,hash=cd", the label ",nonce=" is found at 0, the
  // value starts at 7 and the next comma is at 9, which gives "ab".
  const std::string fields = "," + header + ",";
  const std::string label = fmt::format(",{}=", name);
  const std::size_t found = fields.find(label);
  if (found == std::string::npos) return {};
  const std::size_t start = found + label.size();
  return fields.substr(start, fields.find(',', start) - start);
}

}  // namespace

// Reading a member that is missing or of another type throws DataError, which makes the reply 400.
struct GameServer::Call {
  const std::string& Text(std::string_view key) const { return body[key].AsString(); }

  const httplib::Request& request;
  httplib::Response& response;
  Json body;
};

// m_Transfers is built from the database and the takeover key, so both must stay declared before
// it in the class.
GameServer::GameServer(const std::filesystem::path& database_file, ServiceKeys keys,
                       Notices notices, Options options)
    : m_Keys(std::move(keys)),
      m_Notices(std::move(notices)),
      m_Options(std::move(options)),
      m_Database(database_file, SCHEMA),
      m_Transfers(m_Database, m_Keys.takeover_key,
                  {.clock = m_Options.clock, .lifetime = m_Options.transfer_lifetime}) {
  // IsSigned and EventList call the clock without testing it, so an empty one has to be replaced
  // before any request arrives.
  if (!m_Options.clock)
    m_Options.clock = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
}

void GameServer::AddRoutes(httplib::Server& server) {
  // The inner lambda copies the operation and this, as the server keeps it long after AddRoutes
  // has returned.
  const auto handler = [this](Operation operation) {
    return [this, operation](const httplib::Request& request, httplib::Response& response) {
      Answer(operation, request, response);
    };
  };
  server.Get("/zindosrv/inituser", handler(&GameServer::InitUser));
  server.Get("/zindosrv/authcheck", handler(&GameServer::AuthCheck));
  server.Post("/zindosrv/boot", handler(&GameServer::Boot));
  server.Post("/zindosrv/cleared", handler(&GameServer::Cleared));
  server.Post("/zindosrv/stagesummaryids", handler(&GameServer::StageSummary));
  server.Post("/zindosrv/eventlist", handler(&GameServer::EventList));
  server.Post("/zindosrv/event/info", handler(&GameServer::EventInfo));
  server.Post("/zindosrv/eventskelbane", handler(&GameServer::Quiz));
  server.Post("/zindosrv/information", handler(&GameServer::Information));
  server.Post("/zindosrv/takeover/upload", handler(&GameServer::Upload));
  server.Post("/zindosrv/takeover/recievedcode", handler(&GameServer::ReceivedCode));
  server.Post("/zindosrv/takeover/cancel", handler(&GameServer::Cancel));
  server.Post("/zindosrv/takeover/start", handler(&GameServer::Start));
  server.Post("/zindosrv/takeover/finish", handler(&GameServer::Finish));
}

void GameServer::Answer(Operation operation, const httplib::Request& request,
                        httplib::Response& response) {
  const auto refuse = [&](int status, const char* reason) {
    response.status = status;
    response.set_content(Json(Json::Object{{"error", reason}}).Dump(), JSON_TYPE);
  };
  std::string nonce;
  // Comes before the body is parsed, so an unsigned request costs no parsing and gets the same 401
  // whatever its body holds.
  if (!IsSigned(request, nonce)) return refuse(401, "wrong signature");

  try {
    // A GET gets an empty object, so that the checks below hold for both methods.
    const Call call{request, response,
                    request.method == "POST" ? Json::Parse(request.body) : Json(Json::Object())};
    if (!call.body.IsObject()) throw DataError("no object");
    // A fresh install, whose nonce names no user, sends an empty one.
    if (const Json* user = call.body.Find("user_id");
        user && user->IsString() && !user->AsString().empty() && user->AsString() != nonce) {
      // A body that names user "b" under a signature with the nonce "a" ends here. A body without
      // a user_id, or with one that is not a string, goes on to its operation.
      return refuse(401, "signed for another user");
    }
    const bool names_a_code = operation == &GameServer::ReceivedCode ||
                              operation == &GameServer::Cancel || operation == &GameServer::Start ||
                              operation == &GameServer::Finish;
    // Tested before the operation runs, so an address that has guessed too often is refused even
    // when it now names a right code.
    if (names_a_code &&
        m_Transfers.IsGuessing(request.get_header_value(FrontDoor::CLIENT_ADDRESS))) {
      return refuse(429, "too many unknown codes");
    }
    response.set_content((this->*operation)(call).Dump(), JSON_TYPE);
  } catch (const DataError&) {
    refuse(400, "malformed request");
  } catch (const TransferRefusal& refusal) {
    // Only an unknown code counts as a guess; a refusal for any other reason does not bring the
    // address closer to 429. The address comes from the front door's header, which replaces
    // whatever a client sent under that name.
    if (refusal.status == TransferRefusal::UNKNOWN_CODE)
      m_Transfers.NoteGuess(request.get_header_value(FrontDoor::CLIENT_ADDRESS));
    response.set_header("ZINDOSTATUS", std::to_string(refusal.status));
    refuse(400, "transfer refused");
  }
}

// Rebuilds what the client must have signed from the request itself, so the method, host and
// target have to arrive just as they were signed. The nonce is set before the hash is compared and
// means something only when the result is true.
bool GameServer::IsSigned(const httplib::Request& request, std::string& nonce) const {
  const std::string header = request.get_header_value("authorization");
  const RequestSignature signature{
      .method = request.method,
      .url = "http://" + request.get_header_value("Host") + request.target,
      .nonce = HeaderField(header, "nonce"),
      .product_key = HeaderField(header, "product_key"),
      .timestamp = HeaderField(header, "timestamp")};
  std::int64_t signed_at = 0;
  const std::string& stamp = signature.timestamp;
  const auto [end, error] = std::from_chars(stamp.data(), stamp.data() + stamp.size(), signed_at);
  if (stamp.empty() || error != std::errc() || end != stamp.data() + stamp.size()) return false;
  // Both ends are included: with the clock at 10000, stamps from 6400 to 13600 pass.
  if (std::abs(m_Options.clock() - signed_at) > SIGNATURE_WINDOW) return false;
  nonce = signature.nonce;
  // Comparing in constant time keeps the time taken from telling how much of a wrong value was
  // right.
  return !signature.nonce.empty() && ConstantTimeEqual(signature.product_key, m_Keys.product_key) &&
         ConstantTimeEqual(HeaderField(header, "hash"), signature.Hash(m_Keys.signing_key));
}

Json GameServer::Boot(const Call& call) {
  // Read only for the check that they are there and are strings; a failure throws and becomes 400.
  for (const char* key : {"user_id", "platform", "version_name"}) call.Text(key);
  return Json::Object{{"review_flag", 0},
                      {"show_icon_ad_flag", 0},
                      {"announce_update_flag", 0},
                      {"stage_composition_path", Json()},
                      {"assetbundle_base_url", m_Options.content_url},
                      {"fb_related", 0},
                      {"show_craft_play_flag", 1},
                      {"review_popup_flag", 0},
                      {"show_mirrativ_flag", 0}};
}

Json GameServer::InitUser(const Call&) {
  const std::string user_id = ToHex(SecureRandomBytes(USER_ID_BYTES));
  // A plain INSERT, unlike the one in Cleared: should an id ever repeat, it throws instead of
  // handing one user's id to another.
  m_Database.Run("INSERT INTO users(id) VALUES(?)", {user_id});
  return Json::Object{{"user_id", user_id}};
}

// Nothing is left to check, since Answer has verified the signature before calling this.
Json GameServer::AuthCheck(const Call&) { return Done(); }

Json GameServer::Cleared(const Call& call) {
  const std::string& user_id = call.Text("user_id");
  if (user_id.empty() || user_id.size() > MAX_USER_ID_LENGTH) throw DataError("no user id");
  const int stage = NonNegative(call.body["stage"]);
  const int strokes = NonNegative(call.body["draw_count"]);

  // The clear refers to the user's row, so both are written or neither: an exception before Commit
  // rolls the pair back.
  Database::Transaction transaction(m_Database);
  // A game that used to talk to another server brings its user along.
  m_Database.Run("INSERT OR IGNORE INTO users(id) VALUES(?)", {user_id});
  // Keeps the best result: with 5 stored, 7 leaves 5 and 3 replaces it. The numbered parameters
  // let ?3 appear twice though it is bound once.
  m_Database.Run(
      "INSERT INTO clears(stage, user_id, fewest_strokes) VALUES(?1, ?2, ?3) "
      "ON CONFLICT DO UPDATE SET fewest_strokes = min(fewest_strokes, ?3)",
      {stage, user_id, strokes});
  transaction.Commit();
  return Done();
}

Json GameServer::StageSummary(const Call& call) {
  // One query counts all stages at once. A stage that nobody has cleared is absent from the rows,
  // and the lookup below then yields 0 for it.
  std::map<int, int> users;
  for (const auto& row : m_Database.Run("SELECT stage, count(*) FROM clears GROUP BY stage")) {
    users[row[0].AsInt()] = row[1].AsInt();
  }
  Json list = Json::Array();
  const Json::Array& ids = call.body["stage_ids"].AsArray();
  // Counts repeated ids too, so the size of the reply stays bounded by the number of questions.
  if (ids.size() > m_Options.questions) throw DataError("more ids than questions");
  for (const Json& id : ids) {
    const int stage = NonNegative(id);
    list.Append(Json::Object{{"stage", stage}, {"clear_user_count", users[stage]}});
  }
  return Json::Object{{"stage_summary_list", list}};
}

Json GameServer::EventList(const Call& call) {
  call.Text("platform");
  return Json::Object{{"event_list", m_Notices.EventList(call.Text("lang"), m_Options.clock())}};
}

Json GameServer::EventInfo(const Call& call) {
  call.Text("user_id");
  // Checks that every entry is a number; the values themselves are not used.
  for (const Json& question : call.body["cleared_list"].AsArray()) question.AsInt();
  return m_Notices.EventInfo(call.body["event_id"].AsInt(), call.Text("lang"));
}

Json GameServer::Quiz(const Call&) { return Json::Object{{"event_data", m_Notices.Quiz()}}; }

Json GameServer::Information(const Call& call) {
  call.Text("platform");
  return Json::Object{{"information_list", m_Notices.InformationList(call.Text("lang"))}};
}

Json GameServer::Upload(const Call& call) {
  const std::string digest = call.request.get_header_value("md5");
  Json reply = Done();
  // Hands over the body as received, not a Dump of the parsed one, whose bytes could differ from
  // those the digest came with. The "pass" in the reply is the code that the other transfer
  // requests carry.
  reply.Set("pass", m_Transfers.Upload(call.request.body, digest));
  return reply;
}

Json GameServer::ReceivedCode(const Call& call) {
  m_Transfers.Acknowledge(call.Text("pass"));
  return Done();
}

Json GameServer::Cancel(const Call& call) {
  m_Transfers.Cancel(call.Text("pass"));
  return Done();
}

Json GameServer::Start(const Call& call) {
  const Transfers::Started started = m_Transfers.Start(call.Text("pass"));
  call.response.set_header("MD5", started.digest);
  Json reply = Done();
  reply.Set("session_key", started.session_key);
  // Parsed again so that the document is nested in the reply as Json, not as a quoted string.
  reply.Set("takeover_data", Json::Parse(started.document));
  return reply;
}

Json GameServer::Finish(const Call& call) {
  // Needs the session key that Start gave out, besides the code.
  m_Transfers.Finish(call.Text("pass"), call.Text("session_key"));
  return Done();
}
