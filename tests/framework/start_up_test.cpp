/*
 * Runs the real managers against a local game server and follows the start of the game, from the
 * boot reply and the title to the progress load, the dialogs and the information pages. The
 * settings have to point at the server before the managers are spawned, since these send the boot
 * request on their own. SpawnManagers stops there, Boot goes on until the title is up, and
 * LoadProgress then brings in the user and the open questions. Replies and removals take effect in
 * later frames, hence the waits between an action and its check.
 */
#include "desktop/desktop_plugins.h"
#include "engine/graphics/picture.h"
#include "engine/graphics/renderer.h"
#include "engine/io/data_folders.h"
#include "engine/io/encoding.h"
#include "engine/io/file.h"
#include "engine/io/settings_store.h"
#include "engine/platform/platform.h"
#include "engine/ui/graphic.h"
#include "framework/cloud_restore_hook.h"
#include "framework/infomation_manager_script.h"
#include "framework/settings.h"
#include "framework/sound_manager_script.h"
#include "framework/utility_manager_script.h"
#include "framework_fixture.h"
#include "progress/game_data.h"
#include "progress/master_data.h"
#include "progress/network_manager_script.h"
#include "services/local_services.h"
#include "support/fault_server.h"

namespace {

struct FakeTitle : TitleViewBase {
  void PlayBGM() override { playing = true; }
  bool playing = false;
};

struct FakeDownloadScreen : LayerBaseScript {
  void Initialize() override { started = true; }
  bool started = false;
};

// The real managers and game server, between screens that only record what they are asked.
class StartUpTest : public testing::Test {
 protected:
  StartUpTest() {
    m_Registry.Add<FakeTitle>("FakeTitle");
    m_Registry.Add<FakeDownloadScreen>("FakeDownloadScreen");
    Settings::Current().Apply(m_Services.ClientSettings(), "local services");
    InstallDesktopPlugins(DataFolders::Root());
    Spawn(R"({"template": "templates/ui/main_camera.json"})");
  }
  // Makes a test fail if the world counted an error, even when its own checks passed. The body
  // runs before the members are destroyed, so m_World can still be asked.
  ~StartUpTest() override { EXPECT_EQ(m_World.ErrorCount(), 0); }

  // Returns before the boot reply has come, for tests that look at the state until then. Title
  // starts inactive, so finding it by name means that the boot is through.
  static void SpawnManagers() {
    Spawn(R"({"template": "templates/framework/managers.json",
              "overrides": {"UtilityManager": {
                "UtilityManagerScript": {"titleView": "Title", "downloadScreen": "Download"}}},
              "children": [{"name": "Title", "active": false, "FakeTitle": {}},
                           {"name": "Download", "FakeDownloadScreen": {}}]})");
  }
  void Boot() {
    SpawnManagers();
    Driver::Await("Title");
    m_Utility = UtilityManagerScript::Instance();
  }
  static void LoadProgress() {
    StageCompositionManager::Instance()->compositionData =
        StageComposition::Parse(ComposeMasterData(ContentFolder()), "stages");
    bool done = false;
    UtilityManagerScript::Instance()->GameDataLoad([&] { done = true; });
    ASSERT_TRUE(Driver::WaitUntil([&] { return done; }));
  }
  static bool IsLocked() { return InputManagerScript::Instance()->IsInvalidMode(); }

  // The order matters: the services use the folder's path and the world uses the registry.
  // Destruction goes the other way round, so each user is gone before what it uses.
  TempFolder m_ServerData;
  LocalServices m_Services{{.data = m_ServerData.Path(), .content = ContentFolder()}};
  Registry m_Registry = GameRegistry();
  World m_World{m_Registry, {.assets = ContentFolder()}};
  Ref<UtilityManagerScript> m_Utility;
};

TEST_F(StartUpTest, ShowsTheTitleAfterTheBootReplyAndATapStartsTheDownload) {
  SpawnManagers();
  EXPECT_TRUE(IsLocked());
  EXPECT_FALSE(FindByName("Title"));

  const auto title = Driver::Await("Title")->GetComponent<FakeTitle>();
  EXPECT_TRUE(title->playing);
  EXPECT_FALSE(IsLocked());
  title->onPressScreenAction();
  EXPECT_FALSE(FindByName("Title"));
  EXPECT_TRUE(FindComponent<FakeDownloadScreen>()->started);
}

TEST_F(StartUpTest, ASecondSetOfManagersRemovesItself) {
  Boot();
  SoundManagerScript::Instance()->SetMute(true);
  SpawnManagers();
  Driver::Wait();
  EXPECT_EQ(FindComponents<UtilityManagerScript>().size(), 1u);
  EXPECT_EQ(FindComponents<InputManagerScript>().size(), 1u);
  EXPECT_TRUE(SoundManagerScript::Instance()->Mute());
  EXPECT_FALSE(NetworkManagerScript::Instance()->IsConnecting());
}

TEST_F(StartUpTest, TheProgressLoadMakesAUserAndOpensWhatIsDue) {
  Boot();
  LoadProgress();
  EXPECT_NE(GameData::State().UserID, "");
  EXPECT_TRUE(GameData::CheckFlag(0, 0, false));
  // Reads the flag and clears it, so that the next load has to set it anew. The load after the
  // save does, as no question has been flagged yet.
  EXPECT_TRUE(std::exchange(GameData::State().IsTutorial, false));
  EXPECT_FALSE(IsLocked());

  GameData::Save();
  LoadProgress();
  EXPECT_TRUE(std::exchange(GameData::State().IsTutorial, false));

  GameData::FlagOn(0, 0, 0, true, false);
  GameData::Save();
  LoadProgress();
  EXPECT_TRUE(GameData::CheckFlag(0, 1, false));

  // Of 21 questions opened in order, the last is the first one of the second stage: (1, 0) is open
  // and (1, 1) is not.
  GameData::State().DEBUG_QUESTION_OPEN_NUM = 21;
  LoadProgress();
  EXPECT_TRUE(GameData::CheckFlag(1, 0, true));
  EXPECT_FALSE(GameData::CheckFlag(1, 1, true));
  EXPECT_FALSE(GameData::State().IsTutorial);
}

TEST_F(StartUpTest, WithoutAServerThePlayerCanCancelTheirWayIn) {
  FaultServer server([](const ServedRequest&) { return ServedReply{.status = 503}; });
  // Other paths answer 503 at once, but this one gives no answer, so the client has to run into
  // its time limit before it offers ConnectionCancel. The server's address must be set before
  // SpawnManagers, which starts the boot request.
  server.Inject("/boot", Fault::Stall);
  Settings::Current().game_server = server.Url();
  SpawnManagers();
  m_World.Step(NetworkManagerScript::TIME_OUT);
  Driver::RunScript("await ConnectionCancel\ntap ConnectionCancel\nawait Title");
  LoadProgress();
  EXPECT_EQ(GameData::State().UserID, "");
  EXPECT_TRUE(GameData::CheckFlag(0, 0, false));
  EXPECT_FALSE(IsLocked());
}

TEST_F(StartUpTest, TheSpriteDialogShowsErrorCodesAndRunsItsButtons) {
  Boot();
  const auto message = [] {
    return FindByName("root/text")->GetComponent<TextRenderer>()->GetText();
  };
  std::string answers;
  const Action<> yes = [&] { answers += 'y'; };
  const Action<> no = [&] { answers += 'n'; };

  m_Utility->ShowCommonDialog("Oh", 0, "Yes", "No", yes, no, "Button", 3);
  // Comes while the first dialog is up and is dropped: the text below is still that of the first,
  // with its code 3 on a new line.
  m_Utility->ShowCommonDialog("Dropped", 0, "OK", yes, "Button");
  EXPECT_EQ(message(), "Oh\n [3]");
  // The dialog stays after an answer, so both buttons can be tapped in turn; it goes when
  // HideCommonDialog is called.
  Driver::RunScript("tap DialogNo\ntap DialogYes");
  EXPECT_EQ(answers, "ny");
  m_Utility->HideCommonDialog();
  Driver::Wait();

  m_Utility->ShowCommonDialog("Fine", 0, "Yes", "", yes, no, "Button", 4);
  EXPECT_EQ(message(), "Fine");
  EXPECT_TRUE(Driver::Find("DialogOk"));
  EXPECT_FALSE(Driver::Find("DialogNo"));
}

TEST_F(StartUpTest, TheCanvasDialogActsOnceAfterClosingAndThenGoes) {
  Boot();
  std::string answers;
  m_Utility->CreateCommonDialogCanvas(
      "Sure?", "Yes", [&] { answers += 'y'; }, "No", [&] { answers += 'n'; }, 20, true);
  Driver::Tap("DialogRight");
  // Tapped while the dialog is closing from the first tap. Its action must not run: the answer is
  // a single "n".
  Driver::TapAt(Driver::ScreenPointOf(*Driver::Find("DialogLeft")));
  EXPECT_EQ(answers, "");
  Driver::Wait(30);
  EXPECT_EQ(answers, "n");
  EXPECT_FALSE(Driver::Find("CommonDialogCanvas"));
}

TEST_F(StartUpTest, TheCanvasDialogKeepsASlightlyLongLineWhole) {
  Boot();
  m_Utility->CreateCommonDialogCanvas("Zindo\nアプリを最新バージョンにしてからプレイして下さい", 26,
                                      true);
  const auto label = Driver::Await("Message")->GetComponent<UiLabel>();
  // The text has one line break of its own, so a count of 2 means that the long line was not
  // wrapped.
  EXPECT_EQ(label->Measure(label->GetText()).LineCount(), 2);
}

TEST_F(StartUpTest, TheTwoKindsOfDialogShareOneSlot) {
  Boot();
  m_Utility->ShowCommonDialog("Sprite", 0, "OK", nullptr, "Button");
  m_Utility->CreateCommonDialogCanvas("Dropped", 26, false);
  EXPECT_FALSE(Driver::Find("CommonDialogCanvas"));

  // The first round hides the sprite dialog and the second the canvas dialog that the first round
  // made, so one call has to free the slot for either kind.
  for (int round = 0; round < 2; ++round) {
    m_Utility->HideCommonDialog();
    Driver::Wait();
    EXPECT_FALSE(Driver::Find("CommonDialog"));
    EXPECT_FALSE(Driver::Find("CommonDialogCanvas"));
    m_Utility->CreateCommonDialogCanvas("Canvas", 26, false);
    EXPECT_TRUE(Driver::Find("CommonDialogCanvas"));
  }
}

TEST_F(StartUpTest, ADelayedCallKeepsTheInputLockedMeanwhile) {
  Boot();
  std::optional<bool> locked_in_call;
  m_Utility->WaitFunctionCall([&] { locked_in_call = IsLocked(); }, 0.5f, false, true);
  Driver::Wait(28);
  EXPECT_TRUE(IsLocked());
  Driver::Wait(4);
  // The optional tells a call that found the input unlocked from no call at all, since an optional
  // without a value does not equal false. The lock is thus lifted before the function runs, not
  // after it.
  EXPECT_EQ(locked_in_call, false);
}

TEST_F(StartUpTest, TheScreenshotIsWrittenAndStaysDeleted) {
  Boot();
  const std::filesystem::path path = UtilityManagerScript::GetScreenShotPath();
  for (int capture = 0; capture < 2; ++capture) {  // the second waits for the first one's file
    m_Utility->CaptureScreenshot();
    Driver::Wait();
  }
  EXPECT_EQ(Picture::Decode(ReadFile(path), "screenshot").Width(), 1136);
  m_Utility->DeleteCaptureScreenshot();
  // The second capture may still be under way when the file is deleted. Only after the join is it
  // certain that no late write brings the file back.
  m_Utility->Object().Destroy();  // joins the worker
  Driver::Wait();
  EXPECT_FALSE(FileExists(path));
}

TEST_F(StartUpTest, TheBroadcastTitleIsEscapedInUpperCase) {
  std::string opened;
  Platform::SetUrlOpener([&](const std::string& url) { return !(opened = url).empty(); });
  Settings::Current().streaming_host = "https://live.example";
  // The letter is raised too, so "a" becomes "A"; the space gives %20, the ampersand %26, and the
  // last character its three UTF-8 bytes E9 85 8D.
  UtilityManagerScript::CallMirrativDeepLink("a &配");
  EXPECT_EQ(
      opened,
      "https://live.example/broadcast/live?app_id=jp.co.vesko.physics&title=A%20%26%E9%85%8D");
}

TEST_F(StartUpTest, CloudRecordsAreParkedOnlyOnAFreshDevice) {
  Boot();
  const char* key = CloudRestoreHook::IC_RESTORE_DATA_KEY;
  const iCloudKrandelBridge::Records records = {{"k", "v"}};
  iCloudKrandelBridge::Instance()->OnICKeyValueStoreAccountChange(records);
  const Json parked = Json::Parse(FromBase64(SettingsStore::GetString(key)).value());
  EXPECT_EQ(parked["ic_func_str"].AsString(), "IC_KEY_VALUE_STORE_ACCOUNT_CHANGE");
  EXPECT_EQ(iCloudKrandelBridge::iCloudData::FromJson(parked["icd_json_data"][0].AsString()),
            records[0]);

  LoadProgress();
  const auto next_run = Spawn("{}")->AddComponent<CloudRestoreHook>();
  next_run->LoadiCloudRestoreData();
  next_run->RunPendingAction();
  // By now the load has made a user, so these records must not be parked. The missing key shows
  // that, and also that the new hook used up what was parked before.
  iCloudKrandelBridge::Instance()->OnICDidChangeExternallyNotification(records);
  EXPECT_FALSE(SettingsStore::HasKey(key));
}

// Closes each page after a few frames.
struct FakePopup : WebPopupBase {
  struct Pages {
    std::string shown;
  };

  void OpenURL(const std::string& url) override {
    World::State<Pages>().shown += url;
    closes_in_frame = Time::Frame() + 3;
  }
  bool IsEnd() const override { return Time::Frame() >= closes_in_frame; }

  int closes_in_frame = 0;
};

struct FakePopupTemplate : AssetSource {
  std::optional<std::string> Read(const std::string& path) const override {
    if (!path.ends_with("collabo_popup_window.json")) return std::nullopt;
    return R"({"format": 1, "FakePopup": {}})";
  }
};

TEST_F(StartUpTest, InformationPagesShowByPriorityExceptInReview) {
  m_Registry.Add<FakePopup>("FakePopup");
  Assets::Mount(std::make_shared<FakePopupTemplate>());
  Boot();
  const auto news = InfomationManagerScript::Instance();
  // The entry without a url has the lowest number and would come first; "abc" shows that it is
  // skipped.
  news->SetInfomationList(Json::Parse(R"([{"url": "c", "priority": 3}, {"url": "a", "priority": 1},
                                          {"priority": 0}, {"url": "b", "priority": 2}])"));
  GameData::State().IsReviewMode = true;
  news->InfomationNotificationPopup();
  EXPECT_FALSE(news->IsInfomationPopupDraw());

  GameData::State().IsReviewMode = false;
  news->InfomationNotificationPopup();
  // A second call while pages are showing must not start the list over; "a" would then turn up
  // twice.
  news->InfomationNotificationPopup();
  EXPECT_TRUE(news->IsInfomationPopupDraw());
  Driver::Wait(15);
  EXPECT_EQ(World::State<FakePopup::Pages>().shown, "abc");
  EXPECT_FALSE(news->IsInfomationPopupDraw());
  EXPECT_FALSE(FindComponent<FakePopup>());
}

}  // namespace
