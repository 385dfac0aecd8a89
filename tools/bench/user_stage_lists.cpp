// A page of a user-stage list, on a service whose database holds that many opinions of 100 stages,
// each of them changed within the last day.
//   user_stages/ranking/N   the first 20 by plays, of a list begun before those changes
//   user_stages/detail/N    one stage's details
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "services/database.h"
#include "services/user_stage_server.h"

namespace {

namespace fs = std::filesystem;

constexpr int STAGES = 100;
constexpr std::int64_t CHANGE_AGE = 60'000;  // milliseconds
constexpr std::int64_t LIST_AGE = 3'600'000;

std::int64_t Now() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

class FilledService {
 public:
  explicit FilledService(std::int64_t opinions)
      : m_Folder(fs::temp_directory_path() / fmt::format("zindo-bench-{}-{}", getpid(), opinions)) {
    fs::create_directories(m_Folder / "stages");
    for (int id = 1; id <= STAGES; ++id) {
      std::ofstream(m_Folder / "stages" / fmt::format("{:03}.json", id))
          << fmt::format(R"({{"id": {}, "document": {{"title": "Ramp {}", "description": "",
                             "category_tag_id": 1}}}})",
                         id, id);
    }
    // The tables are made at the first request; the opinions then go in behind the service's back.
    Open();
    m_Service.reset();
    {
      Database database(m_Folder / "stages.db", "");
      Database::Transaction transaction(database);
      database.Run(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)
                      INSERT INTO users(id, name) SELECT i + 10, 'player' FROM n)",
                   {opinions});
      database.Run(R"(INSERT INTO opinions(stage, user, played, cleared, liked, star)
                      SELECT 1 + id % 100, id, 1 + id % 7, id % 2, id % 3 = 0, 1 + id % 5
                      FROM users WHERE id > 10)");
      database.Run("DELETE FROM stage_totals");  // made again from the opinions at the next start
      database.Run("PRAGMA user_version = 0");   // and so are the star counts
      // Each opinion's change, a millisecond apart.
      database.Run(R"(INSERT INTO earlier_totals SELECT 1 + id % 100, ? + id, id, 0, 0, 0, 0, 0
                      FROM users WHERE id > 10)",
                   {Now() - CHANGE_AGE - opinions});
      transaction.Commit();
    }
    Open();
  }
  ~FilledService() {
    m_Service.reset();
    fs::remove_all(m_Folder);
  }

  Json Call(const std::string& path, Json body) {
    body.Set("session_id", m_Session);
    return *m_Service->Answer(std::string(UserStageServer::PREFIX) + path, body.Dump());
  }

 private:
  void Open() {
    m_Service = std::make_unique<UserStageServer>(m_Folder / "stages.db", m_Folder / "stages");
    m_Session = (*m_Service->Answer("/zindocsrv/user/create", "{}"))["session_id"].AsString();
  }

  fs::path m_Folder;
  std::unique_ptr<UserStageServer> m_Service;
  std::string m_Session;
};

FilledService& ServiceWith(std::int64_t opinions) {
  static std::map<std::int64_t, std::unique_ptr<FilledService>> services;
  auto& service = services[opinions];
  if (!service) service = std::make_unique<FilledService>(opinions);
  return *service;
}

void MeasureRanking(benchmark::State& state) {
  FilledService& service = ServiceWith(state.range(0));
  const Json page = Json::Object{{"sort", Json::Object{{"target_id", 2}, {"order", 2}}},
                                 {"limit", 20},
                                 {"offset", 0},
                                 {"origine_time", Now() - LIST_AGE}};
  for (auto _ : state) benchmark::DoNotOptimize(service.Call("/craft/ranking", page));
}

void MeasureDetail(benchmark::State& state) {
  FilledService& service = ServiceWith(state.range(0));
  const Json request = Json::Object{{"craft_id_list", Json::Array{7}}};
  for (auto _ : state) benchmark::DoNotOptimize(service.Call("/craft/detail", request));
}

}  // namespace

BENCHMARK(MeasureRanking)
    ->Name("user_stages/ranking")
    ->Arg(1'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(MeasureDetail)
    ->Name("user_stages/detail")
    ->Arg(1'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);
