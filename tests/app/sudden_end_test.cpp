// The game ends when the player, or the system, says so.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <spawn.h>
#include <sys/wait.h>

#include <numeric>
#include <sstream>

#include "app/install.h"
#include "engine/io/file.h"
#include "framework/sound_manager_script.h"
#include "progress/game_data.h"
#include "services/database.h"
#include "support/journey_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int QUESTIONS = 3;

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
    // The services answered with that id only once their database had committed it.
    Database services(m_Options.data / "services/game_server.db", "");
    EXPECT_EQ(services.Run("PRAGMA integrity_check")[0][0].AsString(), "ok");
    EXPECT_EQ(
        services.Run("SELECT count(*) FROM users WHERE id = ?", {GameData::State().UserID})[0][0]
            .AsInt(),
        1);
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

// The services' database does its own writes. A kill is tried at each of their steps, and a power
// cut after each step that makes something last (a sync, a rename or a removal): wherever else it
// fell, it would leave the same files. The steps are shared among parts that run side by side.
class SuddenEndInTheServicesTest : public SuddenEndTest,
                                   public testing::WithParamInterface<Ending> {};
constexpr int KILL_PARTS = 6;
constexpr int POWER_CUT_PARTS = 2;

bool MakesSomethingLast(const std::string& step) {
  for (const WriteStep lasting :
       {WriteStep::Sync, WriteStep::Rename, WriteStep::SyncFolder, WriteStep::Remove}) {
    if (step.starts_with(fmt::format("{} ", static_cast<int>(lasting)))) return true;
  }
  return false;
}

TEST_P(SuddenEndInTheServicesTest, LosesNothingCommittedToTheirDatabase) {
  const fs::path folder = m_Options.data / "services";
  const std::vector<std::string> names = StepsOfAWholeRun(folder);
  const auto is_database_step = [](const std::string& name) {
    return name.find(".db") != std::string::npos;
  };
  ASSERT_GE(std::ranges::count_if(names, is_database_step), 20);
  const bool kills = GetParam().variable == std::string_view("ZINDO_END_AT_WRITE_STEP");
  std::vector<long> chosen;
  for (long step = 1; step <= std::ssize(names); ++step) {
    if (kills || step == 1 || MakesSomethingLast(names[step - 2])) chosen.push_back(step);
  }
  const int parts = kills ? KILL_PARTS : POWER_CUT_PARTS;
  std::vector<long> steps;
  for (std::size_t i = GetParam().part; i < chosen.size(); i += parts) steps.push_back(chosen[i]);
  EndAtSteps(GetParam().variable, folder, steps, names);
}

std::vector<Ending> ServiceEndings() {
  std::vector<Ending> endings;
  for (int part = 0; part < KILL_PARTS; ++part)
    endings.push_back({"ZINDO_END_AT_WRITE_STEP", part});
  for (int part = 0; part < POWER_CUT_PARTS; ++part) {
    endings.push_back({"ZINDO_CUT_POWER_AT_WRITE_STEP", part});
  }
  return endings;
}

INSTANTIATE_TEST_SUITE_P(KilledOrPowerCut, SuddenEndInTheServicesTest,
                         testing::ValuesIn(ServiceEndings()), [](const auto& info) {
                           return fmt::format("{}{}",
                                              info.param.variable[6] == 'E' ? "Killed" : "PowerCut",
                                              info.param.part);
                         });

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
