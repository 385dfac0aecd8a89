/*
 * Starts the whole game in the test process and checks its start, its settings store and the
 * scripts that drive it. Launch() starts the game and Quit() ends it, and the data folder carries
 * over between the two, so a second launch shows what was kept. Scripts run line by line through
 * Driver, and a line that fails is reported with its number and text.
 */
#include <gmock/gmock.h>

#include "app/install.h"
#include "app/question_runner.h"
#include "engine/base/error.h"
#include "engine/io/file.h"
#include "engine/io/settings_store.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"
#include "framework/input_manager_script.h"
#include "framework/settings.h"
#include "progress/game_data.h"
#include "puzzle/question_manager_script.h"
#include "services/local_services.h"
#include "support/game_fixture.h"

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Input is locked while the game boots, so its release marks the end. A failed ASSERT leaves only
// this function, and the test that called it carries on.
void AwaitBoot() {
  ASSERT_TRUE(Driver::WaitUntil([] { return !InputManagerScript::Instance()->IsInvalidMode(); }));
}

TEST_F(GameTest, RunsItsOwnServicesUnlessTheSettingsNameServers) {
  const LocalServices remote({.data = m_Folder.Path() / "remote", .content = ContentFolder()});
  UseSettings(remote.ClientSettings());
  Launch();
  AwaitBoot();
  EXPECT_THAT(GameData::State().AssetBundleBaseURL, testing::StartsWith(remote.Address()));
  // This has to be checked before the second launch, where the game runs services of its own.
  EXPECT_FALSE(std::filesystem::exists(m_Options.data / "services"));

  UseSettings(Json::Object{{"share_hashtag", "Mine"}});
  Launch();
  AwaitBoot();
  EXPECT_NE(Settings::Current().game_server, remote.Address());
  EXPECT_THAT(GameData::State().AssetBundleBaseURL,
              testing::StartsWith(Settings::Current().game_server));
  EXPECT_EQ(Settings::Current().share_hashtag, "Mine");
}

TEST_F(GameTest, QuittingSavesTheSettingsStore) {
  Launch();
  SettingsStore::SetInt("kept", 7);
  Quit();
  Launch();
  EXPECT_EQ(SettingsStore::GetInt("kept"), 7);
}

TEST_F(GameTest, AnUnreadableSettingsStoreIsSetAsideAndTheGameStarts) {
  Launch();
  // The path is asked for while the game runs, but the broken text is written after Quit, since
  // quitting saves the store and would replace it.
  const std::filesystem::path store = SettingsStore::FilePath();
  Quit();
  WriteFile(store, "{\"kept\": ");
  Launch();
  AwaitBoot();
  EXPECT_EQ(ReadFile(store.string() + ".unreadable-1"), "{\"kept\": ");
}

TEST_F(GameTest, AScriptDragsFromTheTopLeftAndTypes) {
  Launch();
  const auto form = Spawn(R"({"Canvas": {"order": 500}, "children": [
      {"template": "templates/ui/text_field.json", "name": "Your name"},
      {"template": "templates/ui/slider.json", "rect": [400, 40], "position": [0, 220]}]})");
  // A name or a typed text is the rest of its line, spaces included. "quit" ends the script: the
  // line after it is no command and would fail if it were read.
  Driver::RunScript(R"(
      # Comments and blank lines are skipped.
      tap Your name
      type Ada L.
      drag 400 100 900 100
      quit
      never reached)");
  EXPECT_EQ(form->GetComponentInChildren<UiTextField>()->GetText(), "Ada L.");
  EXPECT_EQ(form->GetComponentInChildren<UiSlider>()->Value(), 1);
}

TEST(DriverTest, SolveDrawsTheOpenQuestionsSolution) {
  QuestionRunner runner("en");
  runner.Open(QuestionFile::Load(1));
  // Waiting alone must not clear the question, so the clear that follows is the work of "solve".
  Driver::RunScript("wait 200");
  EXPECT_FALSE(QuestionManagerScript::Instance()->IsQuestClear());
  Driver::RunScript("solve");
  EXPECT_TRUE(QuestionManagerScript::Instance()->IsQuestClear());
  EXPECT_TRUE(FindWithTag("draw_root"));
}

struct Faulty : Component {
  void Start() override { throw UsageError("as the test intends"); }
};

TEST_F(GameTest, ACommandThatCannotBeMetFailsWithItsLine) {
  Launch();
  Spawn(R"({"name": "Far", "position": [50, 0]})");
  for (const std::string command : {"tap Nothing", "tap Far", "await Nothing", "solve", "wait soon",
                                    "wait -1", "drag 1 2 3", "tap", "jump 3"}) {
    EXPECT_THAT([&] { Driver::RunScript("wait 1\n\n" + command); },
                ThrowsMessage<DriveError>(HasSubstr("line 3: " + command)));
  }

  m_ExpectedErrors = 1;
  Spawn("{}")->AddComponent<Faulty>();
  EXPECT_THAT([] { Driver::RunScript("wait 1"); }, ThrowsMessage<DriveError>(HasSubstr("line 1")));
}

}  // namespace
