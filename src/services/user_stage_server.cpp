/*
 * Answers the game's requests about user-made stages with JSON, out of an SQL database that is
 * opened at the first request. A request goes from its HTTP handler to UserStageServer::Answer,
 * which finds the route, begins a transaction on the writing connection or on one of the readers,
 * and runs one Call in it. The Call resumes or opens a session and then runs the route's
 * operation. What a user does to a stage is kept in that user's row of opinions, and Change
 * carries each difference into the totals that the lists sort by. Failures travel as exceptions
 * and become status codes in Answer.
 */
#include "services/user_stage_server.h"

#include <fmt/chrono.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/io/encoding.h"
#include "engine/io/file.h"

namespace {

// Runs at each opening, so every statement must bear being repeated on a database that already has
// its tables. Users and sessions are found by digests, and the ids themselves are not stored. User
// 1 has no uuid_digest, so no login finds it. In opinions, a null star is no vote and a null
// listed_at is a stage that is not on the user's list.
constexpr Database::Sql SCHEMA = R"(
  CREATE TABLE IF NOT EXISTS users(id INTEGER PRIMARY KEY, uuid_digest TEXT UNIQUE, name TEXT);
  INSERT OR IGNORE INTO users(id, name) VALUES(1, 'Zindo');
  CREATE TABLE IF NOT EXISTS sessions(
    digest TEXT PRIMARY KEY, user INTEGER NOT NULL REFERENCES users(id), expires INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS stages(
    id INTEGER PRIMARY KEY, author INTEGER NOT NULL REFERENCES users(id), created INTEGER NOT NULL,
    published INTEGER NOT NULL, featured INTEGER NOT NULL, tag INTEGER NOT NULL,
    title TEXT NOT NULL, description TEXT NOT NULL, title_ja TEXT, description_ja TEXT,
    document TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS opinions(
    stage INTEGER NOT NULL REFERENCES stages(id), user INTEGER NOT NULL REFERENCES users(id),
    played INTEGER NOT NULL DEFAULT 0, replayed INTEGER NOT NULL DEFAULT 0,
    cleared INTEGER NOT NULL DEFAULT 0, liked INTEGER NOT NULL DEFAULT 0,
    reported INTEGER NOT NULL DEFAULT 0, star INTEGER, listed_at INTEGER,
    PRIMARY KEY(stage, user)) WITHOUT ROWID;
  CREATE TABLE IF NOT EXISTS follows(
    user INTEGER NOT NULL REFERENCES users(id), author INTEGER NOT NULL REFERENCES users(id),
    PRIMARY KEY(user, author)) WITHOUT ROWID;
  DROP VIEW IF EXISTS totals;
  -- The sums of each stage's opinions, kept as they change, so that no call adds them all up.
  CREATE TABLE IF NOT EXISTS stage_totals(
    stage INTEGER PRIMARY KEY, played INTEGER NOT NULL, cleared INTEGER NOT NULL,
    listed INTEGER NOT NULL, liked INTEGER NOT NULL, stars INTEGER NOT NULL, votes INTEGER NOT NULL);
  -- A stage's totals as they stood just before the first of its changes in one millisecond; kept
  -- for a day, the longest that a list's pages are sorted by the totals of its start. The totals at
  -- a moment are those before the first change after it, or else those of now.
  DROP TABLE IF EXISTS changes;
  CREATE TABLE IF NOT EXISTS earlier_totals(
    stage INTEGER NOT NULL, at INTEGER NOT NULL, played INTEGER NOT NULL, cleared INTEGER NOT NULL,
    listed INTEGER NOT NULL, liked INTEGER NOT NULL, stars INTEGER NOT NULL, votes INTEGER NOT NULL,
    PRIMARY KEY(stage, at)) WITHOUT ROWID;
  CREATE INDEX IF NOT EXISTS earlier_totals_by_time ON earlier_totals(at);
  -- How many of a stage's votes give it each number of stars.
  CREATE TABLE IF NOT EXISTS star_counts(
    stage INTEGER NOT NULL, star INTEGER NOT NULL, count INTEGER NOT NULL,
    PRIMARY KEY(stage, star)) WITHOUT ROWID;
)";

constexpr int STAR_COUNTS_VERSION = 1;  // of the database, in its user_version

constexpr int OK = 0;
constexpr int BAD_REQUEST = 20000;
constexpr int DATABASE_FAILURE = 20003;
constexpr int NO_SESSION = 20112;

// Must be the id of the user that SCHEMA inserts, as stages refer to it.
constexpr int HOUSE_AUTHOR = 1;
constexpr int RELEASE_PUBLISHED = 10'000'000;
constexpr int RELEASE_DELETED = 20'000'000;
// A request for more gets this many, where other numbers out of range make the request a bad one.
constexpr int MAX_PAGE = 100;
constexpr int MAX_PLAYS_A_REPORT = 10'000;
constexpr std::size_t MAX_IDS = 1000;
constexpr int STAR_LEVELS = 5;
constexpr std::int64_t MINUTE = 60'000;  // milliseconds
constexpr std::int64_t HOUR = 60 * MINUTE;
constexpr std::int64_t DAY = 24 * HOUR;

struct Tag {
  const char* en;
  const char* ja;
};
// Their ids count from 1.
constexpr Tag TAGS[] = {{"Warm-up", "かんたん"},  {"Puzzle", "パズル"},    {"Machine", "からくり"},
                        {"Action", "アクション"}, {"Balance", "バランス"}, {"Picture", "アート"}};

std::string Digest(const std::string& secret) { return ToHex(Sha256(secret)); }

// Both ends are allowed.
int Within(const Json& value, int least, int most) {
  if (value.AsInt() < least || value.AsInt() > most) throw DataError("out of range");
  return value.AsInt();
}

// A stage that no longer has a file is withdrawn.
void ImportStages(Database& database, const std::filesystem::path& folder, std::int64_t now) {
  // Sorted by path, so that new stages get their dates in the same order whatever order the folder
  // is read in.
  std::set<std::filesystem::path> files;
  // With an error code, a folder that cannot be opened counts as an empty one, and every stage is
  // then withdrawn.
  std::error_code missing;
  for (const auto& entry : std::filesystem::directory_iterator(folder, missing))
    files.insert(entry);

  Database::Transaction transaction(database);
  // Withdraws all, after which each file that can be read publishes its own stage again.
  database.Run("UPDATE stages SET published = 0");
  // Spaces new stages a minute apart, all in the past: three files get now - 3, now - 2 and now -
  // 1 minutes.
  std::int64_t created = now - std::ssize(files) * MINUTE;
  for (const std::filesystem::path& file : files) {
    try {
      const Json stage = Json::Parse(ReadFile(file), file.string());
      const Json& document = stage["document"];
      // A known id keeps its author and its first date, as the update leaves out both; a restart
      // therefore does not make old stages new.
      database.Run(R"(INSERT INTO stages VALUES(?1, ?2, ?3, 1, ?4, ?5, ?6, ?7, ?8, ?9, ?10)
                      ON CONFLICT(id) DO UPDATE SET published = 1, featured = ?4, tag = ?5, title = ?6,
                        description = ?7, title_ja = ?8, description_ja = ?9, document = ?10)",
                   {stage["id"].AsInt(), HOUSE_AUTHOR, created, stage["featured"] == true,
                    document["category_tag_id"].AsInt(), document["title"].AsString(),
                    document["description"].AsString(), stage["ja"]["title"],
                    stage["ja"]["description"], document.Dump()});
    } catch (const DataError& error) {
      // Only this file is passed over. If its stage is known from an earlier start, it stays
      // withdrawn.
      WriteLog(LogLevel::Warning, fmt::format("user stage {}: {}", file.string(), error.what()));
    }
    // Counted for a file that failed too, so the last file is always one minute before now.
    created += MINUTE;
  }
  transaction.Commit();
}

// One request, inside its transaction. Reading a member that is missing or of another type throws
// DataError, which makes the request a bad one.
class Call {
 public:
  using Operation = Json (Call::*)();

  // The time is taken once for the call, so that all its statements agree on it.
  Call(Database& database, Json body, std::int64_t now)
      : m_Database(database), m_Body(std::move(body)), m_Now(now) {}

  Json Answer(Operation operation) {
    if (!m_Body.IsObject()) throw DataError("expected an object");
    // These two make the session that every other operation must bring along.
    const bool opens_session = operation == &Call::CreateUser || operation == &Call::Login;
    if (!opens_session && !ResumeSession()) return Json::Object{{"status_code", NO_SESSION}};
    const Json keys = (this->*operation)();
    Json reply = Json::Object{{"status_code", OK}, {"session_id", m_Session}};
    // The operation's members follow the two common ones. One that returns {} has nothing to add,
    // and its reply is just the status and the session.
    for (std::size_t i = 0; i < keys.Size(); ++i) reply.AsObject().push_back(keys.AsObject()[i]);
    return reply;
  }

  Json CreateUser() {
    const auto hex = [](int bytes) { return ToHex(SecureRandomBytes(bytes)); };
    // 16 random bytes in groups of 8, 4, 4, 4 and 12 digits.
    const std::string uuid = fmt::format("{}-{}-{}-{}-{}", hex(4), hex(2), hex(2), hex(2), hex(6));
    Json account =
        OpenSession(Run("INSERT INTO users(uuid_digest) VALUES(?) RETURNING id", {Digest(uuid)}));
    // This reply is the one place where the id appears in full, since the database has only its
    // digest. Without it the game cannot log in to this account again.
    account.Set("uu_id", uuid);
    return account;
  }

  Json Login() {
    // An unknown id gives no row, for which OpenSession throws, so the request is a bad one and no
    // account is made.
    return OpenSession(
        Run("SELECT id FROM users WHERE uuid_digest = ?", {Digest(m_Body["uu_id"].AsString())}));
  }

  Json CategoryTags() {
    Json tags;
    for (const Tag& tag : TAGS) {
      // The size is read before the append, so the first tag gets 1.
      tags.Append(Json::Object{{"tag_id", tags.Size() + 1},
                               {"tag_name", IsJapanese() ? tag.ja : tag.en},
                               {"usable_for_create", true}});
    }
    return Json::Object{{"tag_data_list_count", tags.Size()}, {"tag_data_list", tags}};
  }

  // The lists differ only in the stages they admit. Their order, page and starting time come from
  // the request, for Ranking too.
  Json Featuring() { return List({.featured_only = true}); }
  Json NewArrival() { return List({.latest_day_only = true}); }
  Json Ranking() { return List({}); }
  Json Timeline() { return List({.followed_only = true}); }

  Json Search() {
    Selection selection;
    for (const Json& target : Bounded("target_id_list")) selection.targets.Append(target.AsInt());
    // Without targets, words are looked for in the title, the description and the author's name,
    // numbered as in the CASE of List.
    if (selection.targets.IsNull()) selection.targets = Json::Array{1, 2, 3};
    for (const Json& word : Bounded("target_list")) {
      // Lowered here because the query compares with lower() of the stored text.
      if (!word.AsString().empty()) selection.words.Append(ToLower(word.AsString()));
    }
    for (const Json& filter : Bounded("filter_list")) {
      // Values given for the same target are alternatives, while different targets must all be
      // met. A target_id of 2 fills filters[1], the tags.
      selection.filters[Within(filter["target_id"], 1, 4) - 1].Append(filter["value"].AsInt());
    }
    return List(selection);
  }

  Json Details() {
    Json::Array details;
    for (const Json& id : Bounded("craft_id_list")) {
      // An id without a stage is left out and does not fail the others. A withdrawn stage is still
      // described, with RELEASE_DELETED as its state.
      if (!Run("SELECT 1 FROM stages WHERE id = ?", {id.AsInt()}).empty())
        details.push_back(Detail(id));
    }
    return Json::Object{{"craft_detail_data_list", details}};
  }

  // Refuses a withdrawn stage, while the thumbnails below are given for one too, so that a user's
  // list can still show it.
  Json Download() { return Json::Object{{"craft_data", Document(PublishedStage())}}; }
  Json Thumbnail() {
    return Json::Object{{"thumbnail", PictureOf(m_Body["craft_id"], "thumbnail")}};
  }
  Json LargeThumbnail() {
    return Json::Object{{"thumbnail", PictureOf(m_Body["craft_id"], "thumbnail_large")}};
  }

  Json Played() {
    const Json& play = m_Body["play_data"];
    const Json& clear = play["clear_data"];
    // 1 when the report has clear data and 0 when not: one report counts as one clear at most.
    const int clears = !clear.IsNull();
    if (clears) {
      // Checked and not kept; a bad value still turns down the whole report.
      Within(clear["draw_count"], 0, INT_MAX);
      Within(clear["mass"], 0, INT_MAX);
    }
    // Both right-hand sides see the row as it was. Played is held at or above cleared: a first
    // report with play_count 0 and a clear gives max(0 + 0, 0 + 1) = 1. The clear rate can
    // therefore not pass 1.
    Change(Opinion(),
           R"(UPDATE opinions SET played = max(played + ?3, cleared + ?5), replayed = replayed + ?4,
                cleared = cleared + ?5 WHERE stage = ?1 AND user = ?2)",
           {Within(play["play_count"], 0, MAX_PLAYS_A_REPORT),
            Within(play["replay_count"], 0, MAX_PLAYS_A_REPORT), clears});
    return {};
  }

  Json Vote() {
    // A second vote takes the place of the first; Change moves the totals by the difference.
    Change(Opinion(), "UPDATE opinions SET star = ?3 WHERE stage = ?1 AND user = ?2",
           {Within(m_Body["star"], 1, STAR_LEVELS)});
    return {};
  }

  Json Report() {
    // Does not go through Change, as reports are in none of the totals.
    Run("UPDATE opinions SET reported = 1 WHERE stage = ? AND user = ?", {Opinion(), m_User});
    return {};
  }

  Json Like() {
    // Liking again changes nothing, so Change stops before it touches the totals.
    Change(Opinion(), "UPDATE opinions SET liked = 1 WHERE stage = ?1 AND user = ?2", {});
    return {};
  }

  Json Mylist() {
    Json::Array entries;
    // In the order of listing, oldest first, and with stages that have since been withdrawn.
    for (const auto& row : Run("SELECT stage, cleared > 0 FROM opinions WHERE user = ? AND "
                               "listed_at NOTNULL ORDER BY listed_at",
                               {m_User})) {
      Json& entry = entries.emplace_back(Summary(row[0]));
      entry.Set("clear_flag", row[1] == 1);
      entry.Set("thumbnail", PictureOf(row[0], "thumbnail"));
    }
    return Json::Object{{"craft_data_list", entries}};
  }

  Json AddToMylist() {
    // The coalesce keeps the first time, so that adding a stage again does not move it to the end
    // of the list.
    Change(Opinion(),
           "UPDATE opinions SET listed_at = coalesce(listed_at, ?3) WHERE stage = ?1 AND user = ?2",
           {m_Now});
    return {};
  }

  Json RemoveFromMylist() {
    for (const Json& id : Bounded("craft_id_list")) {
      // The id goes in without Opinion, which would refuse a withdrawn stage and make rows for
      // nothing. For a stage that this user has no row on, the update finds nothing and Change
      // returns.
      Change(id.AsInt(), "UPDATE opinions SET listed_at = NULL WHERE stage = ?1 AND user = ?2", {});
    }
    return {};
  }

  Json Follow() {
    // Looks the author up first, so that an unknown id is a bad request.
    const Json author =
        Single(Run("SELECT id FROM users WHERE id = ?", {m_Body["target_user_id"].AsInt()}))[0];
    if (author == Json(m_User)) throw DataError("an account cannot follow itself");
    Run("INSERT OR IGNORE INTO follows VALUES(?, ?)", {m_User, author});
    return {};
  }

  Json Unfollow() {
    Run("DELETE FROM follows WHERE user = ? AND author = ?",
        {m_User, m_Body["target_user_id"].AsInt()});
    return {};
  }

 private:
  using Rows = std::vector<Database::Row>;

  // Lists are JSON arrays; null stands for no restriction.
  struct Selection {
    bool featured_only = false;
    bool followed_only = false;
    // Counted back from the newest published stage and not from today, so the list is not empty
    // when nothing has arrived for weeks.
    bool latest_day_only = false;  // of the stages, up to the newest
    Json targets;
    Json words;
    // Dates are 1 for the last day, 2 for 7 days, 3 for 30 days and any other value for older.
    // Difficulty is compared with the average star, rounded. The clear rate is in quarters from 1
    // to 4: a rate of 0.5 gives 0.5 * 4 + 1 = 3, and 1.0, which would give 5, is held at 4.
    Json filters[4];  // date, tag, difficulty, clear rate
  };

  // The usual way to demand that something exists: the exception becomes BAD_REQUEST in
  // UserStageServer::Answer.
  static Database::Row Single(const Rows& rows) {
    if (rows.empty()) throw DataError("there is no such thing");
    return rows.front();
  }

  Rows Run(Database::Sql statement, const std::vector<Json>& parameters) {
    return m_Database.Run(statement, parameters);
  }

  bool IsJapanese() const {
    return m_Body["locale"].IsString() && m_Body["locale"].AsString().starts_with("ja");
  }

  const Json::Array& Bounded(std::string_view key) const {
    // A list of 1000 passes and one of 1001 is refused, not cut, before any of it is used.
    if (m_Body[key].Size() > MAX_IDS) throw DataError("too many");
    return m_Body[key].AsArray();
  }

  Json OpenSession(const Rows& user) {
    m_User = Single(user)[0].AsInt();
    m_Session = ToHex(SecureRandomBytes(24));
    // Old sessions are removed only here, so ResumeSession has to test the time itself.
    Run("DELETE FROM sessions WHERE expires < ?", {m_Now});
    // Lasts a day from now and is not prolonged by use, which lets ResumeSession do without
    // writing. The game gets the session id itself, and the table its digest.
    Run("INSERT INTO sessions VALUES(?, ?, ?)", {Digest(m_Session), m_User, m_Now + DAY});
    // User 42 is shown as Z0000042.
    return Json::Object{{"user_id", m_User}, {"display_id", fmt::format("Z{:07}", m_User)}};
  }

  bool ResumeSession() {
    if (!m_Body["session_id"].IsString()) return false;
    m_Session = m_Body["session_id"].AsString();
    // Must only read, as it also runs in the read transactions of routes marked reads_only.
    const Rows user = Run("SELECT user FROM sessions WHERE digest = ? AND expires >= ?",
                          {Digest(m_Session), m_Now});
    if (!user.empty()) m_User = user[0][0].AsInt();
    return !user.empty();
  }

  Json PublishedStage() {
    return Single(
        Run("SELECT id FROM stages WHERE id = ? AND published", {m_Body["craft_id"].AsInt()}))[0];
  }

  // The stage of the request, on which this user now has a row.
  Json Opinion() {
    const Json stage = PublishedStage();
    // Gives Change a row to update. A row that is there stays as it is, and a new one counts
    // nothing yet. As this writes, an operation that calls it cannot be marked reads_only.
    Run("INSERT OR IGNORE INTO opinions(stage, user) VALUES(?, ?)", {stage, m_User});
    return stage;
  }

  // What this user's opinion of `stage` adds to its totals, in the order of the columns of
  // stage_totals that follow the stage, and then the star that it gives (0 for none).
  std::vector<std::int64_t> Share(const Json& stage) {
    // The star comes twice, once as the part of the sum and once for star_counts. One play, no
    // clear, listed, not liked and 4 stars give 1, 0, 1, 0, 4, 1, 4.
    const Rows rows = Run(R"(SELECT played, cleared, listed_at NOTNULL, liked, coalesce(star, 0),
                               star NOTNULL, coalesce(star, 0) FROM opinions WHERE stage = ? AND user = ?)",
                          {stage, m_User});
    // Stays all zero when the user has no row on the stage.
    std::vector<std::int64_t> share(7);
    if (!rows.empty()) std::ranges::transform(rows[0], share.begin(), &Json::AsInt64);
    return share;
  }

  // Runs `statement` on this user's opinion of `stage`, which it names ?1 and ?2 before
  // `parameters`, and keeps what that changed in the stage's totals.
  void Change(const Json& stage, Database::Sql statement, std::vector<Json> parameters) {
    const std::vector<std::int64_t> before = Share(stage);
    // The stage and the user become ?1 and ?2, so the caller's own parameters start at ?3.
    parameters.insert(parameters.begin(), {stage, m_User});
    Run(statement, parameters);
    const std::vector<std::int64_t> after = Share(stage);
    // Without a difference there is nothing to add, and no earlier totals need keeping.
    if (after == before) return;

    // The limit matches Origin, which goes back a day at most, so no list can ask for a row that
    // is dropped here.
    Run("DELETE FROM earlier_totals WHERE at < ?", {m_Now - DAY});
    // Has to come before the totals are changed below, as it copies them as they stand. OR IGNORE
    // keeps the first copy when a stage changes twice in one millisecond. The join from a single
    // row yields zeros for a stage that has no totals yet, where a plain SELECT would store
    // nothing.
    Run(R"(INSERT OR IGNORE INTO earlier_totals
             SELECT ?1, ?2, coalesce(played, 0), coalesce(cleared, 0), coalesce(listed, 0),
               coalesce(liked, 0), coalesce(stars, 0), coalesce(votes, 0)
             FROM (SELECT 1) LEFT JOIN stage_totals ON stage = ?1)",
        {stage, m_Now});
    std::vector<Json> change{stage};
    // Differences may be negative. When a vote goes from 2 stars to 5, stars changes by 3 and
    // votes by 0; taking a stage off the list gives -1 for listed.
    for (std::size_t i = 0; i < 6; ++i) change.emplace_back(after[i] - before[i]);
    // For the first opinion of a stage, the differences are themselves the totals.
    Run(R"(INSERT INTO stage_totals VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT DO UPDATE SET
             played = played + ?2, cleared = cleared + ?3, listed = listed + ?4, liked = liked + ?5,
             stars = stars + ?6, votes = votes + ?7)",
        change);
    const std::int64_t old_star = before[6];
    const std::int64_t new_star = after[6];
    // Beyond this point the vote has moved: from 2 stars to 5, level 2 loses one and level 5 gains
    // one. A 0 on either side is no vote and has no level.
    if (old_star == new_star) return;
    if (old_star != 0) {
      Run("UPDATE star_counts SET count = count - 1 WHERE stage = ? AND star = ?",
          {stage, old_star});
    }
    if (new_star != 0) {
      // The first vote at this level makes its row.
      Run(R"(INSERT INTO star_counts VALUES(?, ?, 1)
               ON CONFLICT DO UPDATE SET count = count + 1)",
          {stage, new_star});
    }
  }

  Json Document(const Json& stage) {
    return Json::Parse(
        Single(Run("SELECT document FROM stages WHERE id = ?", {stage.AsInt()}))[0].AsString());
  }

  Json PictureOf(const Json& stage, std::string_view key) {
    const Json picture = Document(stage)[key];
    // A stage without this picture gives an empty object, so the reply has an object in either
    // case.
    return picture.IsObject() ? picture : Json::Object();
  }

  Json Summary(const Json& stage) {
    // The Japanese title is used only when asked for and present. The left join keeps a stage that
    // has no totals, with zeros. The factor 1.0 prevents a whole-number division: 9 stars from 2
    // votes are 4.5. With 0 votes, SQLite divides to NULL, which becomes 0.0.
    const Database::Row row = Single(Run(
        R"(SELECT coalesce(iif(?2, title_ja, NULL), title), tag, created, coalesce(played, 0),
             coalesce(cleared, 0), coalesce(listed, 0), coalesce(liked, 0),
             coalesce(1.0 * stars / votes, 0.0), published
           FROM stages LEFT JOIN stage_totals ON stage = id WHERE id = ?1)",
        {stage, IsJapanese()}));
    // Times are stored in milliseconds and gmtime takes seconds, hence the division.
    return Json::Object{
        {"craft_id", stage},
        {"title", row[0]},
        {"category_tag_id", row[1]},
        {"created_at", fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", fmt::gmtime(row[2].AsInt64() / 1000))},
        {"played_count", row[3]},
        {"cleared_count", row[4]},
        {"mylist_count", row[5]},
        {"thumbsup_count", row[6]},
        {"star_aggregated", row[7].AsDouble()},
        {"release_state", row[8] == 1 ? RELEASE_PUBLISHED : RELEASE_DELETED}};
  }

  Json Detail(const Json& stage) {
    // The join takes only this user's opinion. Where there is none its columns are null, and the
    // flags below come out false.
    const Database::Row row = Single(Run(
        R"(SELECT author, name, coalesce(iif(?3, description_ja, NULL), description), liked, listed_at NOTNULL, cleared > 0,
             coalesce(star, 0), EXISTS(SELECT 1 FROM follows f WHERE f.user = ?2 AND f.author = s.author)
           FROM stages s JOIN users ON users.id = author
             LEFT JOIN opinions o ON stage = s.id AND o.user = ?2 WHERE s.id = ?1)",
        {stage, m_User, IsJapanese()}));
    Json detail = Summary(stage);
    detail.Set("craft_user_id", row[0]);
    detail.Set("craft_user_name", row[1]);
    detail.Set("description", row[2]);
    detail.Set("craft_app_version", "1.0.0");
    detail.Set("thumbsup_flag", row[3] == 1);
    detail.Set("mylist_flag", row[4] == 1);
    detail.Set("clear_flag", row[5] == 1);
    detail.Set("star", row[6].AsDouble());
    detail.Set("follow_flag", row[7] == 1);
    // Levels without a row stay 0, so the reply names all five levels in order, whatever the
    // votes.
    std::int64_t counts[STAR_LEVELS] = {};
    for (const Database::Row& level :
         Run("SELECT star, count FROM star_counts WHERE stage = ?", {stage})) {
      // Level 1 goes to index 0; the check keeps a stored star from reaching outside the array.
      counts[Within(level[0], 1, STAR_LEVELS) - 1] = level[1].AsInt64();
    }
    Json& votes = detail.Set("star_count_list", Json::Array());
    for (int star = 1; star <= STAR_LEVELS; ++star) {
      votes.Append(Json::Object{{"star_num", star}, {"count", counts[star - 1]}});
    }
    return detail;
  }

  // The moment from which a list's dates are counted back, and whose totals sort it: the same for
  // all its pages, unless the device's clock is plainly wrong. A list comes back after a play,
  // which may have lasted long. It hides no stage, as stages arrive only at a start.
  std::int64_t Origin() const {
    // A list begun three hours ago keeps its moment. One that claims two days ago is taken as one
    // day ago, the oldest for which totals are kept, and one in the future as now.
    return std::clamp(m_Body["origine_time"].AsInt64(), m_Now - DAY, m_Now);
  }

  Json List(const Selection& selection) {
    // A list goes to the query as JSON text, which json_each opens into rows. A null stays null,
    // and the query then skips that restriction.
    const auto bound = [](const Json& list) { return list.IsNull() ? Json() : Json(list.Dump()); };
    // Target 1 sorts by date, 2 by plays, 3 by clear rate, 4 by listings and 5 by likes. Order 1
    // sorts upwards and 2 downwards, by a factor of 1 or -1 on the sorted number. Equal stages
    // follow by id, since without a fixed order among them a stage could appear on two pages or on
    // none.
    const Json& sort = m_Body["sort"];
    // For each stage, t takes the first totals kept after the origin, or else those of now. Say
    // plays rose from 5 to 6 at time 100 and to 7 at 200: the kept rows hold 5 and 6, so an origin
    // of 150 finds the row of 200 and sorts by 6, and one of 250 finds none and sorts by 7. The
    // two nested NOT EXISTS ask that no word is missing from all targets: each word must occur in
    // one of them, not all in the same one.
    const Rows rows = Run(
        R"(WITH t AS (
             SELECT id AS stage, coalesce(e.played, c.played, 0) AS played,
               coalesce(e.listed, c.listed, 0) AS listed, coalesce(e.liked, c.liked, 0) AS liked,
               coalesce(1.0 * coalesce(e.stars, c.stars) / coalesce(e.votes, c.votes), 0.0) AS star,
               coalesce(1.0 * coalesce(e.cleared, c.cleared) / coalesce(e.played, c.played), 0) AS rate
             FROM stages LEFT JOIN stage_totals c ON c.stage = id
               LEFT JOIN earlier_totals e ON e.stage = id
                 AND e.at = (SELECT min(at) FROM earlier_totals WHERE stage = id AND at > ?1))
           SELECT s.id FROM stages s JOIN t ON t.stage = s.id JOIN users u ON u.id = s.author
           WHERE published AND (featured OR NOT ?2)
             AND (NOT ?3 OR author IN (SELECT author FROM follows WHERE user = ?4))
             AND NOT EXISTS(SELECT 1 FROM json_each(?6) word WHERE NOT EXISTS(
               SELECT 1 FROM json_each(?5) target WHERE instr(lower(CASE target.value
                 WHEN 1 THEN title || ' ' || coalesce(title_ja, '')
                 WHEN 2 THEN description || ' ' || coalesce(description_ja, '')
                 WHEN 3 THEN name END), word.value)))
             AND (?7 ISNULL OR EXISTS(SELECT 1 FROM json_each(?7) WHERE CASE value
               WHEN 1 THEN ?1 - created <= ?11 WHEN 2 THEN ?1 - created <= 7 * ?11
               WHEN 3 THEN ?1 - created <= 30 * ?11 ELSE ?1 - created > 30 * ?11 END))
             AND (?8 ISNULL OR tag IN (SELECT value FROM json_each(?8)))
             AND (?9 ISNULL OR CAST(round(star) AS INTEGER) IN (SELECT value FROM json_each(?9)))
             AND (?10 ISNULL OR min(CAST(rate * 4 AS INTEGER), 3) + 1 IN (SELECT value FROM json_each(?10)))
             AND (NOT ?16 OR created >= min(?1, (SELECT max(created) FROM stages WHERE published)) - ?11)
           ORDER BY ?13 * CASE ?12 WHEN 1 THEN created WHEN 2 THEN played WHEN 3 THEN rate
             WHEN 4 THEN listed ELSE liked END, s.id
           LIMIT ?14 OFFSET ?15)",
        {Origin(), selection.featured_only, selection.followed_only, m_User,
         bound(selection.targets), bound(selection.words), bound(selection.filters[0]),
         bound(selection.filters[1]), bound(selection.filters[2]), bound(selection.filters[3]), DAY,
         Within(sort["target_id"], 1, 5), Within(sort["order"], 1, 2) == 1 ? 1 : -1,
         std::min(Within(m_Body["limit"], 0, INT_MAX), MAX_PAGE),
         Within(m_Body["offset"], 0, INT_MAX), selection.latest_day_only});
    Json::Array summaries;
    // The summaries show the totals of now, while the order is that of the origin, so the numbers
    // on a page may look slightly out of order.
    for (const Database::Row& row : rows) summaries.push_back(Summary(row[0]));
    return Json::Object{{"craft_summary_data_list", summaries}};
  }

  Database& m_Database;
  Json m_Body;
  std::int64_t m_Now;
  // Set by OpenSession or ResumeSession before any operation uses it; 0 is nobody.
  int m_User = 0;
  std::string m_Session;
};

struct Route {
  const char* path;
  Call::Operation operation;
  // Runs the operation in a read transaction on one of the readers. Only an operation that writes
  // nothing, not even a row through Opinion, may have it.
  bool reads_only = false;
};

constexpr Route ROUTES[] = {
    {"/user/create", &Call::CreateUser},
    {"/user/login", &Call::Login},
    {"/master/categorytag", &Call::CategoryTags, true},
    {"/craft/featuring", &Call::Featuring, true},
    {"/craft/newarrival", &Call::NewArrival, true},
    {"/craft/ranking", &Call::Ranking, true},
    {"/user/follow/timeline", &Call::Timeline, true},
    {"/craft/search", &Call::Search, true},
    {"/craft/detail", &Call::Details, true},
    {"/craft/download", &Call::Download, true},
    {"/craft/thumbnail", &Call::Thumbnail, true},
    {"/craft/thumbnaillarge", &Call::LargeThumbnail, true},
    {"/craft/playdata", &Call::Played},
    {"/craft/review", &Call::Vote},
    {"/craft/report", &Call::Report},
    {"/craft/thumbsup", &Call::Like},
    {"/user/mylist2", &Call::Mylist, true},
    {"/user/mylist/register", &Call::AddToMylist},
    {"/user/mylist/delete", &Call::RemoveFromMylist},
    {"/user/follow/register", &Call::Follow},
    {"/user/follow/delete", &Call::Unfollow},
};

}  // namespace

UserStageServer::UserStageServer(std::filesystem::path database_file,
                                 std::filesystem::path stages_folder, Clock clock)
    : m_DatabaseFile(std::move(database_file)),
      m_StagesFolder(std::move(stages_folder)),
      m_Clock(std::move(clock)) {
  // A clock that is passed in must count milliseconds, as all stored times do.
  if (!m_Clock) {
    m_Clock = [] {
      using namespace std::chrono;
      return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    };
  }
}

UserStageServer::~UserStageServer() = default;

Database& UserStageServer::Reader() {
  // Called for its effect: the readers are there only once the database has been opened.
  Store();
  // Takes the readers in turn, to spread requests that come at the same time.
  return *m_Readers[m_NextReader++ % m_Readers.size()];
}

Database& UserStageServer::Store() {
  // Requests that arrive during the first opening wait here until it is done, and then find the
  // database open.
  const std::lock_guard lock(m_Opening);
  if (!m_Database) {
    auto database = std::make_unique<Database>(m_DatabaseFile, SCHEMA);
    // A database from before the totals were kept.
    if (database->Run("SELECT 1 FROM stage_totals LIMIT 1").empty()) {
      // count() passes over nulls, so it gives the listings and the votes. In a new database there
      // are no opinions, and this adds nothing.
      database->Run(R"(INSERT INTO stage_totals SELECT stage, sum(played), sum(cleared),
                         count(listed_at), sum(liked), coalesce(sum(star), 0), count(star)
                       FROM opinions GROUP BY stage)");
    }
    // One from before the star counts were kept, whose version is still 0.
    if (database->Run("PRAGMA user_version")[0][0].AsInt() < STAR_COUNTS_VERSION) {
      // The counts and the version change together: if this is broken off, the version is still
      // old and the next opening counts afresh.
      Database::Transaction transaction(*database);
      database->Run("DELETE FROM star_counts");
      database->Run(R"(INSERT INTO star_counts SELECT stage, star, count(*) FROM opinions
                       WHERE star NOTNULL GROUP BY stage, star)");
      // Must be the number in STAR_COUNTS_VERSION, or the counts would be made again at each
      // opening.
      database->Run("PRAGMA user_version = 1");
      transaction.Commit();
    }
    ImportStages(*database, m_StagesFolder, m_Clock());
    // So that a reader sees the last commit while a writer works on the next one.
    database->Run("PRAGMA journal_mode = WAL");
    constexpr Database::Sql NO_SCHEMA = "";
    // The readers come after the tables, the older data and the stages are in place.
    for (auto& reader : m_Readers) reader = std::make_unique<Database>(m_DatabaseFile, NO_SCHEMA);
    // Set last, since it is the mark that the opening is complete. If a step above throws, it
    // stays empty and the next request tries again from the start.
    m_Database = std::move(database);
  }
  return *m_Database;
}

std::optional<Json> UserStageServer::Answer(std::string_view path, const std::string& body) {
  // The path must match in full, with the prefix.
  const auto route = std::ranges::find_if(
      ROUTES, [&](const Route& route) { return path == std::string(PREFIX) + route.path; });
  if (route == std::end(ROUTES)) return std::nullopt;
  try {
    Database& database = route->reads_only ? Reader() : Store();
    using Kind = Database::Transaction::Kind;
    // Covers the session check as well as the operation, so both see the same state of the
    // database.
    Database::Transaction transaction(database, route->reads_only ? Kind::Read : Kind::Write);
    Json reply = Call(database, Json::Parse(body), m_Clock()).Answer(route->operation);
    // Reached only when the operation has not thrown, so a request that fails halfway commits none
    // of its changes.
    transaction.Commit();
    return reply;
  } catch (const DataError&) {
    // The reply gives no reason, and nothing is logged; a body that is not JSON ends here too.
    return Json::Object{{"status_code", BAD_REQUEST}};
  } catch (const DatabaseError& error) {
    WriteLog(LogLevel::Error, fmt::format("user-stage service: {}", error.what()));
    return Json::Object{{"status_code", DATABASE_FAILURE}};
  }
}

void UserStageServer::AddRoutes(httplib::Server& server) {
  for (const Route& route : ROUTES) {
    // The handlers hold a plain pointer to this object, which must therefore outlive the server's
    // work.
    server.Post(std::string(PREFIX) + route.path,
                [this](const httplib::Request& request, httplib::Response& response) {
                  // There is always a reply to take, as each path registered here is one that
                  // Answer finds. Failures are told by status_code in the body and not by the HTTP
                  // status.
                  response.set_content(Answer(request.path, request.body)->Dump(),
                                       "application/json; charset=utf-8");
                });
  }
}
