#include "progress/master_data.h"

#include "app/install.h"
#include "engine/base/error.h"
#include "engine/io/file.h"
#include "framework/settings.h"
#include "framework/system_language_manager.h"
#include "progress/transfer_caution.h"
#include "progress_fixture.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

using MasterData = ProgressTest;

TEST_F(MasterData, TitlesComeFromTheQuestionFilesAndAMissingOneKeepsItsSlot) {
  const TempFolder content;
  content.Write("master/stages.json", ReadFile(ContentFolder() / "master/stages.json"));
  content.Write("questions/0022.json", R"({"title": {"en": "Lift it", "ja": "持ち上げよう"}})");
  m_Master = ComposeMasterData(content.Path());
  UseMasterData();

  GameData::State().PlayStageIndex = 1;
  GameData::State().PlayMenuItemIdx = 1;
  EXPECT_EQ(GameData::QuestionConsecutiveNumbers(), 21);
  const auto& questions = GameData::CurrentStage().stage->questions;
  EXPECT_EQ(questions[0].questionPrefabInformation, nullptr);
  EXPECT_EQ(questions[1].questionPrefabInformation->assetPath, "questions/0022.json#scene");
  SystemLanguageManager::SetDeviceLocale("fr_FR");
  EXPECT_EQ(questions[1].GetQuestionTextBySystemLanguage(), "Lift it");
  SystemLanguageManager::SetDeviceLocale("ja_JP");
  EXPECT_EQ(questions[1].GetQuestionTextBySystemLanguage(), "持ち上げよう");

  content.Write("questions/0023.json", R"({"title": {"en": "Untranslated"}})");
  EXPECT_THAT([&] { ComposeMasterData(content.Path()); },
              ThrowsMessage<DataError>(HasSubstr("questions/0023.json")));
}

TEST_F(MasterData, PagesThatBreakTheRulesAreRefused) {
  const Json sound = m_Master;
  const std::pair<const char*, const char*> cases[] = {
      {R"({"stage": {"stageUID": 1}})", "another page has this stageUID"},
      {R"({"stage": {"stageUID": 5000}})", "allPlatformStageCount"},
      {R"({"stage": {"stageUID": 3}})", "does not match its slot"},
      {R"({"stage": {"displayedStageName": "First Strokes"}})", "another page has this name"},
      {R"({"stage": {"questions": []}})", "20 questions"},
      {R"({"unlockCondition": {"nextStages": [5000]}})", "no page 5000"},
  };
  for (const auto& [changes, complaint] : cases) {
    m_Master = sound;
    EXPECT_THAT([&] { ChangePage(2, changes); }, ThrowsMessage<DataError>(HasSubstr(complaint)));
  }
}

TEST_F(MasterData, EveryShippedPageHasItsPicturesAndTwoTunes) {
  for (const StageComposition::Data& page : GameData::Composition()->stageList) {
    const StageInformation& stage = *page.stage;
    for (const AssetRecord& record : {stage.yearImage, stage.defaultViewBG, stage.thumbnailViewBG,
                                      stage.menuBgm, stage.gameBgm}) {
      EXPECT_TRUE(Assets::TryRead(record->assetPath)) << record->assetPath;
    }
    EXPECT_NE(stage.menuBgm->assetName, stage.gameBgm->assetName);
  }
}

TEST_F(MasterData, CautionsAreGroupedAndSortedAndABrokenFileChangesNothing) {
  auto& cautions = SavedataTransferCaution::GetInstance();
  cautions.InitTransferCautionString(R"(<a>
    <entry><group>1</group><index>3</index><color>RED</color><ja>後</ja><en>later</en></entry>
    <b><entry><group>1</group><index>1</index><color>WHITE</color><en>sooner</en></entry></b>
    <entry><group>2</group><index>0</index></entry></a>)");
  EXPECT_THROW(cautions.InitTransferCautionString("<entry><index>x</index></entry>"), DataError);
  ASSERT_EQ(cautions.CautionText["1"].size(), 2u);
  EXPECT_EQ(cautions.CautionText["1"][0].String["en"], "sooner");
  EXPECT_EQ(cautions.CautionText["1"][1].String["ja"], "後");
  EXPECT_EQ(cautions.CautionText["1"][1].StringColor, "RED");
  EXPECT_EQ(cautions.CautionText["2"].size(), 1u);

  cautions.InitTransferCautionString(Assets::Read(SavedataTransferCaution::FILE_PATH));
  for (const char* group : {"0", "1", "2", "3", "4", SavedataTransferCaution::CHECK_KEY}) {
    EXPECT_TRUE(cautions.CautionText.contains(group)) << group;
  }
}

TEST(SettingsFile, AnErrorNamesTheFileAndTheKey) {
  const TempFolder folder;
  const auto load = [&](std::string_view text) {
    folder.Write("mine.json", text);
    return Settings::Load(folder.Path() / "mine.json");
  };
  EXPECT_EQ(load(R"({"game_server": "http://a:1"})").game_server, "http://a:1");
  EXPECT_EQ(load("{}").signing_key, "");

  const std::pair<const char*, const char*> cases[] = {
      {R"({"game_sever": "http://a:1"})", "game_sever"},
      {R"({"signing_key": 7})", "signing_key"},
      {R"({"game_server": "file:///etc"})", "game_server"},
      {R"({"user_stage_service": "http://a:1"})", "user_stage_service"},
      {"[]", ""},
  };
  for (const auto& [text, key] : cases) {
    EXPECT_THAT([&] { load(text); },
                ThrowsMessage<DataError>(AllOf(HasSubstr("mine.json"), HasSubstr(key))));
  }
}

}  // namespace
