/*
 * Checks the options screen and above all the transfer of progress by a code from one device to
 * another. A device is a data folder: the first plays on "data", the other on "other", and both
 * talk to the same services through the proxy, which can inject faults and keeps the requests for
 * counting. A test usually issues a code on the first device, launches the second, enters the code
 * there and dismisses the message that follows.
 */
#include <gmock/gmock.h>

#include "engine/graphics/renderer.h"
#include "engine/io/settings_store.h"
#include "engine/physics/collider.h"
#include "framework/layer_manager_script.h"
#include "framework/sound_manager_script.h"
#include "play_fixture.h"
#include "resources/asset_util.h"

namespace {

using testing::StartsWith;

class OptionsTest : public PlayTest {
 protected:
  static void EnterCode(const std::string& code) {
    Press({"CodeField"});
    Driver::Type(code);
    Press({"CodeSend"});
  }

  // Expects that message, and closes it.
  static void Dismiss(TextIndex message) {
    EXPECT_THAT(AwaitText("CommonDialog(Clone)/root/text"),
                StartsWith(SystemLanguageManager::GetText(message)));
    // Its button on its panel.
    const Rect panel =
        Driver::Find("CommonDialog(Clone)/Panel")->GetComponent<Renderer>()->Bounds();
    const Rect button = Driver::Find("DialogOk")->GetComponent<Collider>()->Bounds();
    // Both are upright rectangles, so two opposite corners inside the panel mean that the whole
    // button is.
    EXPECT_TRUE(panel.Contains(button.min) && panel.Contains(button.max));
    Press({"DialogOk"});
    // Has to be gone at once, or a later Dismiss could take this dialog for the next one.
    ASSERT_FALSE(Driver::Find("DialogOk"));
  }

  // Leaves a device that has played the tutorial on its code.
  std::string IssueCode() {
    StartPastTutorial();
    Press({"OptionsButton", "Transfer", "IssueCode", "IssueYes"});
    return AwaitTransferCode();
  }

  void OpenCodeEntryOfAnotherDevice() {
    LaunchNewDevice("other");
    Press({"CodeClose", "OptionsButton", "Transfer", "EnterCode"});
  }

  // Page and slot count from zero, so this is the clear of question 4, the last of the tutorial.
  static bool HasTutorialProgress() { return GameData::CheckFlag(0, 3, true); }
};

TEST_F(OptionsTest, MutingIsKeptAndDownloadsAreDeletedOnlyOnYes) {
  StartPastTutorial();
  // DialogRight is the "no" of the question and DialogLeft, further down, the "yes".
  Press({"OptionsButton", "SoundToggle", "DeleteDownloads", "DialogRight"});
  Driver::Wait(30);
  EXPECT_FALSE(std::filesystem::is_empty(AssetUtil::GetDownloadedAssetPath()));
  Press({"Back"});
  Driver::Await("QuestionSelect");
  Press({"OptionsButton", "DeleteDownloads", "DialogLeft"});
  Driver::Wait(30);

  Relaunch();
  Press({"DialogOk"});  // the download is offered again
  Driver::Await("StageSelect");
  EXPECT_TRUE(SoundManagerScript::Instance()->Mute());
  // Deleting the downloads must not touch the progress.
  EXPECT_TRUE(HasTutorialProgress());
}

TEST_F(OptionsTest, ACodeMovesTheProgressToANewDeviceAndThenCannotBeCancelled) {
  const std::string code = IssueCode();
  LaunchNewDevice("other");
  // LaunchNewDevice stops at the code entry, so the code can be typed without going through the
  // options.
  EnterCode(code);
  Dismiss(TextIndex::DATA_HAS_BEEN_TRANSFER);
  Driver::Await("StageSelect");
  EXPECT_TRUE(HasTutorialProgress());

  // The old device learns that its code is spent, and plays on.
  m_Options.data = m_Folder.Path() / "data";
  Relaunch();
  Press({"CodeClose", "TransferCancel"});
  Driver::Await("CommonDialog(Clone)");
  // Read before Dismiss, which closes the dialog and takes this object with it.
  const float shift = Driver::Find("CommonDialog(Clone)/root")->LocalPosition().x;
  Dismiss(TextIndex::ALL_FINISH_DATA_TRANSFER);
  Driver::Await("StageSelect");
  // The spent code was reported once, so this start goes straight to the stage select.
  Relaunch();
  Driver::Await("StageSelect");
  EXPECT_FALSE(Driver::Find("ResultText"));
  EXPECT_FLOAT_EQ(shift, 1.2f);  // its title stands further right than other messages'
}

TEST_F(OptionsTest, CancellingACodeGivesTheGameBack) {
  const std::string code = IssueCode();
  Press({"TransferCancel", "Back"});
  Open(1);

  LaunchNewDevice("other");
  EnterCode(code);
  // A cancelled code is refused like one that never existed.
  Dismiss(TextIndex::INVALID_TRANSFER_CODE);
  Press({"CodeClose"});
  Driver::Await("StageSelect");
}

TEST_F(OptionsTest, AnUnconfirmedCodeIsConfirmedAndTheGameStartsOverThenItTransfers) {
  // The fault is meant for a single request, so the second attempt at the end of the test gets a
  // real answer.
  m_Proxy->Inject("takeover/start", ServedReply{.body = R"({"status_code": 330})"}, 1);
  const std::string code = IssueCode();
  OpenCodeEntryOfAnotherDevice();
  EnterCode(code);
  // The gate runs again, and comes back to this screen.
  EXPECT_TRUE(
      Driver::WaitUntil([] { return SettingsStore::HasKey(GameData::SAVEDATA_TRANSFER_ID_KEY); }));
  EXPECT_TRUE(
      Driver::WaitUntil([] { return LayerManagerScript::Instance()->Object().IsActiveSelf(); }));
  EXPECT_EQ(SettingsStore::GetString(GameData::SAVEDATA_TRANSFER_ID_KEY), "");
  // Taken once and counted from this copy, because a RequestCount for each path would take the
  // requests away from the next. It also makes the count at the end of the test start from here.
  const std::vector<ServedRequest> requests = m_Proxy->TakeRequests();
  const auto sent = [&](std::string_view path) {
    return std::ranges::count_if(
        requests, [&](const ServedRequest& request) { return request.path.ends_with(path); });
  };
  EXPECT_EQ(sent("takeover/start"), 1);
  EXPECT_EQ(sent("takeover/recievedcode"), 2);  // by both devices
  EXPECT_FALSE(HasTutorialProgress());
  // No start key may be left behind, as nothing has been transferred yet.
  EXPECT_FALSE(SettingsStore::HasKey(GameData::SAVEDATA_TRANSFER_START_KEY));

  // The code is still in its field.
  Press({"Transfer", "EnterCode", "CodeSend"});
  Dismiss(TextIndex::DATA_HAS_BEEN_TRANSFER);
  Press({"TapToStart"});
  Driver::Await("StageSelect");
  EXPECT_TRUE(HasTutorialProgress());
  EXPECT_EQ(RequestCount("/eventlist"), 1);
}

TEST_F(OptionsTest, EveryRefusalLeavesButtonsThatWork) {
  OpenCodeEntryOfAnotherDevice();
  EnterCode("WRONG");
  Dismiss(TextIndex::INVALID_TRANSFER_CODE);

  const std::string no_document = R"({"session_key": "key", "takeover_data": {}})";
  m_Proxy->Inject("takeover/start", ServedReply{.body = no_document});
  // Drops the requests made so far, among them those for the wrong code, so that the count below
  // is of this attempt alone.
  m_Proxy->TakeRequests();
  Press({"CodeSend"});
  Dismiss(TextIndex::TRY_AGAIN_LATER);
  // A reply without the progress in it is not accepted, and the request is made five times before
  // the player is told to try later.
  EXPECT_EQ(RequestCount("takeover/start"), 5);

  m_Proxy->Inject("takeover/upload", ServedReply{.body = R"({"status_code": 310})"});
  Press({"Back", "IssueCode", "IssueYes"});
  Dismiss(TextIndex::INVALID_REQUEST);
  Press({"Back", "Back"});
  Driver::Await("StageSelect");
}

TEST_F(OptionsTest, AnInterruptedTransferIsFinishedAtALaterStart) {
  const std::string code = IssueCode();
  // Fails the last step of the transfer until ClearFaults, so both this device's first attempt and
  // its next start run into it.
  m_Proxy->Inject("takeover/finish", ServedReply{.status = 500});
  LaunchNewDevice("other");
  EnterCode(code);
  Dismiss(TextIndex::SERVER_ERROR);

  m_Proxy->TakeRequests();
  Relaunch();
  Driver::Await("SendSupport");
  EXPECT_EQ(RequestCount("takeover/finish"), 6);
  // The support button is of use only if the player can tap it.
  EXPECT_FALSE(IsInputLocked());

  m_Proxy->ClearFaults();
  LaunchToStageSelect();
  // The transfer is completed without the code being entered again, and the start key that marked
  // it as unfinished is gone.
  EXPECT_TRUE(HasTutorialProgress());
  EXPECT_FALSE(SettingsStore::HasKey(GameData::SAVEDATA_TRANSFER_START_KEY));
}

TEST_F(OptionsTest, TheUpdateNoticeHoldsTheGateUntilItIsAnswered) {
  LaunchNewDevice();
  // Set while the code entry is still open, so that the notice is due by the time the gate moves
  // on.
  GameData::State().IsUpdateAnnouce = true;
  Press({"CodeClose"});
  Driver::Await("UpdateNo");
  // Long enough for the gate to slip past the notice if it did not wait for the answer.
  Driver::Wait(120);
  EXPECT_FALSE(GameData::State().GameInitialize);
  Press({"UpdateNo"});
  Driver::Await("StageSelect");
}

}  // namespace
