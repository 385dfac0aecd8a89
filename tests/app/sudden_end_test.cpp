// The game ends when the player, or the system, says so.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>

#include <climits>

#include "app/install.h"
#include "engine/io/file.h"
#include "framework/sound_manager_script.h"
#include "progress/game_data.h"
#include "support/journey_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int QUESTIONS = 3;
constexpr int MOMENTS = 8;  // for each folder

// Counts the changes to the files below a folder, as the kernel reports them.
class FolderWatch {
 public:
  explicit FolderWatch(const fs::path& folder) { Watch(folder); }
  FolderWatch(const FolderWatch&) = delete;
  ~FolderWatch() { close(m_Inotify); }

  // Those since the last call; it waits a moment for the first.
  int TakeChanges() {
    pollfd ready{m_Inotify, POLLIN};
    if (poll(&ready, 1, 20) <= 0) return 0;
    alignas(inotify_event) char buffer[4096];
    const char* end = buffer + std::max<ssize_t>(read(m_Inotify, buffer, sizeof buffer), 0);
    int changes = 0;
    for (const char* next = buffer; next < end; ++changes) {
      const auto* event = reinterpret_cast<const inotify_event*>(next);
      if (event->mask & IN_ISDIR) Watch(m_Folders[event->wd] / event->name);
      next += sizeof(inotify_event) + event->len;
    }
    return changes;
  }

 private:
  void Watch(const fs::path& folder) {
    m_Folders[inotify_add_watch(m_Inotify, folder.c_str(), IN_CREATE | IN_MODIFY | IN_MOVE)] =
        folder;
  }

  int m_Inotify = inotify_init1(IN_CLOEXEC);
  std::map<int, fs::path> m_Folders;
};

// The parameter is the part of the data folder whose writing is cut short.
class KillTest : public JourneyTest, public testing::WithParamInterface<const char*> {
 protected:
  struct Life {
    int changes = 0;
    int status = 0;
  };

  // A picture that the script leaves once the game has committed that question's clear.
  fs::path Mark(int question) const { return m_Options.data / fmt::format("{}.png", question); }

  std::string Script() const {
    std::string script =
        "await TapToStart\ntap TapToStart\nawait DialogOk\ntap DialogOk\n"
        "await CodeClose\ntap CodeClose\nawait Page1\ntap Page1\n";
    for (int question = 1; question <= QUESTIONS; ++question) {
      script += fmt::format("await Question{0}\ntap Question{0}\nawait Game\nsolve\n", question);
      script += fmt::format("await QuestionSelect\npng {}\n", Mark(question).string());
    }
    return script;
  }

  // Runs the real program on an empty data folder, and kills it at that change.
  Life PlayUntilChange(int fatal_change) {
    fs::remove_all(m_Options.data);
    fs::create_directories(m_Options.data / GetParam());
    FolderWatch watch(m_Options.data / GetParam());
    m_Folder.Write("script.txt", Script());

    std::string words[] = {BuildFolder() / "zindo-tool", "drive", m_Folder.Path() / "script.txt",
                           "--data", m_Options.data};
    char* arguments[std::size(words) + 1] = {};
    std::ranges::transform(words, arguments, [](std::string& word) { return word.data(); });
    pid_t child = 0;
    if (posix_spawn(&child, arguments[0], nullptr, nullptr, arguments, environ) != 0) {
      throw std::runtime_error("cannot start " + words[0]);
    }

    Life life;
    while (waitpid(child, &life.status, WNOHANG) == 0) {
      life.changes += watch.TakeChanges();
      if (life.changes >= fatal_change) kill(child, SIGKILL);
    }
    return life;
  }

  void ExpectToCarryOn() {
    LaunchToStageSelect();
    for (int question = 1; question <= QUESTIONS && FileExists(Mark(question)); ++question) {
      EXPECT_TRUE(GameData::CheckFlag(0, question - 1, /*clear=*/true)) << question;
      EXPECT_GT(GameData::GetClearCnt(question - 1), 0) << question;
    }
    EXPECT_FALSE(GameData::State().UserID.empty());
    OpenPage(1);
    Driver::Tap(fmt::format("Question{}", GameData::GetClearQuestionNum(0) + 1));
    Driver::Await("Game");
    Kill();
  }
};

TEST_P(KillTest, TheNextStartCarriesOnFromEverythingCommitted) {
  const Life whole = PlayUntilChange(INT_MAX);
  ASSERT_EQ(whole.status, 0);
  ASSERT_GE(whole.changes, MOMENTS);

  int kills = 0;
  for (int moment = 0; moment < MOMENTS; ++moment) {
    const int change = 1 + moment * whole.changes / MOMENTS;
    SCOPED_TRACE(fmt::format("killed at change {} of {}", change, whole.changes));
    kills += WIFSIGNALED(PlayUntilChange(change).status);
    ExpectToCarryOn();
  }
  EXPECT_GT(kills, 0);
}

INSTANTIATE_TEST_SUITE_P(WhileWriting, KillTest, testing::Values("save", "files", "services"),
                         [](const auto& info) { return info.param; });

using ClosingTest = JourneyTest;

TEST_F(ClosingTest, TheWindowLosesNeitherAClearStillOnShowNorAnOptionJustSet) {
  LaunchAfterTutorial();
  Driver::Tap("OptionsButton");
  Driver::Tap("SoundToggle");
  Quit();

  LaunchToStageSelect();
  EXPECT_TRUE(SoundManagerScript::Instance()->Mute());
  OpenPage(1);
  Driver::Tap("Question5");
  Driver::Await("Game");
  Driver::Solve();
  Quit();

  LaunchToStageSelect();
  EXPECT_TRUE(GameData::CheckFlag(0, 4, /*clear=*/true));
  EXPECT_GT(GameData::GetClearCnt(4), 0);
}

}  // namespace
