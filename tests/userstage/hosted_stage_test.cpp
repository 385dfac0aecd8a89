/*
 * Plays a question whose stage comes from the user stage service, inside the whole game. The
 * service is reached through a proxy that records the requests and can spoil them, so the tests
 * can check both what was asked and how the game recovers. Settings are redirected after the
 * tutorial has been passed and the page opened, and before the hosted question is opened.
 */
#include "app/question_file.h"
#include "framework/layer_manager_script.h"
#include "framework/settings.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/question_manager_script.h"
#include "support/fault_server.h"
#include "support/journey_fixture.h"
#include "userstage/runtime/craft_zindo.h"
#include "userstage/runtime/parts_manager.h"
#include "userstage/runtime/physics_draw_manager.h"
#include "userstage/service/web_api.h"

namespace {

namespace craft = jp::co::vesko::physics::craft;

constexpr int HOSTING_QUESTION = 1630;

class HostedStageTest : public JourneyTest {
 protected:
  HostedStageTest() {
    // The clock reads the member at each call, so a test can move the game's time forward without
    // waiting.
    m_Options.clock = [this] { return std::time(nullptr) + m_ClockAhead; };
    LaunchAfterTutorial();
    OpenPage(1);
    // This is a reference into the settings. The proxy must take the real address from it before
    // the last line overwrites it, and since the proxy keeps just the port, the path is added
    // again there.
    std::string& service = Settings::Current().user_stage_service;
    m_Proxy.emplace(FaultServer::ProxyTo(service));
    service = m_Proxy->Url() + "/zindocsrv";
  }

  // As the question select does, but without the way to so late a page.
  static void Open(int number = HOSTING_QUESTION) {
    const auto manager = QuestionManagerScript::Instance();
    const QuestionManagerScript::QuestionInformation question{
        .questionUID = static_cast<unsigned>(number),
        .questionPrefabInformation =
            AssetInformation::BuiltIn(QuestionFile::PathOf(number) + "#scene")};
    manager->StartRoutine(manager->CreateQuestionAsync(question, [] {
      LayerManagerScript::Instance()->SetNextLayer(LayerManagerScript::MainLayer::GAME);
    }));
    Driver::Await("Game");
  }

  // The stage counts as begun once the parts manager reports frames in play. A failed assertion
  // here leaves this helper, not the test that called it.
  static void AwaitStage() {
    ASSERT_TRUE(Driver::WaitUntil([] { return craft::PartsManager::FramesInPlay().has_value(); }));
    Settle();
  }

  static void Scribble() { Driver::Drag({250, 200}, {300, 200}); }

  // Taking the requests also clears them, so each check sees what has come since the one before.
  std::vector<std::string> TakePaths() {
    std::vector<std::string> paths;
    for (const ServedRequest& request : m_Proxy->TakeRequests()) paths.push_back(request.path);
    return paths;
  }

  std::optional<FaultServer> m_Proxy;
  double m_ClockAhead = 1;
};

TEST_F(HostedStageTest, ItsRetryAndItsClearAreTheMainGames) {
  Open();
  AwaitStage();
  EXPECT_EQ(TakePaths(),
            (std::vector<std::string>{"/zindocsrv/user/create", "/zindocsrv/craft/download"}));
  Scribble();
  EXPECT_FALSE(FindWithTag(DRAW_ROOT_TAG));
  Driver::Tap("RetryButton4");
  // The retry has thrown away the first scribble. The count of 2 below is therefore made up of the
  // second scribble and the solution.
  EXPECT_EQ(craft::PhysicsDrawManager::DrawCount(), 0);

  Scribble();
  Driver::Solve();
  EXPECT_EQ(PhysicsDrawManagerScript::Instance()->DrawCnt(), 2);
  Driver::Await("ResultClose");
  Settle();
  Driver::Tap("ResultClose");
  Driver::Await("QuestionSelect");
  Settle();
  EXPECT_FALSE(craft::PartsManager::Instance());

  Open();
  AwaitStage();
  // The second visit sends nothing at all: the account and the stage are both kept from the first.
  EXPECT_TRUE(TakePaths().empty());
  Driver::Tap("ExitButton4");
  Driver::Await("QuestionSelect");
  Settle();
  Open(3);
  Driver::Solve();  // the walls and the drawing are back
}

TEST_F(HostedStageTest, EveryFailureEndsInADialogWithAWayOut) {
  // Some frames pass after the tap, since the next wait is for a dialog of the same name and could
  // otherwise find the one just answered.
  const auto retry_after_failure = [] {
    Driver::Await("StageError");
    Settle();
    Driver::Tap("StageErrorRetry");
    Driver::Wait(12);
  };
  // Without an account the stage is asked for all the same; the service will have none of it.
  m_Proxy->Inject("/user/create", Fault::ServerError, 1);
  Open();
  Driver::Await("StageError");
  ASSERT_TRUE(Driver::WaitUntil([] { return !FindComponent<craft::CraftZindo>()->IsLoading(); }));
  EXPECT_EQ(TakePaths(),
            (std::vector<std::string>{"/zindocsrv/user/create", "/zindocsrv/craft/download",
                                      "/zindocsrv/user/login"}));
  Driver::Tap("StageErrorExit");
  Driver::Await("QuestionSelect");
  Settle();

  m_Proxy->Inject("/craft/download", Fault::ShortBody, 1);
  Open();
  Driver::Await("StageError");
  const ServedReply with_a_missing_part{.body = R"({"status_code": 0, "session_id": "stale",
      "craft_data": {"parts_list": [{"parts_base_name": "no such part"}]}})"};
  // The first retry receives this reply and fails again. The second finds no rule left, gets the
  // real stage and plays.
  m_Proxy->Inject("/craft/download", with_a_missing_part, 1);
  retry_after_failure();
  retry_after_failure();
  AwaitStage();
  EXPECT_FALSE(Driver::Find("StageError"));
  Driver::Solve();
}

// A stage downloaded before plays without an account, and the failed registration still asks.
TEST_F(HostedStageTest, AFailedRegistrationOpensTheDialogOverAStageThatPlays) {
  Open();
  AwaitStage();
  Driver::Tap("ExitButton4");
  Driver::Await("QuestionSelect");
  Settle();
  // Drops the requests of the first visit, so that the lists below hold those of the second alone.
  TakePaths();

  craft::webapi::ZindoCraftWebApiPreference::SetUUID("");
  m_Proxy->Inject("/user/create", Fault::ServerError, 1);
  Open();
  Driver::Await("StageError");
  EXPECT_FALSE(craft::PartsManager::FramesInPlay());  // it opens before the stage has begun
  AwaitStage();
  EXPECT_TRUE(Driver::Find("StageError"));
  EXPECT_EQ(TakePaths(), (std::vector<std::string>{"/zindocsrv/user/create"}));

  Settle();
  Driver::Tap("StageErrorRetry");
  AwaitStage();
  // The retry registers again but does not download, as the stage is already there.
  EXPECT_EQ(TakePaths(), (std::vector<std::string>{"/zindocsrv/user/create"}));
  Driver::Wait(30);
  EXPECT_FALSE(Driver::Find("StageError"));
  Driver::Solve();
}

TEST_F(HostedStageTest, ATimeOutAsksToRetryInFrontOfTheConnectingView) {
  m_Proxy->Inject("/craft/download", Fault::Stall, 1);
  Open();
  // The request must be under way before the clock jumps 62 seconds, so that the jump counts as
  // time spent waiting for it. The stall is for one request, so the retry gets through.
  ASSERT_TRUE(Driver::WaitUntil(
      [this] { return std::ranges::count(TakePaths(), "/zindocsrv/craft/download") > 0; }));
  m_ClockAhead += 62;
  Driver::Await("CommonYes");
  Driver::Tap("CommonYes");
  AwaitStage();
  Driver::Solve();
}

}  // namespace
