/*
 * Runs the game's user-stage client against the stage service, both in one process, with 25
 * generated stages and a database in a temporary folder. A call goes from CraftConnectManager over
 * HTTP to m_Proxy, which either plays an injected fault or hands the request to
 * UserStageServer::Answer; the reply reaches the test's callback as StepUntil or World::Step
 * advances the game. StatusOf skips the client and asks the service directly, for requests that
 * the client would not send. The game and the service have separate clocks, which tests push
 * forward to reach time-outs and expiry without waiting. The tests after the fixture's check dates
 * and stage documents with no service at all.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <numeric>

#include "engine/base/log.h"
#include "engine/net/http.h"
#include "framework/debug.h"
#include "framework/settings.h"
#include "services/database.h"
#include "services/user_stage_server.h"
#include "support/engine_fixture.h"
#include "support/fault_server.h"
#include "userstage/service/craft_data_manager.h"
#include "userstage/service/thumbnail_manager.h"

namespace {

using namespace jp::co::vesko::physics::craft;
using namespace webapi::ZindoCraftWebApiErrorCode;
using Preference = webapi::ZindoCraftWebApiPreference;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr int STAGES = 25;
// These values travel in requests as the target_id of the sort, so they have to match the numbers
// that the service uses.
constexpr int BY_DATE = 1;
constexpr int BY_PLAYS = 2;
constexpr int BY_CLEAR_RATE = 3;
constexpr int BY_LIKES = 5;

// Shows one dialog at a time, as the mode's own layer does.
class TestDialogs : public WebApiDialogs {
 public:
  void StartConnectting() override {}
  void CloseConnecting() override {}
  Ref<SceneObject> ShowMessage(const std::string& message, const std::string&,
                               Action<> ok) override {
    // A message is a question with one button, so first_button answers either kind.
    return ShowQuestion(message, "", ok, "", {});
  }
  Ref<SceneObject> ShowQuestion(const std::string&, const std::string&, Action<> yes,
                                const std::string&, Action<>) override {
    // Destroying the dialog on show is what tells its caller that it was displaced, and tests rely
    // on that counting as a refusal. After this call first_button belongs to the new dialog.
    if (dialog) dialog->Destroy();
    first_button = yes;
    return dialog = SceneObject::Create("Dialog");
  }

  Ref<SceneObject> dialog;
  Action<> first_button;
};

// Each test starts logged in to a new account on a service with stages 1 to 25. Stages whose id
// divides by 5 are called "Big Wheel", the others "Ramp"; odd ids have category 2 and even ids
// category 1; stages 1 and 2 are featured. The expected id lists below follow from these rules.
class UserStageServiceTest : public testing::Test {
 protected:
  UserStageServiceTest() {
    for (int id = 1; id <= STAGES; ++id) {
      const Json document =
          Json::Object{{"title", fmt::format("{} {}", id % 5 ? "Ramp" : "Big Wheel", id)},
                       {"description", "100% fun"},
                       {"category_tag_id", 1 + id % 2},
                       {"thumbnail", ToWire(ThumbnailData::FromPicture(Picture(8, 6)))}};
      const Json stage = Json::Object{{"id", id}, {"featured", id <= 2}, {"document", document}};
      m_Folder.Write(fmt::format("built/user_stages/{:03}.json", id), stage.Dump());
    }
    RestartService();
    EXPECT_TRUE(Succeeds(&CraftConnectManager::Login));
  }

  // Runs after each test body, so a test that provokes failures must also leave the world without
  // a logged error.
  ~UserStageServiceTest() override { EXPECT_EQ(m_World.ErrorCount(), 0); }

  // The service, on a clock of the test's, behind a server that can misbehave.
  void RestartService() {
    // The proxy's handler dereferences m_Service, so the proxy goes first. The old service is gone
    // before the new one opens the same database file. Accounts and opinions stay in that file,
    // and stage files written since the last start are picked up, as the test of new arrivals
    // needs.
    m_Proxy.reset();
    m_Service.reset();
    // The service counts in milliseconds, while the offset is in seconds. The offset is read at
    // each call, so a test can move the time of a running service.
    m_Service.emplace(m_Folder.Path() / "user_stages.db", m_Folder.Path() / "built/user_stages",
                      [this] { return (std::time(nullptr) + m_ServiceClockAhead) * 1000; });
    m_Proxy.emplace([this](const ServedRequest& request) {
      const std::optional<Json> reply = m_Service->Answer(request.path, request.body);
      // Answer gives no value for a path that it does not know, which the client sees as status
      // 404.
      return reply ? ServedReply{.body = reply->Dump()} : ServedReply{.status = 404};
    });
    Settings::Current().user_stage_service = m_Proxy->Url() + UserStageServer::PREFIX;
  }

  // Calls a manager method that takes its callback last, and steps the game until the callback has
  // run. A wait that gives up records a failure and returns false, so a test expecting false still
  // fails if no answer came.
  template <class Method, class... Args>
  static bool Succeeds(Method method, Args... args) {
    std::optional<bool> result;
    (*CraftConnectManager::Instance().*method)(args..., [&](bool ok) { result = ok; });
    EXPECT_TRUE(StepUntil([&] { return result.has_value(); }));
    return result.value_or(false);
  }

  template <class Method, class Request>
  static std::vector<int> Ids(Method method, Request request) {
    std::optional<std::vector<int>> ids;
    (*CraftConnectManager::Instance().*method)(
        request, [&](const std::vector<CraftSummaryData>* rows) {
          // Set before the check of rows, because ASSERT_TRUE leaves only this lambda. A failed
          // request then ends the wait at once with a recorded failure, and is not mistaken for a
          // list that is truly empty.
          ids.emplace();
          ASSERT_TRUE(rows);
          for (const auto& row : *rows)
            ids->push_back(CraftDataManager::UpdateCraftDataInfo(row)->CraftID);
        });
    EXPECT_TRUE(StepUntil([&] { return ids.has_value(); }));
    return *ids;
  }

  // Stamps the request with the present time as the start of the list. To read further pages of
  // the same list, keep the request and change its Offset; a second call to Page starts a new
  // list.
  static webapi::ListRequest Page(int offset, int limit,
                                  SortData sort = {BY_DATE, SortData::ASCENDING}) {
    return {offset, limit, sort, DateTimeExtention::NowUnixTime()};
  }

  static CraftInfo Detail(int id) {
    const CraftInfo info = CraftDataManager::GetCraftDataInfo(id, true);
    bool done = false;
    // Only a found stage ends the wait, so a stage that is not found shows up as a wait that gives
    // up.
    info->LoadDetailData([&](bool found) { done = found; });
    EXPECT_TRUE(StepUntil([&] { return done; }));
    return info;
  }

  // Past the game's client.
  int StatusOf(const std::string& path, const Json& body) {
    // The prefix is added here because the proxy, too, passes on whole paths. An unknown path
    // makes value() throw.
    return m_Service->Answer(UserStageServer::PREFIX + path, body.Dump())
        .value()["status_code"]
        .AsInt();
  }

  static void BecomeSomeoneNew() {
    Preference::SetUserIdAsInteger(std::nullopt);
    // Forgetting the user id makes the next login register an account. The manager must go as
    // well, since one that has already finished a login answers the next without asking the
    // service.
    CraftConnectManager::Release();
    EXPECT_TRUE(Succeeds(&CraftConnectManager::Login));
  }

  TempFolder m_Folder;
  Registry m_Registry;
  // Declared before m_World, whose clock reads it. Adding to it makes the game's time jump at the
  // next reading, which is how a request is made to time out.
  double m_ClockAhead = 1;
  World m_World{m_Registry, {.clock = [this] { return std::time(nullptr) + m_ClockAhead; }}};
  // Atomic, so that the test may change it while another thread reads the service's clock.
  std::atomic<std::int64_t> m_ServiceClockAhead = 0;  // seconds
  std::optional<UserStageServer> m_Service;
  // Declared after m_Service so that it is destroyed before it: the handler must not outlive the
  // service that it calls.
  std::optional<FaultServer> m_Proxy;
};

TEST_F(UserStageServiceTest, ListsPageSortSearchAndFilter) {
  using Connect = CraftConnectManager;
  // Offset 22 skips stages 1 to 22, and the limit of 20 reaches past the end, which leaves three.
  EXPECT_THAT(Ids(&Connect::GetRanking, Page(22, 20)), ElementsAre(23, 24, 25));
  EXPECT_THAT(Ids(&Connect::GetNewArrival, Page(1, 2, {BY_DATE, SortData::DESCENDING})),
              ElementsAre(24, 23));
  EXPECT_THAT(Ids(&Connect::GetPickup, Page(0, 20)), ElementsAre(1, 2));
  ASSERT_TRUE(Succeeds(&Connect::SendThumbsup, 9));
  ASSERT_TRUE(Succeeds(&Connect::SendReview, 10, 4));
  ASSERT_TRUE(Succeeds(&Connect::SendPlayData, 15, PlayData{2, 0, ClearData{1, 10}}));
  // Stage 9 has the only like. The others tie at zero and follow in order of id, so stage 1 is
  // next.
  EXPECT_THAT(Ids(&Connect::GetRanking, Page(0, 2, {BY_LIKES, SortData::DESCENDING})),
              ElementsAre(9, 1));

  // Words are matched regardless of case, blank ones are ignored, and all the rest must match: "2"
  // leaves only Big Wheel 20 and 25. "%" finds nothing, as it is taken literally and no title
  // holds it; as a wildcard it would match all 25. The filter {2, 1} keeps even ids, so 10 and 20.
  // {3, 4} and {3, 5} together find stage 10 by its review of 4, and {4, 3} finds stage 15,
  // cleared once in two plays.
  const std::pair<webapi::SearchRequest, std::vector<int>> searches[] = {
      {{{1}, {"wheel", "", "BIG"}}, {5, 10, 15, 20, 25}},
      {{{2, 3}, {"wheel"}}, {}},
      {{{}, {"zindo", "wheel", "2"}}, {20, 25}},
      {{{4}, {"zindo"}}, {}},
      {{{1}, {"%"}}, {}},
      {{{1}, {"') OR 1 --"}}, {}},
      {{{1, 3}, {"zindo", "wheel"}, {}, {{2, 1}}}, {10, 20}},
      {{{1}, {"wheel"}, {}, {{3, 4}, {3, 5}}}, {10}},
      {{{1}, {"wheel"}, {}, {{4, 3}}}, {15}},
      {{{1}, {"wheel"}, {}, {{1, 4}}}, {}},
  };
  for (auto [search, expected] : searches) {
    search.Page = Page(0, 20);
    EXPECT_EQ(Ids(&Connect::GetSearch, search), expected) << ToWire(search).Dump();
  }

  EXPECT_THAT(Ids(&Connect::GetFollowList, Page(0, 1)), IsEmpty());
  ASSERT_TRUE(Succeeds(&Connect::UserFollowRegister, Detail(1)->CraftUserID));
  EXPECT_THAT(Ids(&Connect::GetFollowList, Page(0, 1)), ElementsAre(1));
}

TEST_F(UserStageServiceTest, NeitherAWrongClockNorALargePageHidesStages) {
  // A start time of 0 lies before the arrival of every stage, and twice the present far in the
  // future. Neither may filter stages out, and a limit of 1000 must still give all 25.
  for (const std::int64_t origin : {std::int64_t{0}, 2 * DateTimeExtention::NowUnixTime()}) {
    webapi::ListRequest page = Page(0, 1000);
    page.OrigineTime = origin;
    EXPECT_THAT(Ids(&CraftConnectManager::GetNewArrival, page), testing::SizeIs(STAGES));
  }
}

// A list of pages of ten asked for before and after a change that moves a stage across the end of
// the first page.
struct PagingCase {
  const char* name;
  SortData sort;
  int cleared_before;          // stages 1 to this are cleared once before the list starts
  enum { PLAY, LIKE } change;  // a play that does not clear, or a like
  int changed;                 // the stage that the change is made on
  int place_after;             // its place, from 0, in a list started after the change

  friend void PrintTo(const PagingCase& test, std::ostream* out) { *out << test.name; }
};

class UserStagePagingTest : public UserStageServiceTest,
                            public testing::WithParamInterface<PagingCase> {};

// Take FewestPlaysFirst: the first page shows 1 to 10, then stage 3 is played and moves to the
// end. Sorted by the new totals, offset 10 would start at stage 12, so 11 would be missed and 3
// shown again. The pages agree only if the service sorts by the totals as they stood at the list's
// OrigineTime.
TEST_P(UserStagePagingTest, AChangeBetweenTwoPagesNeitherRepeatsNorHidesAStage) {
  using Connect = CraftConnectManager;
  const PagingCase& test = GetParam();
  for (int id = 1; id <= test.cleared_before; ++id)
    ASSERT_TRUE(Succeeds(&Connect::SendPlayData, id, PlayData{1, 0, ClearData{1, 10}}));
  webapi::ListRequest page = Page(0, 10, test.sort);
  std::vector<int> shown = Ids(&Connect::GetRanking, page);

  // Twice, by two players, so that the totals of the list's start lie behind more than one change.
  for (int player = 0; player < 2; ++player) {
    // Both clocks move together, so that each change is clearly later than the start of the list
    // for the game and for the service.
    m_ClockAhead += 10;
    m_ServiceClockAhead += 10;
    switch (test.change) {
      case PagingCase::PLAY:
        ASSERT_TRUE(Succeeds(&Connect::SendPlayData, test.changed, PlayData{1, 0, std::nullopt}));
        break;
      case PagingCase::LIKE:
        ASSERT_TRUE(Succeeds(&Connect::SendThumbsup, test.changed));
        break;
    }
    // A second like from the same user would not count, so the next round needs another account.
    BecomeSomeoneNew();
  }
  // The next page may be asked for only after a long play.
  m_ClockAhead += 2 * 60 * 60;
  m_ServiceClockAhead += 2 * 60 * 60;
  for (page.Offset = 10; page.Offset < STAGES; page.Offset += 10)
    std::ranges::copy(Ids(&Connect::GetRanking, page), std::back_inserter(shown));
  // Comparing the sorted ids with 1 to 25 catches a repeated stage and a missing one alike.
  std::ranges::sort(shown);
  std::vector<int> every(STAGES);
  std::iota(every.begin(), every.end(), 1);
  EXPECT_EQ(shown, every);

  // A list started now must show the change, which proves that the change was counted and that the
  // pages above were steady for the right reason.
  const std::vector<int> later = Ids(&Connect::GetRanking, Page(0, STAGES, test.sort));
  EXPECT_EQ(std::ranges::find(later, test.changed) - later.begin(), test.place_after);
}

// In BestClearRateFirst stages 1 to 11 start at one clear in one play. Two more plays without a
// clear take stage 3 to 1 in 3, behind the ten others and ahead of the stages never cleared: place
// 10. In the two cases with stage 20, it jumps from the second page to place 0 and would push
// stage 10 onto the second page again.
INSTANTIATE_TEST_SUITE_P(
    Sorted, UserStagePagingTest,
    testing::Values(
        PagingCase{"FewestPlaysFirst", {BY_PLAYS, SortData::ASCENDING}, 0, PagingCase::PLAY, 3, 24},
        PagingCase{"MostPlaysFirst", {BY_PLAYS, SortData::DESCENDING}, 0, PagingCase::PLAY, 20, 0},
        PagingCase{"BestClearRateFirst",
                   {BY_CLEAR_RATE, SortData::DESCENDING},
                   11,
                   PagingCase::PLAY,
                   3,
                   10},
        PagingCase{"MostLikesFirst", {BY_LIKES, SortData::DESCENDING}, 0, PagingCase::LIKE, 20, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserStageServiceTest, TheNewArrivalsAreTheLastDayUpToTheNewestStage) {
  const auto newest_first = [] {
    return Ids(&CraftConnectManager::GetNewArrival, Page(0, 3, {BY_DATE, SortData::DESCENDING}));
  };
  // Three days on, the stages are still new arrivals, because the day is counted back from the
  // newest stage and not from the present.
  m_ServiceClockAhead = 3 * 24 * 60 * 60;
  EXPECT_THAT(newest_first(), ElementsAre(25, 24, 23));

  // One more arrives.
  m_Folder.Write("built/user_stages/100.json",
                 Json(Json::Object{{"id", 100},
                                   {"document", Json::Object{{"title", "Late"},
                                                             {"description", ""},
                                                             {"category_tag_id", 1}}}})
                     .Dump());
  // Stage 100 arrives at the service's present time, three days after the rest, so the last day
  // now holds it alone. Moving the clock to ten days changes nothing.
  RestartService();
  EXPECT_THAT(newest_first(), ElementsAre(100));
  m_ServiceClockAhead = 10 * 24 * 60 * 60;
  EXPECT_THAT(newest_first(), ElementsAre(100));
}

TEST_F(UserStageServiceTest, EveryOperationButTheAccountsNeedsALiveSession) {
  for (const char* path :
       {"/master/categorytag", "/craft/featuring", "/craft/newarrival", "/craft/ranking",
        "/craft/search", "/craft/detail", "/craft/download", "/craft/thumbnail",
        "/craft/thumbnaillarge", "/craft/playdata", "/craft/review", "/craft/report",
        "/craft/thumbsup", "/user/mylist2", "/user/mylist/register", "/user/mylist/delete",
        "/user/follow/timeline", "/user/follow/register", "/user/follow/delete"}) {
    for (const Json& session : {Json(), Json("stale")}) {
      Json body = webapi::WebApiCommonHeader();
      // The bodies lack the fields that these operations need, so getting ERROR_SESSION also shows
      // that the session is checked before the rest of the request. A missing session (null) and
      // an unknown one are refused alike.
      body.Set("session_id", session);
      EXPECT_EQ(StatusOf(path, body), ERROR_SESSION) << path;
    }
  }
}

TEST_F(UserStageServiceTest, AMalformedRequestMakesNoAccountAndNoClear) {
  EXPECT_EQ(StatusOf("/user/create", Json::Array()), ERROR_BAD_REQUEST);
  Json body = webapi::WebApiCommonHeader();
  body.Set("craft_id", 1);
  for (const char* clear :
       {"{}", R"({"draw_count": -1, "mass": 10})", R"({"draw_count": 1, "mass": -10})",
        R"({"draw_count": 1.5, "mass": 1})"}) {
    // The doubled braces are fmt's escapes for literal ones; the single pair takes the clear data.
    // The play count itself is valid in each body, so the zero counts below show that a bad clear
    // discards the whole request, plays included.
    body.Set("play_data",
             Json::Parse(fmt::format(R"({{"play_count": 1, "replay_count": 0, "clear_data": {}}})",
                                     clear)));
    EXPECT_EQ(StatusOf("/craft/playdata", body), ERROR_BAD_REQUEST) << clear;
  }
  EXPECT_EQ(Detail(1)->ClearedCount, 0);
  EXPECT_EQ(Detail(1)->PlayedCount, 0);

  Json follow = webapi::WebApiCommonHeader();
  // Following oneself is refused.
  follow.Set("target_user_id", *Preference::UserIdAsInteger());
  EXPECT_EQ(StatusOf("/user/follow/register", follow), ERROR_BAD_REQUEST);
}

TEST_F(UserStageServiceTest, OpinionsSurviveARestartAndBelongToTheirUser) {
  using Connect = CraftConnectManager;
  // The second round must not add to the first: a like and a my list entry count once per user,
  // and the review of 3 replaces the 2. This is why the star counts below hold a single 3.
  for (int twice = 0; twice < 2; ++twice) {
    ASSERT_TRUE(Succeeds(&Connect::SendThumbsup, 3));
    ASSERT_TRUE(Succeeds(&Connect::RegisterMylist, 3));
    ASSERT_TRUE(Succeeds(&Connect::SendReview, 3, 2 + twice));
  }
  // Stars end at 5, and stage 26 does not exist.
  EXPECT_FALSE(Succeeds(&Connect::SendReview, 3, 6));
  EXPECT_FALSE(Succeeds(&Connect::SendReport, STAGES + 1));
  ASSERT_TRUE(Succeeds(&Connect::SendPlayData, 3, PlayData{2, 1, ClearData{1, 10}}));
  ASSERT_TRUE(Succeeds(&Connect::UserFollowRegister, Detail(1)->CraftUserID));
  const auto first_user = Preference::UserIdAsInteger();

  RestartService();
  EXPECT_THAT(Ids(&Connect::GetFollowList, Page(0, 2)), ElementsAre(1, 2));
  // The old session would come back with the reply to a request that carried it.
  ThumbnailManager::CancelAllQueue();
  ASSERT_TRUE(StepUntil([] { return !Http::HasTraffic(); }));
  BecomeSomeoneNew();
  // The session decides who the user is, not the id that the client holds. The new user's delete
  // therefore succeeds without touching the first user's entry, and MylistCount stays at 1.
  Preference::SetUserIdAsInteger(first_user);  // claiming an id gains nothing
  ASSERT_TRUE(Succeeds(&Connect::DeleteMylist, std::vector{3}));
  EXPECT_THAT(Ids(&Connect::GetFollowList, Page(0, 2)), IsEmpty());
  const CraftInfo stage = Detail(3);
  EXPECT_EQ(stage->ThumbsupCount, 1);
  EXPECT_EQ(stage->MylistCount, 1);
  // PlayData{2, 1, ...} counts as two plays; the replay is not added.
  EXPECT_EQ(stage->PlayedCount, 2);
  EXPECT_EQ(stage->ClearedCount, 1);
  EXPECT_THAT(stage->StarCountList, ElementsAre(0, 0, 1, 0, 0));
  EXPECT_FALSE(stage->ThumbsUpFlag || stage->MylistFlag || stage->FollowFlag);
}

TEST_F(UserStageServiceTest, ADatabaseFromBeforeTheRunningTotalsKeepsItsCounts) {
  using Connect = CraftConnectManager;
  ASSERT_TRUE(Succeeds(&Connect::SendThumbsup, 3));
  ASSERT_TRUE(Succeeds(&Connect::SendReview, 3, 4));
  ASSERT_TRUE(Succeeds(&Connect::SendPlayData, 3, PlayData{2, 1, ClearData{1, 10}}));
  BecomeSomeoneNew();
  ASSERT_TRUE(Succeeds(&Connect::SendReview, 3, 1));
  // From here until RestartService no request may reach the proxy, as its handler would find no
  // service.
  m_Service.reset();
  {
    Database older(m_Folder.Path() / "user_stages.db", "");
    older.Run("DROP TABLE stage_totals");
    older.Run("DROP TABLE star_counts");
    // With the totals dropped and the version set back, the file looks like one from before they
    // existed, and the service has to rebuild them from the records that remain when it opens it.
    // The block closes this connection first.
    older.Run("PRAGMA user_version = 0");
  }

  RestartService();
  const CraftInfo stage = Detail(3);
  EXPECT_EQ(stage->ThumbsupCount, 1);
  EXPECT_EQ(stage->PlayedCount, 2);
  EXPECT_EQ(stage->ClearedCount, 1);
  // The mean of the two users' reviews, 4 and 1.
  EXPECT_EQ(stage->StarAggregated, 2.5);
  EXPECT_THAT(stage->StarCountList, ElementsAre(1, 0, 0, 1, 0));
  EXPECT_THAT(Ids(&Connect::GetRanking, Page(0, 1, {BY_PLAYS, SortData::DESCENDING})),
              ElementsAre(3));
}

// A page costs the same at a million opinions as at a thousand only if it never adds them up: with
// the opinions gone from under it, it still sorts by what they came to.
TEST_F(UserStageServiceTest, ARankingIsSortedByRunningTotalsWithoutReadingTheOpinions) {
  using Connect = CraftConnectManager;
  ASSERT_TRUE(Succeeds(&Connect::SendThumbsup, 9));
  ASSERT_TRUE(Succeeds(&Connect::SendPlayData, 15, PlayData{3, 0, ClearData{1, 10}}));
  ASSERT_TRUE(Succeeds(&Connect::SendPlayData, 7, PlayData{2, 1, ClearData{1, 10}}));
  const auto rankings = [] {
    return std::vector{
        Ids(&Connect::GetRanking, Page(0, 2, {BY_LIKES, SortData::DESCENDING})),
        Ids(&Connect::GetRanking, Page(0, 2, {BY_PLAYS, SortData::DESCENDING})),
        Ids(&Connect::GetRanking, Page(0, 1, {BY_CLEAR_RATE, SortData::DESCENDING})),
    };
  };
  // Stage 15 leads by plays with 3 against 2, but stage 7 leads by clear rate with 1 in 2 against
  // 1 in 3, so the two sorts cannot be confused. Stage 1 follows 9 only by its id.
  const std::vector<std::vector<int>> expected = {{9, 1}, {15, 7}, {7}};
  EXPECT_EQ(rankings(), expected);
  {
    Database other(m_Folder.Path() / "user_stages.db", "");
    other.Run("DELETE FROM opinions");
  }
  EXPECT_EQ(rankings(), expected);
}

TEST_F(UserStageServiceTest, ListsAreAnsweredWhileAWriteIsUnderWay) {
  Database other(m_Folder.Path() / "user_stages.db", "");
  // Held until the end of the test, so the update below stays uncommitted and its write lock in
  // place while the service reads through its own connection.
  const Database::Transaction writing(other);
  other.Run("UPDATE stages SET featured = 1");
  Json body = webapi::WebApiCommonHeader();
  body.Set("sort", Json::Object{{"target_id", BY_DATE}, {"order", SortData::ASCENDING}});
  body.Set("limit", 3);
  body.Set("offset", 0);
  body.Set("origine_time", std::time(nullptr) * 1000);
  EXPECT_EQ(StatusOf("/craft/ranking", body), 0);
  body.Set("craft_id_list", Json::Array{1});
  EXPECT_EQ(StatusOf("/craft/detail", body), 0);
}

TEST_F(UserStageServiceTest, AStaleSessionIsRenewedUnseenButNotForEver) {
  Preference::SetSessionId("stale");
  // Empties the record of requests, so that the counts below start from here.
  m_Proxy->TakeRequests();
  EXPECT_TRUE(Succeeds(&CraftConnectManager::SendThumbsup, 1));
  // The refused call, a login, and the call again.
  EXPECT_EQ(m_Proxy->TakeRequests().size(), 3u);

  // Injected without a count, so every report gets this reply, however often the session is
  // renewed.
  m_Proxy->Inject("/report", ServedReply{.body = R"({"status_code": 20112})"});
  EXPECT_FALSE(Succeeds(&CraftConnectManager::SendReport, 1));
  // Six attempts at the report with a login between each two, after which the caller is told of
  // the failure.
  EXPECT_EQ(m_Proxy->TakeRequests().size(), 6u + 5u);
}

TEST_F(UserStageServiceTest, ASessionThatHasExpiredIsRenewedUnseen) {
  // One second more than the day that a session lasts.
  m_ServiceClockAhead = 24 * 60 * 60 + 1;
  m_Proxy->TakeRequests();
  EXPECT_TRUE(Succeeds(&CraftConnectManager::SendThumbsup, 1));
  const std::vector<ServedRequest> requests = m_Proxy->TakeRequests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_THAT(requests[1].path, testing::EndsWith("/user/login"));
  // The refused first attempt left no trace, so the like counts once.
  EXPECT_EQ(Detail(1)->ThumbsupCount, 1);
}

// A redirect could take the session and the UUID to another host. The one it points to here is not
// loopback to the game, and still this machine.
TEST_F(UserStageServiceTest, ACallFollowsNoRedirect) {
  FaultServer elsewhere([](const ServedRequest&) {
    return ServedReply{.body = R"({"status_code": 0, "session_id": "taken"})"};
  });
  const std::string port = elsewhere.Url().substr(elsewhere.Url().rfind(':'));
  // These two statuses ask a client to repeat the same method and body at the new address, so
  // following them would hand over the whole request.
  for (const int status : {307, 308}) {
    m_Proxy->Inject("/thumbsup",
                    ServedReply{status, "", {{"Location", "http://0.0.0.0" + port + "/thumbsup"}}},
                    1);
    EXPECT_FALSE(Succeeds(&CraftConnectManager::SendThumbsup, 1)) << status;
  }
  EXPECT_THAT(elsewhere.TakeRequests(), IsEmpty());
  EXPECT_NE(Preference::SessionId(), "taken");
}

TEST_F(UserStageServiceTest, EveryFailureReachesTheCallerAsACode) {
  // A failed HTTP status outweighs a body that reports success. A status_code of 0.0 is refused
  // because it has to be an integer, and a null parts_list spoils an otherwise good reply.
  const std::pair<ServedReply, int> cases[] = {
      {{500, R"({"status_code": 0})"}, ERROR_HTTP_CONNECTION},
      {{200, "<html>"}, ERROR_PARSE_RESPONSE},
      {{200, R"({"status_code": 0.0})"}, ERROR_PARSE_RESPONSE},
      {{200, R"({"status_code": 0, "session_id": "s", "craft_data": {"parts_list": null}})"},
       ERROR_PARSE_RESPONSE},
      {{200, R"({"status_code": 20002})"}, ERROR_SERVER_EXCEPTION},
  };
  const auto download = [] {
    // Stands for no answer yet, so a wait that gives up shows as a wrong code.
    int code = -1;
    CraftDataManager::GetCraftDataInfo(1, true)->LoadCraftData(
        [&](bool, int status) { code = status; });
    StepUntil([&] { return code != -1; });
    return code;
  };
  for (const auto& [reply, code] : cases) {
    m_Proxy->Inject("/download", reply, 1);
    EXPECT_EQ(download(), code) << reply.body;
  }
  const std::string address =
      std::exchange(Settings::Current().user_stage_service, "http://zindo.invalid/zindocsrv");
  EXPECT_EQ(download(), ERROR_CLIENT_EXCEPTION);
  Settings::Current().user_stage_service = address;
  // With the address restored the same stage loads, so none of the failures above was remembered
  // for it.
  EXPECT_EQ(download(), OK);
}

TEST_F(UserStageServiceTest, ATimeOutAsksToRetryAndADisplacedQuestionCountsAsNo) {
  const auto dialogs = SceneObject::Create("Dialogs")->AddComponent<TestDialogs>();
  // Only the first two requests stall, so the retry gets through.
  m_Proxy->Inject("/playdata", Fault::Stall, 2);
  std::vector<bool> results;
  for (int id : {1, 2}) {
    CraftConnectManager::Instance()->SendPlayData(id, {1}, [&](bool ok) { results.push_back(ok); });
  }
  std::size_t stalled = 0;
  m_Proxy->TakeRequests();
  // TakeRequests empties the record each time, so the count is added up across steps. Both
  // requests must be under way before the clock jumps, or one of them would not time out.
  ASSERT_TRUE(StepUntil([&] { return (stalled += m_Proxy->TakeRequests().size()) == 2; }));
  m_ClockAhead += 62;
  m_World.Step(3);
  // Both requests have timed out and each has asked its question. The second dialog destroyed the
  // first, which gave stage 1 its refusal; stage 2 still waits for the button.
  EXPECT_THAT(results, ElementsAre(false));
  dialogs->first_button();
  ASSERT_TRUE(StepUntil([&] { return results.size() == 2; }));
  EXPECT_TRUE(results[1]);
}

TEST_F(UserStageServiceTest, WithoutADialogLayerATimeOutIsNotRetried) {
  m_Proxy->Inject("/playdata", Fault::Stall, 1);
  m_Proxy->TakeRequests();
  std::optional<bool> result;
  CraftConnectManager::Instance()->SendPlayData(1, {1}, [&](bool ok) { result = ok; });
  std::size_t stalled = 0;
  ASSERT_TRUE(StepUntil([&] { return (stalled += m_Proxy->TakeRequests().size()) > 0; }));
  m_ClockAhead += 62;
  ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
  EXPECT_FALSE(*result);
  // Further steps give a late retry the chance to show itself.
  m_World.Step(10);
  EXPECT_THAT(m_Proxy->TakeRequests(), IsEmpty());
  EXPECT_EQ(Detail(1)->PlayedCount, 0);
}

TEST_F(UserStageServiceTest, ALoginIsAnsweredOnceEvenWithAFailureAndAFailedOneStoresNothing) {
  for (const bool has_account : {true, false}) {
    SCOPED_TRACE(has_account ? "logging in" : "registering");
    if (!has_account) Preference::SetUserIdAsInteger(std::nullopt);
    const std::optional<std::string> uuid = Preference::UUID();
    CraftConnectManager::Release();
    // Logging in and registering use different paths, so each round fails the one that its account
    // state leads to.
    m_Proxy->Inject(has_account ? "/user/login" : "/user/create",
                    ServedReply{.body = R"({"status_code": 20002})"}, 1);
    m_Proxy->TakeRequests();
    EXPECT_FALSE(Succeeds(&CraftConnectManager::Login));
    EXPECT_THAT(m_Proxy->TakeRequests(), SizeIs(1));
    EXPECT_EQ(Preference::UUID(), uuid);

    std::optional<bool> again;
    CraftConnectManager::Instance()->Login([&](bool ok) { again = ok; });
    // The failed login counts as done, so this true does not show that the service accepted
    // anyone. A real second attempt needs Release first.
    EXPECT_EQ(again, true);  // at once, and without asking
    m_World.Step(3);
    EXPECT_THAT(m_Proxy->TakeRequests(), IsEmpty());
  }
}

TEST_F(UserStageServiceTest, MaintenanceEndsTheGameAfterItsMessage) {
  const auto dialogs = SceneObject::Create("Dialogs")->AddComponent<TestDialogs>();
  m_Proxy->Inject("/login", ServedReply{.body = R"({"status_code": 20001})"});
  CraftConnectManager::Release();
  CraftConnectManager::Instance()->Login({});
  ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(dialogs->dialog); }));
  EXPECT_FALSE(m_World.IsQuitRequested());
  dialogs->first_button();
  // The button only asks for the end; the world takes a step before the request is checked.
  m_World.Step();
  EXPECT_TRUE(m_World.IsQuitRequested());
}

TEST_F(UserStageServiceTest, TheGameEndsOnlyOnceTheMaintenanceMessageIsAnswered) {
  const auto dialogs = SceneObject::Create("Dialogs")->AddComponent<TestDialogs>();
  m_Proxy->Inject("/thumbnail", ServedReply{.body = R"({"status_code": 20001})"});
  int answers = 0;
  const auto meet_maintenance_twice = [&] {
    for (int id : {1, 2})
      CraftConnectManager::Instance()->GetThumbnail(id, [&](const ThumbnailData*) { ++answers; });
    ASSERT_TRUE(StepUntil([] { return !Http::HasTraffic(); }));
    m_World.Step(3);
  };
  meet_maintenance_twice();
  // Both calls wait behind one message. Had the second shown its own, the first dialog would have
  // been destroyed and its caller answered already.
  EXPECT_EQ(answers, 0);
  // A message that disappears without its button being pressed releases both callers but does not
  // end the game, so maintenance can be met again.
  dialogs->dialog->Destroy();
  m_World.Step(3);
  EXPECT_EQ(answers, 2);

  meet_maintenance_twice();
  EXPECT_FALSE(m_World.IsQuitRequested());
  dialogs->first_button();
  m_World.Step();
  EXPECT_TRUE(m_World.IsQuitRequested());
}

TEST_F(UserStageServiceTest, ThumbnailsLoadTwoAtATimeAlsoAcrossACancel) {
  std::vector<bool> answers;
  const auto ask = [&](int id) {
    ThumbnailManager::AddQueue(id, [&](const ThumbnailData* data) { answers.push_back(data); });
  };
  m_Proxy->Inject("/thumbnail", Fault::Stall, 2);
  m_Proxy->TakeRequests();
  for (int id = 1; id <= 5; ++id) ask(id);
  std::size_t requests = 0;
  ASSERT_TRUE(StepUntil([&] { return (requests += m_Proxy->TakeRequests().size()) == 2; }));
  ThumbnailManager::CancelAllQueue();
  // Cancelling answers all five at once, the two under way included.
  EXPECT_EQ(std::exchange(answers, {}), std::vector(5, false));

  ask(6);
  m_World.Step(10);
  m_ClockAhead += 62;
  ASSERT_TRUE(StepUntil([&] { return answers.size() == 3; }));
  // The stalled requests keep both places after the cancel, so stage 6 has to wait. When they time
  // out their callbacks run a second time, with false, and only then is stage 6 loaded.
  EXPECT_THAT(answers, ElementsAre(false, false, true));
}

TEST_F(UserStageServiceTest, TheCacheForgetsTheLeastRecentStageButNotTheMyList) {
  using Cache = CraftDataManager;
  Cache::SetMylistIDList({1});
  // These are 500 stages, which the cache can hold beside the my list. Looking up stage 2 makes it
  // recent, so adding stage 502 pushes out stage 3. Passing false only looks a stage up and does
  // not create it.
  for (int id = 2; id <= 501; ++id) Cache::GetCraftDataInfo(id, true);
  Cache::GetCraftDataInfo(2, false);
  Cache::GetCraftDataInfo(502, true);
  EXPECT_FALSE(Cache::GetCraftDataInfo(3, false));
  EXPECT_TRUE(Cache::GetCraftDataInfo(2, false));
  EXPECT_TRUE(Cache::GetCraftDataInfo(1, false));
}

TEST_F(UserStageServiceTest, TheMyListKeepsItsPicturesAndIsUnitedWithAReceivedOne) {
  const CraftInfo stage = Detail(7);
  ASSERT_TRUE(StepUntil([&] { return stage->Thumbnail != nullptr; }));
  EXPECT_TRUE(CraftDataManager::AddMylist(stage));
  // Drops what is held in memory, so the picture below must come from what was saved with the my
  // list.
  CraftDataManager::Release();
  EXPECT_EQ(CraftDataManager::GetMylist(0)->Thumbnail->PixelSize(), Vec2(8, 6));

  std::vector<std::string> lines;
  SetLogSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  // The entry "x" is not an id, so this record is refused whole. Of the two loads only the second
  // gets as far as the log line counted below.
  CraftMigrationManager::Load(Json::Parse(R"({"uuid": "other", "mylist": [12, "x"]})"));
  CraftMigrationManager::Load(Json::Parse(R"({"uuid": "received", "mylist": [12, 7]})"));
  // The sink refers to the local lines, so it must be removed before they go.
  SetLogSink({});
  // Stage 7 was already in the list and appears once; 12 is added to it. The received account
  // replaces the old one, so the old session is dropped.
  EXPECT_EQ(CraftMigrationManager::SaveObject().Dump(), R"({"uuid":"received","mylist":[7,12]})");
  EXPECT_FALSE(Preference::SessionId());
  // The development build says what it received, but not the account.
  EXPECT_EQ(std::ranges::count(lines, "!!!!!! Load : (withheld)"), Debug::IsEnable() ? 1 : 0);
  for (const std::string& line : lines) EXPECT_THAT(line, Not(HasSubstr("received")));
}

TEST_F(UserStageServiceTest, AThumbnailIsSizedByItsPictureWithinACap) {
  ThumbnailData thumbnail = ThumbnailData::FromPicture(Picture(4, 3));
  // The stated size is ignored in favour of the picture's own, so absurd numbers cannot cause a
  // huge allocation.
  thumbnail.ImageWidth = thumbnail.ImageHeight = 2'000'000'000;
  EXPECT_EQ(thumbnail.LoadCaptureImage()->PixelSize(), Vec2(4, 3));
  EXPECT_FALSE(
      ThumbnailData::FromPicture(Picture(ThumbnailData::MAX_SIDE + 1, 1)).LoadCaptureImage());
  EXPECT_FALSE(ThumbnailData{"no Base64!"}.LoadCaptureImage());
}

TEST(UserStageDate, IsReadInTheZoneThatItNames) {
  for (const char* text :
       {"1970-01-02T00:00:00Z", "1970-01-02T09:00:00.000+09:00", "1970/01/01 20:30:00 -0330"}) {
    // All three name the same moment, one day after the epoch in milliseconds: 09:00 less nine
    // hours is midnight, and 20:30 plus three and a half hours is the midnight that ends 1
    // January. Text that cannot be read gives 0.
    EXPECT_EQ(DateTimeExtention::ParseUnixTime(text), 86'400'000) << text;
  }
  EXPECT_EQ(DateTimeExtention::ParseUnixTime("yesterday"), 0);
}

TEST(UserStageDocument, IsWrittenInTheCurrentVersionAtTheTimeOfWriting) {
  Registry registry;
  const World world{registry, {.clock = [] { return 1'700'000'000.0; }}};  // 14 November 2023
  const Json written = ToWire(FromWire<PartsStorageManager>(Json::Parse(
      R"({"craft_data_version": 0, "save_time": "long ago", "parts_list": [{"parts_data_version": 0}]})")));
  EXPECT_EQ(written["craft_data_version"], 1);
  // The time is written in the local zone, where this moment may fall on the 14th or the 15th.
  EXPECT_THAT(written["save_time"].AsString(), testing::MatchesRegex("2023/11/1[45] ..:..:.."));
  EXPECT_EQ(written["parts_list"][0]["parts_data_version"], 1);
  // A missing goal is written as an explicit null and not left out.
  EXPECT_TRUE(written.Has("goal_condition") && written["goal_condition"].IsNull());
}

TEST(UserStageDocument, TakesTheOlderMaterialAndRefusesEndlessGroups) {
  const auto part = FromWire<DeployParts>(Json::Parse(
      R"({"parts_pos_y": -2500, "parts_scale_x": 4294968796, "parts_physics_material": null, "parts_bounsiness": 300})"));
  // Lengths are stored in thousandths, so -2500 is -2.5. The scale is taken as a 32-bit number
  // that has wrapped: 4294968796 less 2 to the power of 32 is 1500, or 1.5. Axes that are absent
  // default to 0 for position and 1 for scale.
  EXPECT_EQ(part.Position(), Vec3(0, -2.5f));
  EXPECT_EQ(part.Scale(), Vec3(1.5f, 1, 1));
  // The older form keeps the bounciness on the part itself under a misspelt key; it is read from
  // there and written back inside the material.
  EXPECT_EQ(ToWire(part)["parts_physics_material"].Dump(), R"({"parts_bounciness":300})");

  Json group = Json::Object();
  // In each round the group is nested depth levels deep, so MAX_GROUP_DEPTH itself is still
  // accepted. The last round wraps it once more, and that one level too many is what must throw.
  for (int depth = 0; depth <= DeployParts::MAX_GROUP_DEPTH; ++depth) {
    EXPECT_NO_THROW(FromWire<DeployParts>(group));
    group = Json::Object{{"parts_group_list", Json::Array(1, group)}};
  }
  EXPECT_THROW(FromWire<DeployParts>(group), DataError);
}

}  // namespace
