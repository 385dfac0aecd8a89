/*
 * Checks the page data that the game runs on, and two smaller inputs, the transfer cautions and
 * the settings file. The first two tests compose or alter m_Master, the fixture's page document,
 * and expect a bad one to end in a DataError whose text points at the mistake. The next two walk
 * the pages that GameData::Composition() holds and check their content and the ways in which they
 * open one another. The tests on cautions and settings feed small samples to the loader, then read
 * back the result or the message.
 */
#include "progress/master_data.h"

#include "app/install.h"
#include "engine/base/error.h"
#include "engine/io/file.h"
#include "engine/scene/fields.h"
#include "framework/settings.h"
#include "framework/system_language_manager.h"
#include "progress/system_assets.h"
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

  // Both indices count from 0, so page index 1 and slot 1 give 1 * 20 + 1 = 21. The question file
  // is named by the uid, which is one higher, hence 0022.
  GameData::State().PlayStageIndex = 1;
  GameData::State().PlayMenuItemIdx = 1;
  EXPECT_EQ(GameData::QuestionConsecutiveNumbers(), 21);
  const auto& questions = GameData::CurrentStage().stage->questions;
  // Slot 0 of this page is question 21, which has no file in the folder. Its entry stays in the
  // list with a null pointer, so question 22 is still found in slot 1.
  EXPECT_EQ(questions[0].questionPrefabInformation, nullptr);
  EXPECT_EQ(questions[1].questionPrefabInformation->assetPath, "questions/0022.json#scene");
  // The title has no French text, and English stands in for it. The language is looked up at each
  // call, so a change of locale needs no new composition.
  SystemLanguageManager::SetDeviceLocale("fr_FR");
  EXPECT_EQ(questions[1].GetQuestionTextBySystemLanguage(), "Lift it");
  SystemLanguageManager::SetDeviceLocale("ja_JP");
  EXPECT_EQ(questions[1].GetQuestionTextBySystemLanguage(), "持ち上げよう");

  // The lack of a Japanese title stops the whole composition, unlike the lack of a file, and the
  // message names the file.
  content.Write("questions/0023.json", R"({"title": {"en": "Untranslated"}})");
  EXPECT_THAT([&] { ComposeMasterData(content.Path()); },
              ThrowsMessage<DataError>(HasSubstr("questions/0023.json")));
}

TEST_F(MasterData, PagesThatBreakTheRulesAreRefused) {
  // Every case starts again from this copy. Otherwise the first bad change would still be in
  // m_Master and could answer for the later ones.
  const Json sound = m_Master;
  // Each pair holds a change to page 2 and a part of the message it must cause. The text matters
  // as much as the exception: uids 1 and 3 are both wrong here, yet one is reported as a duplicate
  // and the other as out of its slot.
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
      // Reads the file itself, so a wrong path in the page data fails here, with the path in the
      // message.
      EXPECT_TRUE(Assets::TryRead(record->assetPath)) << record->assetPath;
    }
    EXPECT_NE(stage.menuBgm->assetName, stage.gameBgm->assetName);
  }
}

// Each rule is a sentence with a check that returns an AssertionResult. A failure prints the rule
// and, from most checks, the page, question or slot that broke it.
TEST_F(MasterData, TheShippedPagesKeepTheRulesThatTheScreensRelyOn) {
  using Condition = ExtUnlockCondition::Condition;
  using jp::co::vesko::physics::data::StageRef;
  using testing::AssertionFailure;
  using testing::AssertionResult;
  using testing::AssertionSuccess;

  const StageComposition& master = *GameData::Composition();
  const auto& pages = master.stageList;
  const auto has = [](const std::vector<StageRef>& stages, int stage_uid) {
    return std::ranges::any_of(stages, [&](const StageRef& s) { return s->stageUID == stage_uid; });
  };
  const auto page = [&](int stage_uid) -> const StageComposition::Data& {
    // Only for uids that exist, as the result is dereferenced at once.
    return *master.FindByUID(stage_uid);
  };
  // All the ways in which another page could open it, or need it open.
  const auto pages_that_name = [&](int stage_uid) {
    std::vector<int> naming;
    for (const StageComposition::Data& other : pages) {
      const auto& rule = other.unlockCondition;
      const auto& ext = rule.extUnlockCondition;
      // A page is listed once however many of the three lists name it. The extended condition is
      // optional, so it is tested before its lists are read.
      if (has(rule.nextStages, stage_uid) ||
          (ext && (has(ext->specifyStages, stage_uid) || has(ext->satisfyStages, stage_uid)))) {
        naming.push_back(other.stage->stageUID);
      }
    }
    return naming;
  };

  const std::pair<const char*, std::function<AssertionResult()>> rules[] = {
      {"pages numbered from 1 without gaps, of 20 questions numbered on from the page before, "
       "each with its file",
       [&]() -> AssertionResult {
         // Without this an empty list would pass, since the loop would find nothing to reject.
         if (pages.empty()) return AssertionFailure() << "no pages";
         for (int index = 0; index < std::ssize(pages); ++index) {
           const StageInformation& stage = *pages[index].stage;
           if (stage.stageUID != index + 1) return AssertionFailure() << "page " << stage.stageUID;
           if (stage.questions.size() != 20) return AssertionFailure() << "on " << stage.stageUID;
           for (int slot = 0; slot < 20; ++slot) {
             const QuestionInformation& question = stage.questions[slot];
             // Uids run on across the pages: index 1, slot 1 gives 1 * 20 + 1 + 1 = 22, and the
             // last slot of the first page gives 20.
             const int uid = index * 20 + slot + 1;
             if (question.questionUID != static_cast<unsigned>(uid) ||
                 !question.questionPrefabInformation || !Assets::TryRead(QuestionFilePath(uid))) {
               return AssertionFailure() << "question " << uid;
             }
           }
         }
         return AssertionSuccess();
       }},
      {"every page has a name in English and another in Japanese",
       [&]() -> AssertionResult {
         for (const StageComposition::Data& each : pages) {
           const StageInformation& stage = *each.stage;
           if (stage.displayedStageName.empty() || stage.displayedStageNameJa.empty() ||
               stage.displayedStageNameJa == stage.displayedStageName) {
             return AssertionFailure() << "page " << stage.stageUID;
           }
         }
         return AssertionSuccess();
       }},
      {"the tutorial: page 1, 3 questions, then more to open its latter ten, and another page",
       [&]() -> AssertionResult {
         const auto& tutorial = master.tutorial;
         // The tutorial ends after 3 questions, so an nextOpenQCount above 3 leaves the player
         // something to do before the latter ten open. Page 1 itself takes one place in
         // unlockStages, hence at least two entries.
         const bool holds = tutorial.stage->stageUID == 1 && tutorial.count == 3 &&
                            page(1).unlockCondition.nextOpenQCount > 3 &&
                            has(tutorial.unlockStages, 1) && tutorial.unlockStages.size() >= 2;
         return holds ? AssertionSuccess() : AssertionFailure();
       }},
      {"page 7 opens by five shares alone, and no page depends on it",
       [&]() -> AssertionResult {
         const auto& rule = page(7).unlockCondition;
         const std::vector<int> naming = pages_that_name(7);
         // Has() alone would not show that the shares are the sole way in. The page must also lead
         // nowhere, be absent from the tutorial's list and be named by no page.
         if (!rule.Has(Condition::SNS_5Posts) || !rule.nextStages.empty() ||
             has(master.tutorial.unlockStages, 7) || !naming.empty()) {
           return AssertionFailure() << "named by " << testing::PrintToString(naming);
         }
         return AssertionSuccess();
       }},
      {"pages 27, 30, 31 and 35 alone are event pages, which lead on as other pages do, and "
       "every slot of theirs holds a question",
       [&]() -> AssertionResult {
         constexpr int EVENT_PAGES[] = {27, 30, 31, 35};
         for (const StageComposition::Data& each : pages) {
           const bool is_event_page = std::ranges::count(EVENT_PAGES, each.stage->stageUID) > 0;
           // The comparison works both ways: a listed page without the flag fails, and so does a
           // flagged page outside the list. The collabo test applies to all pages, event pages or
           // not.
           if (each.hasEventPage != is_event_page ||
               (is_event_page && !each.stage->collaboStageUsualLaterCheck) ||
               std::ranges::any_of(each.stage->questions, &QuestionInformation::collabo)) {
             return AssertionFailure() << "page " << each.stage->stageUID;
           }
         }
         return AssertionSuccess();
       }},
      {"the system assets are built in and load at once",
       [&]() -> AssertionResult {
         const Json table = Assets::ReadJson(SystemAssets::TEMPLATE_PATH);
         for (const char* kind : {"uis", "sprites"}) {
           for (const auto& [slot, value] : table.Find("SystemAssets")->Find(kind)->AsObject()) {
             const auto record = ReadData<AssetRecord>(value, slot);
             // Both halves are needed: a local record that loads asynchronously would still not be
             // there at once.
             if (record->assetLocation != AssetLocation::Local || record->enabledLoadAsync) {
               return AssertionFailure() << slot;
             }
           }
         }
         return AssertionSuccess();
       }},
  };
  // EXPECT and not ASSERT, so that one broken rule does not hide the others.
  for (const auto& [rule, check] : rules) EXPECT_TRUE(check()) << rule;
}

TEST_F(MasterData, CautionsAreGroupedAndSortedAndABrokenFileChangesNothing) {
  auto& cautions = SavedataTransferCaution::GetInstance();
  // The sample is out of order and at two depths: index 3 comes before index 1, which sits inside
  // an extra element. The entry of group 2 has no text and still counts.
  cautions.InitTransferCautionString(R"(<a>
    <entry><group>1</group><index>3</index><color>RED</color><ja>後</ja><en>later</en></entry>
    <b><entry><group>1</group><index>1</index><color>WHITE</color><en>sooner</en></entry></b>
    <entry><group>2</group><index>0</index></entry></a>)");
  // The expectations below are about the first sample, so they also show that this failed call
  // left the earlier table as it was.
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
  // A key that is left out is no error, whereas an unknown one is, as the first case below shows.
  EXPECT_EQ(load("{}").signing_key, "");

  // The last case is not an object, so there is no key to name and the message is held to the file
  // name alone.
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
