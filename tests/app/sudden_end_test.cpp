// The game ends when the player, or the system, says so.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>

#include <climits>
#include <numeric>
#include <sstream>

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

// Ends the real program at exact steps of its writes, and starts it again on what is left.
class SuddenEndTest : public JourneyTest {
 protected:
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

  // An empty data folder, and the script.
  void Prepare() {
    fs::remove_all(m_Options.data);
    fs::create_directories(m_Options.data / "services");
    m_Folder.Write("script.txt", Script());
  }

  // Starts the real program, with `environment` added to its own.
  pid_t Start(const std::vector<std::string>& environment) {
    std::string words[] = {BuildFolder() / "zindo-tool", "drive", m_Folder.Path() / "script.txt",
                           "--data", m_Options.data};
    char* arguments[std::size(words) + 1] = {};
    std::ranges::transform(words, arguments, [](std::string& word) { return word.data(); });
    std::vector<std::string> variables(environment);
    for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
    std::vector<char*> pointers;
    for (std::string& variable : variables) pointers.push_back(variable.data());
    pointers.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, arguments[0], nullptr, nullptr, arguments, pointers.data()) != 0) {
      throw std::runtime_error("cannot start " + words[0]);
    }
    return child;
  }

  // Gives its status.
  int Play(const std::vector<std::string>& environment) {
    Prepare();
    int status = 0;
    waitpid(Start(environment), &status, 0);
    return status;
  }

  // The steps of a whole run's writes below `folder`, each as "step target".
  std::vector<std::string> StepsOfAWholeRun(const fs::path& folder) {
    const fs::path log = m_Folder.Path() / "steps.txt";
    fs::remove(log);
    EXPECT_EQ(Play({"ZINDO_WRITE_STEPS_UNDER=" + folder.string(),
                    "ZINDO_COUNT_WRITE_STEPS=" + log.string()}),
              0);
    std::vector<std::string> steps;
    std::istringstream lines(ReadFile(log));
    for (std::string line; std::getline(lines, line);) steps.push_back(line);
    return steps;
  }

  void ExpectToCarryOn() {
    LaunchToStageSelect();
    for (int question = 1; question <= QUESTIONS; ++question) {
      const bool cleared = GameData::CheckFlag(0, question - 1, /*clear=*/true);
      EXPECT_TRUE(cleared || !FileExists(Mark(question))) << question;
      // The count is written at the clear, and the flag some frames later.
      EXPECT_TRUE(!cleared || GameData::GetClearCnt(question - 1) > 0) << question;
    }
    EXPECT_FALSE(GameData::State().UserID.empty());
    for (const auto& entry : fs::recursive_directory_iterator(m_Options.data)) {
      EXPECT_FALSE(entry.path().filename().string().starts_with(".writing-")) << entry.path();
    }
    OpenPage(1);
    Driver::Tap(fmt::format("Question{}", GameData::GetClearQuestionNum(0) + 1));
    Driver::Await("Game");
    Kill();
  }

  // Ends a run at each of the chosen steps, in the way that `variable` names.
  void EndAtSteps(const char* variable, const fs::path& folder, const std::vector<long>& steps,
                  const std::vector<std::string>& names) {
    for (const long step : steps) {
      SCOPED_TRACE(fmt::format("{} at step {}: {}", variable, step, names[step - 1]));
      const int status = Play(
          {"ZINDO_WRITE_STEPS_UNDER=" + folder.string(), fmt::format("{}={}", variable, step)});
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
      ExpectToCarryOn();
    }
  }
};

// A way to end the program, and which of the steps it is tried at: those whose number leaves
// `part` when divided by PARTS, so that the parts can run side by side.
struct Ending {
  const char* variable;
  int part;
};
constexpr int PARTS = 2;

void PrintTo(const Ending& ending, std::ostream* out) {
  *out << ending.variable << " " << ending.part;
}

class SuddenEndAtEveryStepTest : public SuddenEndTest,
                                 public testing::WithParamInterface<Ending> {};

// Every step of every write of the progress and the settings.
TEST_P(SuddenEndAtEveryStepTest, LosesNothingCommittedToTheProgressOrTheSettings) {
  const fs::path folder = m_Options.data / "save";
  const std::vector<std::string> names = StepsOfAWholeRun(folder);
  ASSERT_GE(names.size(), 20u);
  std::vector<long> steps;
  for (long step = 1; step <= std::ssize(names); ++step) {
    if (step % PARTS == GetParam().part) steps.push_back(step);
  }
  EndAtSteps(GetParam().variable, folder, steps, names);
}

INSTANTIATE_TEST_SUITE_P(KilledOrPowerCut, SuddenEndAtEveryStepTest,
                         testing::Values(Ending{"ZINDO_END_AT_WRITE_STEP", 0},
                                         Ending{"ZINDO_END_AT_WRITE_STEP", 1},
                                         Ending{"ZINDO_CUT_POWER_AT_WRITE_STEP", 0},
                                         Ending{"ZINDO_CUT_POWER_AT_WRITE_STEP", 1}),
                         [](const auto& info) {
                           return fmt::format("{}{}",
                                              info.param.variable[6] == 'E' ? "Killed" : "PowerCut",
                                              info.param.part);
                         });

// Downloads are many small writes; a spread of them, each an exact step of a write.
TEST_F(SuddenEndTest, AKillOrAPowerCutDuringTheDownloadsLosesNothingCommitted) {
  const fs::path folder = m_Options.data / "files";
  const std::vector<std::string> names = StepsOfAWholeRun(folder);
  ASSERT_GE(names.size(), 50u);
  std::vector<long> spread;
  for (long step = 1; step <= std::ssize(names); step += std::ssize(names) / 5 + 1) {
    spread.push_back(step);
  }
  EndAtSteps("ZINDO_END_AT_WRITE_STEP", folder, spread, names);
  EndAtSteps("ZINDO_CUT_POWER_AT_WRITE_STEP", folder, spread, names);
}

// The services' database does its own writes, so its moments are changes that the kernel reports.
class DatabaseKillTest : public SuddenEndTest {
 protected:
  // Kills the run at that change to the services' folder; gives whether it was killed.
  bool PlayUntilChange(int fatal_change, int* changes = nullptr) {
    Prepare();
    FolderWatch watch(m_Options.data / "services");
    const pid_t child = Start({});
    int seen = 0;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
      seen += watch.TakeChanges();
      if (seen >= fatal_change) kill(child, SIGKILL);
    }
    if (changes) *changes = seen;
    return WIFSIGNALED(status);
  }
};

TEST_F(DatabaseKillTest, TheNextStartCarriesOnFromEverythingCommitted) {
  int changes = 0;
  ASSERT_FALSE(PlayUntilChange(INT_MAX, &changes));
  ASSERT_GE(changes, MOMENTS);
  int kills = 0;
  for (int moment = 0; moment < MOMENTS; ++moment) {
    const int change = 1 + moment * changes / MOMENTS;
    SCOPED_TRACE(fmt::format("killed at change {} of {}", change, changes));
    kills += PlayUntilChange(change);
    ExpectToCarryOn();
  }
  EXPECT_GT(kills, 0);
}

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
