/*
 * Plays a little progress, then checks the exact stored forms and what a restart brings back.
 * Progress is kept in two places: text entries in SettingsStore and a binary file of stroke
 * counts. The tests write through GameData or plant damaged data themselves. A relaunch starts
 * from what is stored, while a bare Load or LoadClearCnt runs on top of what memory already holds.
 */
#include "engine/base/log.h"
#include "engine/io/encoding.h"
#include "engine/io/file.h"
#include "engine/io/settings_store.h"
#include "framework/sound_manager_script.h"
#include "progress_fixture.h"
#include "resources/asset_util.h"
#include "support/damage.h"

namespace {

using GameData::State;
using testing::StartsWith;

class Persistence : public ProgressTest {
 protected:
  Persistence() {
    SetLogSink([](LogLevel, std::string_view) {});
  }
  ~Persistence() override { SetLogSink({}); }

  static std::filesystem::path SaveFile() { return GameData::GetSavePath() / "save_data.bin"; }

  // Values set directly on State() reach the store through the Save call after them, and the Flush
  // comes last so that tests can read the disk at once. The four clears end the tutorial, which
  // opens the second page's first ten.
  static void PlayAWhile() {
    ClearFirst(0, 4);
    GameData::SaveClearCnt(300, 7);
    GameData::HintWatch(1);
    GameData::NewStageAnimationEnd(1);
    GameData::SaveHeroThrowDistance("12", 40);
    GameData::ReviewEnd();
    SoundManagerScript::Instance()->ChangeMuteSound();
    State().UserID = "u1";
    GameData::SaveUserInfo();
    State().ForceLockPage[1] = true;
    GameData::SaveForceLockFlag();
    GameData::Flush();
  }
};

TEST_F(Persistence, StoredFormsAreExact) {
  PlayAWhile();
  const auto decoded = [](const char* key) { return *FromBase64(SettingsStore::GetString(key)); };
  // Slots are stored as a decimal bit mask with slot 0 lowest: slots 0 to 3 cleared give 1 + 2 + 4
  // + 8 = 15, and ten open slots give 1023.
  EXPECT_EQ(SettingsStore::GetString("GameClearInfo0"), "15");
  EXPECT_EQ(SettingsStore::GetString("MenuLockInfo1"), "1023");
  EXPECT_THAT(SettingsStore::GetString("ForceLockFlagKey"), StartsWith("False,True,False,"));
  EXPECT_EQ(SettingsStore::GetString("UserInfoKey"), "u1,");
  EXPECT_EQ(SettingsStore::GetString("OptionKey"), "True");
  EXPECT_EQ(SettingsStore::GetInt("ReviewEndKey"), 1);
  EXPECT_EQ(SettingsStore::GetString("SavedataVersionKey"), "v1.2.0");
  EXPECT_THAT(decoded("__NewAnimationFlag__Key__"), StartsWith("[false,true,false,"));
  EXPECT_THAT(decoded("__HintFlag__Key__"), StartsWith("[false,true,false,"));
  EXPECT_EQ(decoded("jp.co.vesko.physics.Hero_KEY__"), R"({"12":40})");
  // A 32-bit little-endian record count, then pairs of question number and strokes. The last pair
  // is question 300 (0x12c) with 7 strokes.
  EXPECT_EQ(ToHex(ReadFile(SaveFile())),
            "05000000"
            "0000000001000000"
            "0100000001000000"
            "0200000001000000"
            "0300000001000000"
            "2c01000007000000");
}

TEST_F(Persistence, ARestartKeepsEverythingEvenWithTheDownloadsDeleted) {
  PlayAWhile();
  const std::string before = Everything();
  ASSERT_TRUE(AssetUtil::DeleteDownloadedAssetDir());
  LaunchAndLoad(m_Data);
  EXPECT_EQ(Everything(), before);
}

TEST_F(Persistence, OnlyABetterRecordIsKeptAlsoWhenLoadRunsAgain) {
  GameData::SaveClearCnt(5, 3);
  GameData::DeleteClearCnt();
  // An equal count is no improvement, so the deleted file is not written again; two strokes beat
  // three and reach it without a Flush.
  GameData::SaveClearCnt(5, 3);
  EXPECT_FALSE(FileExists(SaveFile()));
  GameData::SaveClearCnt(5, 2);
  EXPECT_EQ(ToHex(ReadFile(SaveFile())), "010000000500000002000000");

  GameData::SaveHeroThrowDistance("1", 10);
  GameData::SaveHeroThrowDistance("2", 20);
  GameData::SaveHeroThrowDistance("2", 19);
  GameData::SetHeroDistanceFromJsonString(R"({"1":11})");
  GameData::Load();
  EXPECT_EQ(GameData::GetHeroDistanceJsonString(), R"({"1":11,"2":20})");
}

TEST_F(Persistence, TheSaveFileReplacesTheStrokeCountsHeldAndItsLastRecordOfAQuestionWins) {
  GameData::SaveClearCnt(5, 2);
  GameData::SaveClearCnt(6, 1);
  // Loading does not compare counts: the later record's 4 stands, although 3 and the 2 in memory
  // are better.
  m_Data.Write(SaveFile(), *FromHex("02000000"
                                    "0500000003000000"
                                    "0500000004000000"));
  GameData::LoadClearCnt();
  EXPECT_EQ(GameData::GetClearCnt(5), 4);
  EXPECT_EQ(GameData::GetClearCnt(6), 1);
}

TEST_F(Persistence, PagesOfALargerMasterDataStayAndDamagedEntriesCostOnlyThemselves) {
  const int pages = GameData::ClearFlagCount();
  Launch(m_Data);
  // Index `pages` directly follows the known pages and is added; pages + 2 lies behind a gap and
  // is not, so the count grows by one.
  for (const int page : {1, 2, pages, pages + 2}) {
    SettingsStore::SetString("GameClearInfo" + std::to_string(page), "1");
    SettingsStore::SetString("MenuLockInfo" + std::to_string(page), "3");
  }
  SettingsStore::SetString("GameClearInfo0", "3");  // with no unlock key
  SettingsStore::SetString("GameClearInfo1", "one");
  SettingsStore::SetString("__HintFlag__Key__", "!");
  SettingsStore::SetString("ForceLockFlagKey", "True,Maybe");
  GameData::Load();
  GameData::Load();

  EXPECT_EQ(GameData::ClearFlagCount(), pages + 1);
  EXPECT_THAT(Slots(0), StartsWith("..."));
  EXPECT_THAT(Slots(1), StartsWith("oo."));
  EXPECT_THAT(Slots(2), StartsWith("xo."));
  EXPECT_THAT(Slots(pages), StartsWith("xo."));
}

TEST_F(Persistence, ADamagedSaveFileGivesAtMostTheRecordsItHolds) {
  PlayAWhile();
  const std::string whole = ReadFile(SaveFile());
  const auto records = State().m_ClearDocs;
  for (const std::string& damaged : DamagedCopies(whole)) {
    m_Data.Write(SaveFile(), damaged);
    State().m_ClearDocs.clear();
    GameData::LoadClearCnt();
    // Four bytes of count, then eight a record: a copy cut to 21 bytes holds (21 - 4) / 8 = 2
    // whole records.
    const std::size_t held = damaged.size() < 4 ? 0 : (damaged.size() - 4) / 8;
    ASSERT_LE(State().m_ClearDocs.size(), held);
    if (whole.starts_with(damaged)) {
      ASSERT_THAT(State().m_ClearDocs, testing::ElementsAreArray(records.data(), held));
    }
  }
}

TEST_F(Persistence, AFailedWriteLeavesTheOldStateAndTheNextFlushMendsIt) {
  for (const WriteStep step :
       {WriteStep::Open, WriteStep::Write, WriteStep::Sync, WriteStep::Rename}) {
    const TempFolder data;
    LaunchAndLoad(data);
    PlayAWhile();
    const std::string counts = ReadFile(SaveFile());
    {
      // The fault ends with this block; the Flush after it must write what failed here, with no
      // new change to prompt it.
      const WriteFault fault(step);
      GameData::SaveClearCnt(300, 2);
      Clear(0, 4);
      GameData::Flush();
    }
    EXPECT_EQ(ReadFile(SaveFile()), counts);
    GameData::Flush();

    LaunchAndLoad(data);
    EXPECT_TRUE(GameData::CheckFlag(0, 4, true));
    EXPECT_EQ(GameData::GetClearCnt(300), 2);
    // Moves the game off `data` before that folder is destroyed at the end of the pass.
    LaunchAndLoad(m_Data);
  }
}

}  // namespace
