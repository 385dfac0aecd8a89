/*
 * Runs the developer test scenes by tapping and drawing as a player would, then checks what is
 * left in the scene and in the settings store. The scripts covered save and load a stroke, fill
 * the gap between two presses, and load a list of bundles. The fixture opens a question and adds
 * an event system before the tests press anything.
 */
#include "app/driver.h"
#include "app/install.h"
#include "devtools/data_test_scenes.h"
#include "engine/graphics/camera.h"
#include "engine/io/bundle.h"
#include "engine/io/data_folders.h"
#include "engine/io/encoding.h"
#include "engine/io/file.h"
#include "engine/io/settings_store.h"
#include "framework/settings.h"
#include "puzzle/physics_draw_manager_script.h"
#include "support/engine_fixture.h"
#include "support/question_fixture.h"

namespace {

class TestScenesTest : public QuestionTest {
 protected:
  TestScenesTest() {
    Open();
    PhysicsDrawManagerScript::Instance()->SetValidDrawMode(false);
    Spawn(R"({"EventSystem": {}})");
  }
};

TEST_F(TestScenesTest, ASavedStrokeComesBackWholeAndReplacesALongerOne) {
  const auto script =
      Spawn(R"({"DrawTest": {}})", PlayField::Current()->Object())->GetComponent<Component>();
  script->SetField("questionManager", "QuestionManager");
  Draw({{-5, 0}, {5, 0}, {5, 1}, {-5, 1}});
  const int dots = FindWithTag(DRAW_ROOT_TAG)->ChildCount();
  // S2 saves into the second slot. L1 then loads the first slot, where nothing was saved, and that
  // clears the drawing.
  Driver::Tap("S2");
  Driver::Tap("L1");
  Step();
  EXPECT_FALSE(FindWithTag(DRAW_ROOT_TAG));
  Driver::Tap("L2");
  Step();
  EXPECT_EQ(FindWithTag(DRAW_ROOT_TAG)->ChildCount(), dots);
  EXPECT_EQ(FindWithTag(DRAW_ROOT_TAG)->GetComponent<Body>()->Mass(), 99);
  ASSERT_TRUE(SettingsStore::HasKey("CHILD1_0_1"));

  // The new stroke is shorter, so saving it over the same slot has to remove the keys that the
  // longer one left behind.
  Driver::Tap("L1");
  Draw({{0, 0}, {0.5f, 0}});
  Driver::Tap("S2");
  EXPECT_FALSE(SettingsStore::HasKey("CHILD1_0_1"));
}

TEST_F(TestScenesTest, TheGapBetweenTwoPressesIsFilled) {
  Spawn(R"({"ComplementTestScript": {"circle": {"picture": {"circle": 0.1}}}})");
  for (const float x : {0.0f, 0.35f}) Driver::TapAt(Camera::Main()->WorldToScreen({x, 0}));
  // Two dots come from the presses themselves and four more fill the 0.35 between them.
  EXPECT_EQ(FindWithTag(DRAW_ROOT_TAG)->ChildCount(), 2 + 4);
}

TEST_F(TestScenesTest, ABundleThatFailsItsDigestEndsTheLoading) {
  Settings::Current().test_bundle_key = "sixteen letters!";
  const std::filesystem::path folder = DataFolders::Root() / "AssetBundle";
  Json list = Json::Object{{"FileListCount", 3}, {"FileList", Json::Array()}};
  // Listed as 10, 1, 2. Loading by number takes "first", then "forged", and stops at 1 of 3;
  // sorting the indexes as text would put 10 before 2 and reach 2 of 3.
  for (const auto& [index, name] : {std::pair("10", "last"), {"1", "first"}, {"2", "forged"}}) {
    const std::string sound = ReadFile(ContentFolder() / "sounds/se_clear.json");
    const std::string bytes = Bundle::Pack({{name + std::string(".json"), sound}});
    // The forged bundle has intact bytes but a digest made with a different key, so it is the
    // digest comparison that stops it.
    const std::string key = name == std::string("forged") ? "other" : "sixteen letters!";
    WriteFile(folder / "Android" / (name + std::string(".bytes")), bytes);
    list.Find("FileList")
        ->Append(
            Json::Object{{"index", index}, {"name", name}, {"md5", ToHex(HmacMd5(key, bytes))}});
  }
  WriteFile(folder / "cda_download_list.json", list.Dump());

  const auto scene = Spawn(
      R"({"AudioSource": {}, "SoundScript": {"audio": "."}, "AssetBundleTest": {"test": "."}})");
  Step();
  EXPECT_EQ(FindByName("Label")->GetComponent<UiLabel>()->GetText(), "1 / 3");
  Driver::Tap("first");
  EXPECT_TRUE(scene->GetComponent<AudioSource>()->IsPlaying());
}

}  // namespace
