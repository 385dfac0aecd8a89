/*
 * Checks the part of the local services that hands out files: bundles from a folder, hint movies
 * made on demand and event pictures drawn from SVG. The fixture starts real services on a
 * temporary folder and plays the movie maker itself, through Find. Find and its recipes share
 * atomic counters and flags with the test, which tell how often a movie was made and hold the slow
 * ones back until m_Released is set.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "app/install.h"
#include "engine/graphics/picture.h"
#include "services/local_services.h"
#include "services/notices.h"
#include "support/engine_fixture.h"
#include "support/fault_server.h"

namespace {

class ContentServerTest : public EngineTest {
 protected:
  ContentServerTest() {
    m_Folder.Write("built/question/a.zindo", "bundle");
    // Lies beside the served folder, not in it, so a path that climbs out by one level would reach
    // it.
    m_Folder.Write("secret", "secret");
  }

  // The path goes out as it stands; an HTTP client would tidy its dots away first.
  ServedReply Get(const std::string& path, const std::string& folder = "/content/") {
    return FaultServer::ProxyTo(m_Services.Address())({"GET", folder + path});
  }
  ServedReply GetMovie(const std::string& name) { return Get(name, "/static/movie/hint/"); }

  // Stands in for the lookup of hint movies. Nothing means that there is no such movie; otherwise
  // the recipe pairs an edition with the function that makes the file.
  std::optional<FileRecipe> Find(const std::string& path) {
    if (!path.ends_with(".bin")) return std::nullopt;
    // Counted when the movie is asked for, not when it is made, so a test can tell that requests
    // have arrived while no movie is finished.
    if (path.starts_with("slow")) ++m_SlowAsks;
    // The path is copied because the function runs after Find has returned.
    const auto make = [this, path] {
      if (path == "failing.bin") throw std::runtime_error("no movie today");
      if (path.starts_with("slow")) {
        m_Filming = true;
        // Gives up after 5000 waits of at least a millisecond, so that a failing test ends instead
        // of hanging.
        for (int wait = 0; wait < 5000 && !m_Released; ++wait) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        m_Filming = false;
      }
      // The number tells a kept file from a new one: a second "take 1" means that nothing was made
      // again.
      return "take " + std::to_string(++m_Takes);
    };
    return FileRecipe{std::to_string(m_Edition), make};
  }

  TempFolder m_Folder;
  std::atomic<int> m_Takes = 0;
  std::atomic<int> m_Edition = 1;
  std::atomic<bool> m_Filming = false;
  std::atomic<bool> m_Released = false;
  std::atomic<int> m_SlowAsks = 0;
  // Declared last, so it is built after the members that Find uses and destroyed before them.
  LocalServices m_Services{{.data = m_Folder.Path() / "data",
                            .content = ContentFolder(),
                            .built_content = m_Folder.Path() / "built",
                            .find_hint_movie = [this](auto name, auto) { return Find(name); }}};
};

TEST_F(ContentServerTest, ServesOnlyFilesUnderItsRoot) {
  const std::string secret = m_Folder.Path() / "secret";
  std::filesystem::create_symlink(secret, m_Folder.Path() / "built/link");
  // Shows that the folder is served at all, without which the 404s below would mean little.
  EXPECT_EQ(Get("question/a.zindo").body, "bundle");

  const std::string refused[] = {"../secret",
                                 "%2e%2e%2fsecret",
                                 "question/../../secret",
                                 secret,
                                 "link",
                                 "question",
                                 "question/none",
                                 "../outside.bin",
                                 "question/a.zindo%00",
                                 std::string(5000, 'a')};
  for (const std::string& path : refused) EXPECT_EQ(Get(path).status, 404) << path;
  // Find would give a recipe for this name, as it ends in ".bin", so the refusal must come from
  // the path.
  EXPECT_EQ(GetMovie("../outside.bin").status, 404);
}

TEST_F(ContentServerTest, MakesEachEditionOfAFileOnceAndSurvivesAFailureToMakeOne) {
  EXPECT_EQ(GetMovie("failing.bin").status, 500);
  // Still "take 1", because the failing recipe threw before it reached the counter.
  EXPECT_EQ(GetMovie("7.bin").body, "take 1");
  EXPECT_EQ(GetMovie("7.bin").body, "take 1");

  ++m_Edition;
  EXPECT_EQ(GetMovie("7.bin").body, "take 2");
  EXPECT_EQ(GetMovie("7.bin").body, "take 2");
  // The last part of the path is the edition: once edition 2 is made, the file of edition 1 must
  // be gone.
  EXPECT_FALSE(std::filesystem::exists(m_Folder.Path() / "data/hint_movies/7.bin/1"));
}

TEST_F(ContentServerTest, AKeptFileIsServedWhileAnotherIsBeingMade) {
  EXPECT_EQ(GetMovie("7.bin").body, "take 1");
  std::thread slow([this] { EXPECT_EQ(GetMovie("slow.bin").status, 200); });
  while (!m_Filming) std::this_thread::yield();
  EXPECT_EQ(GetMovie("7.bin").body, "take 1");
  // The slow movie is still being made, so the reply above did not wait for it.
  EXPECT_TRUE(m_Filming);
  // Has to come before the join, which would otherwise last until the recipe gives up.
  m_Released = true;
  slow.join();
}

TEST_F(ContentServerTest, FilesBeingMadeHoldUpNoOtherRequest) {
  constexpr int WORKERS = 8;  // the services'
  std::vector<std::thread> waiting;
  // Twice as many slow requests as workers, so that they would take up every worker if each one
  // waited in its own.
  for (int movie = 0; movie < 2 * WORKERS; ++movie) {
    waiting.emplace_back([this, movie] {
      const ServedReply reply = GetMovie(fmt::format("slow{}.bin", movie));
      EXPECT_EQ(reply.status, 200);
      EXPECT_THAT(reply.body, testing::StartsWith("take "));
    });
  }
  while (m_SlowAsks < WORKERS) std::this_thread::yield();
  EXPECT_EQ(Get("question/a.zindo").body, "bundle");
  // Catches a reply that came only after the slow recipes had given up waiting.
  EXPECT_EQ(m_Takes, 0);  // none of the slow ones is made yet
  m_Released = true;
  for (std::thread& thread : waiting) thread.join();
  // Sixteen different names, each made once.
  EXPECT_EQ(m_Takes, 2 * WORKERS);
}

TEST_F(ContentServerTest, APartOfAFileIsNotPassedOffAsTheWhole) {
  const ServedReply reply = FaultServer::ProxyTo(m_Services.Address())(
      {"GET", "/content/question/a.zindo", {{"Range", "bytes=0-2"}}});
  // Both ends of a range count, so 0-2 is three bytes: "bun" out of "bundle".
  EXPECT_EQ(reply.status, 206);
  EXPECT_EQ(reply.body, "bun");
}

// The events' pictures are kept as SVG and go out as the PNG that a game can read, at the size
// at which its screen shows them.
TEST_F(ContentServerTest, TheEventsPicturesAreDrawnFromTheirSvg) {
  const Notices notices(ContentFolder() / "notices", "");
  const std::pair<const char*, std::pair<int, int>> pictures[] = {{"icon_url", {371, 90}},
                                                                  {"banner_url", {600, 60}}};
  int served = 0;
  const Json events = notices.EventList("en", 0);
  for (const Json& event : events.AsArray()) {
    const Json info = notices.EventInfo(event["event_id"].AsInt(), "en");
    for (const auto& [key, size] : pictures) {
      if (info[key].AsString().empty()) continue;
      const Picture picture = Picture::Decode(Get(info[key].AsString(), "/notices").body, key);
      EXPECT_EQ(std::pair(picture.Width(), picture.Height()), size) << info[key].AsString();
      ++served;
    }
  }
  // Keeps the loop from passing without having checked any picture.
  EXPECT_EQ(served, 6);
  EXPECT_EQ(Get("none.png", "/notices/").status, 404);
  EXPECT_EQ(Get("../notices.png", "/notices/").status, 404);
}

}  // namespace
