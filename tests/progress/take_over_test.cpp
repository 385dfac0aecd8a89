/*
 * Moves progress between devices in two ways: as a signed JSON document in a server reply, and as
 * a cloud record that wraps the same kind of document. Incoming data is added to the device's own,
 * except in a cloud replace, which puts the record in its place. Rejected data must change
 * nothing, which the tests check by comparing Everything() before and after.
 */
#include <fmt/format.h>

#include "bridges/utility_plugin.h"
#include "engine/io/encoding.h"
#include "engine/io/settings_store.h"
#include "framework/sound_manager_script.h"
#include "framework/text_util.h"
#include "progress/hooks.h"
#include "progress/icloud.h"
#include "progress/save_data.h"
#include "progress_fixture.h"
#include "support/damage.h"

namespace {

using GameData::State;
using testing::HasSubstr;
using testing::StartsWith;
using enum SaveData::TransferResultStatus;

// Tests below damage this text by replacing exact substrings, so a change here must be carried
// over to their patterns. The hero distances and the two flag lists are JSON held in strings.
const std::string DOCUMENT =
    R"({"version":"v1.2.0","userdata":{"userid":"old"},"system":{"mute":1,"reviewed":1,)"
    R"("platform":"google","appversion":"0.9","maxpage":100},"quest":[{"index":0,"stage":[)"
    R"({"index":0,"clear":1,"unlock":0,"count":12},{"index":1,"clear":1,"unlock":0,"count":2}]},)"
    R"({"index":8,"stage":[{"index":0,"clear":0,"unlock":0,"count":0}]}],)"
    R"("heroThrowDistance":"{\"3\":50,\"4\":5}","SD_NewQuestionAppearFlag":"[false,true]",)"
    R"("SD_HintWatchFlag":"[true]","zindocraft":{"uuid":"\u3042","mylist":[7,8]}})";

std::string ReplyWith(const std::string& document) {
  return R"({"status_code":0,"takeover_data":)" + document + "}";
}

// Signs whatever it is given, so a broken document gets past the digest and has to be caught by
// the checks on its content.
SaveData::TransferResultStatus Receive(const std::string& document) {
  return SaveData::TransferSaveData(ReplyWith(document), SaveData::ComputeHMACMD5(document));
}

using TakeOver = ProgressTest;

TEST_F(TakeOver, TheDocumentIsWrittenExactly) {
  GameData::DeleteLocalSaveInstance();
  GameData::ExtensionSaveData(1);
  State().UserID = "あ😀\"\\/\n\x01\x7f";
  Clear(0, 0, 3);
  GameData::HintWatch(0);
  GameData::SaveHeroThrowDistance("12", 40);

  std::string slots = R"({"index":0,"clear":1,"unlock":1,"count":3},)"
                      R"({"index":1,"clear":0,"unlock":0,"count":0})";
  std::string hints = "true,false";
  // Slots 2 to 19 are alike, so the loop writes their entries and their unwatched hints.
  for (int slot = 2; slot < 20; ++slot) {
    slots += fmt::format(R"(,{{"index":{},"clear":0,"unlock":1,"count":0}})", slot);
    hints += ",false";
  }
  EXPECT_EQ(SaveData::ToJson(false),
            R"({"version":"v1.2.0","userdata":{"userid":"\u3042\ud83d\ude00\"\\/\n\u0001\u007f"},)"
            R"("system":{"mute":0,"reviewed":0,"platform":"google","appversion":")" +
                UtilityPlugin::GetApplicationVersionName() +
                R"(","maxpage":1},"quest":[{"index":0,"stage":[)" + slots +
                R"(]}],"heroThrowDistance":"{\"12\":40}","SD_NewQuestionAppearFlag":"[false]",)"
                R"("SD_HintWatchFlag":"[)" +
                hints + R"(]","zindocraft":{"uuid":"","mylist":[]}})");
  EXPECT_THAT(SaveData::ToJson(true), HasSubstr(R"("heroThrowDistance":"eyIxMiI6NDB9")"));
  // The expected digest holds for the takeover_key that Launch sets; another key there would break
  // this line.
  EXPECT_EQ(SaveData::ComputeHMACMD5("The quick brown fox jumps over the lazy dog"),
            "80070713463e7749b90c2dc24911e275");
}

TEST_F(TakeOver, ADocumentAddsToWhatTheDeviceHasStoredEvenBeforeThatIsLoaded) {
  // Page 9 waits for page 12, which nothing here opens, so after the document names page index 8
  // that page ends up force locked.
  ChangePage(9, R"({"unlockCondition": {"extUnlockCondition": {
      "condition": "Specify_Stage_Unlock", "specifyStages": [12]}}})");
  Clear(1, 5);
  GameData::SaveClearCnt(0, 9);
  GameData::SaveClearCnt(1, 9);
  GameData::SaveHeroThrowDistance("4", 30);
  GameData::Flush();

  // Launch without a load leaves the stored progress on disk, and the document must still be
  // combined with it instead of written over it.
  Launch(m_Data);
  ASSERT_EQ(Receive(DOCUMENT), STATUS_SUCCESS);
  const std::string applied_once = Everything();
  ASSERT_EQ(Receive(DOCUMENT), STATUS_SUCCESS);
  EXPECT_EQ(Everything(), applied_once);

  LaunchAndLoad(m_Data);
  EXPECT_EQ(State().UserID, "old");
  EXPECT_EQ(State().IsReviewEnd, 1);
  EXPECT_TRUE(SoundManagerScript::Instance()->Mute());
  EXPECT_EQ(GameData::ClearFlagCount(), 100);
  EXPECT_THAT(Slots(0), StartsWith("xxo."));
  EXPECT_TRUE(GameData::CheckFlag(1, 5, true));
  // Fewer strokes win: the stored 9 beats the document's 12 for question 0, and its 2 beats 9 for
  // question 1. Of distances the greater wins, so "4" keeps 30 over 5.
  EXPECT_EQ(GameData::GetClearCnt(0), 9);
  EXPECT_EQ(GameData::GetClearCnt(1), 2);
  EXPECT_EQ(GameData::GetHeroDistanceJsonString(), R"({"4":30,"3":50})");
  EXPECT_TRUE(GameData::CheckHintWatchFlag(0));
  EXPECT_TRUE(GameData::CheckNewAnimationFlag(1));
  EXPECT_TRUE(State().ForceLockPage[8]);
}

TEST_F(TakeOver, TheUserStageAccountGoesThroughItsHooks) {
  Json account;
  ProgressHooks::Current().load_craft_account = [&](const Json& received) { account = received; };
  ProgressHooks::Current().save_craft_account = [] { return Json::Parse(R"({"uuid":"mine"})"); };
  ASSERT_EQ(Receive(DOCUMENT), STATUS_SUCCESS);
  EXPECT_EQ(account["uuid"], Json("あ"));
  EXPECT_THAT(SaveData::ToJson(false), HasSubstr(R"("zindocraft":{"uuid":"mine"})"));
}

TEST_F(TakeOver, ASignedDocumentThatIsUnfitChangesNothing) {
  const std::string before = Everything();
  // Each pair makes one value unfit. Limits are tried just past the edge: with maxpage 100 the
  // page indexes end at 99, and slots end at 19. The rest are a missing version and values of the
  // wrong type.
  const std::pair<const char*, const char*> breakages[] = {
      {R"("maxpage":100)", R"("maxpage":2000000000)"},
      {R"("maxpage":100)", R"("maxpage":-1)"},
      {R"({"index":8,)", R"({"index":100,)"},
      {R"({"index":8,)", R"({"index":-1,)"},
      {R"({"index":1,"clear")", R"({"index":20,"clear")"},
      {R"("count":2)", R"("count":"2")"},
      {R"("version")", R"("other")"},
      {R"(:5})", R"(:true})"},
      {"[true]", "[1]"},
      {"[7,8]", "7"},
  };
  for (const auto& [sound, broken] : breakages) {
    EXPECT_EQ(Receive(ReplaceAll(DOCUMENT, sound, broken)), STATUS_BROKE_DATA) << broken;
  }
  const std::string newer = ReplaceAll(DOCUMENT, R"("0.9")", R"("99.0")");
  EXPECT_EQ(Receive(newer), STATUS_NEED_UPDATE);
  EXPECT_EQ(Everything(), before);

  // The app version is compared only within the same platform, so 99.0 from another one is
  // accepted. These two calls do change the state, hence their place after the comparison.
  EXPECT_EQ(Receive(ReplaceAll(newer, "google", "other")), STATUS_SUCCESS);
  const std::string same_version = UtilityPlugin::GetApplicationVersionName() + ".0";
  EXPECT_EQ(Receive(ReplaceAll(DOCUMENT, "0.9", same_version)), STATUS_SUCCESS);
}

TEST_F(TakeOver, DamageIsCaughtByTheDigestAndSurvivedWithoutIt) {
  const std::string digest = SaveData::ComputeHMACMD5(DOCUMENT);
  const std::string before = Everything();
  for (const std::string& damaged : DamagedCopies(DOCUMENT)) {
    ASSERT_EQ(SaveData::TransferSaveData(ReplyWith(damaged), digest), STATUS_BROKE_DATA) << damaged;
  }
  ASSERT_EQ(Everything(), before);

  std::string state = before;
  // With no digest, a damaged copy may still be a valid document and be applied. A maxpage of 9 is
  // the least that still holds page index 8.
  for (const std::string& damaged : DamagedCopies(ReplaceAll(DOCUMENT, ":100", ":9"), 200)) {
    const bool applied = SaveData::Transfer(damaged) == STATUS_SUCCESS;
    // An applied copy becomes the state that the next rejected one must leave alone.
    const std::string previous = std::exchange(state, Everything());
    ASSERT_TRUE(applied || state == previous) << damaged;
  }
}

class CloudMirror : public ProgressTest {
 protected:
  // Leaves this device with progress of its own, and the record of another in m_Record.
  CloudMirror() {
    State().UserID = "me";
    Clear(4, 3, 15);
    Clear(4, 4, 15);
    GameData::HintWatch(0);
    GameData::SaveHeroThrowDistance("1", 10);
    m_Record = iCloudDataManager::CreateRecord();

    LaunchAndLoad(m_Other);
    State().UserID = "me";
    Clear(4, 0);
    GameData::SaveClearCnt(83, 12);
    GameData::HintWatch(1);
    // The merge has to lift this lock, or Slots(4) would show the page as shut.
    State().ForceLockPage[4] = true;
    SettingsStore::SetString("Foreign", "kept");
  }

  TempFolder m_Other;
  iCloudKrandelBridge::iCloudData m_Record;
};

TEST_F(CloudMirror, AMergeAddsTheSameUsersProgress) {
  EXPECT_THAT(*FromBase64(m_Record.Value),
              StartsWith(R"({"jp.co.vesko.physics.gamedata":"{\"version\":\"v1.2.0\",)"));
  const auto bridge = iCloudKrandelBridge::Instance();
  bridge->OnICDidChangeExternallyNotification.Add(&iCloudDataManager::DataMerge);
  // Entries are split by <NL> and key from value by <ND>. The stray text and the unrelated key
  // come first and must not stop the record from being found.
  bridge->Object().SendMessage(
      "SendMessage_OnICDidChangeExternallyNotification",
      "stray__<NL>__other__<ND>__x__<NL>__jp.co.vesko.physics.savedata__<ND>__" + m_Record.Value);

  EXPECT_THAT(Slots(4), StartsWith("x..xx."));
  EXPECT_EQ(GameData::GetClearCnt(83), 12);
  EXPECT_EQ(GameData::GetClearCnt(84), 15);
  EXPECT_THAT(GameData::HintWatchFlagsJson(), StartsWith("[true,true,false"));
  GameData::Flush();
  LaunchAndLoad(m_Other);
  EXPECT_EQ(GameData::GetHeroThrowDistance("1"), 10);
}

TEST_F(CloudMirror, OnlyAReplaceTakesAnotherUsersRecordAndNeitherTakesABrokenOne) {
  State().UserID = "someone else";
  const std::string before = Everything();
  // The document is a string inside the record's JSON, so its quotes carry backslashes in the
  // pattern.
  const std::string far_page = ReplaceAll(*FromBase64(m_Record.Value), R"({\"index\":4,\"stage)",
                                          R"({\"index\":9999,\"stage)");
  iCloudDataManager::DataMerge({m_Record});
  iCloudDataManager::DataReplace({{m_Record.Key, ToBase64(far_page)}});
  EXPECT_EQ(Everything(), before);

  iCloudDataManager::DataReplace({m_Record});
  EXPECT_EQ(State().UserID, "me");
  // Slot 0, cleared on this device, is gone: a replace keeps nothing of the old progress, nor the
  // foreign setting.
  EXPECT_THAT(Slots(4), StartsWith("...xx."));
  EXPECT_THAT(GameData::HintWatchFlagsJson(), StartsWith("[true,false"));
  EXPECT_FALSE(SettingsStore::HasKey("Foreign"));
}

}  // namespace
