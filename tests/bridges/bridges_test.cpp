/*
 * Checks the bridge classes against plugins that are absent, recorded by a spy, or partly failing.
 * Calls go in through the bridges, and the spies hand back what reached the plugin as text, in
 * order. Messages travel the other way through Plugins::PostMessage, which addresses a scene
 * object by its name.
 */
#include "bridges/data_share_manager.h"
#include "bridges/device_utility.h"
#include "bridges/krandel_web_view.h"
#include "bridges/listeners.h"
#include "bridges/messaging_manager.h"
#include "bridges/sns_manager.h"
#include "bridges/utility_plugin.h"
#include "engine/input/input.h"
#include "support/desktop_fixture.h"

namespace {

using namespace jp::co::trevosk::krandelplugin::device;
using namespace jp::co::vesko::physics::messaging;
using testing::ElementsAre;
using testing::IsEmpty;

using BridgeTest = FrameworkTest;

TEST_F(BridgeTest, MissingPluginsGiveTheDefaults) {
  SNSManager::Initialize();
  UtilityPlugin::Initialize();
  SNSManager::PostTweet("text", "_e");
  jp::co::trevosk::share::DataShareManager::Instance()->SharePlainText("text");
  MessagingManager::Instance()->SetupMessaging("102", false);
  // The calls above have no plugin to go to; the frames give delayed work a chance to fail before
  // the defaults are read.
  Step(2);

  EXPECT_FALSE(SNSManager::IsAccessTwitter());
  EXPECT_EQ(SNSManager::GetReviewDialogState(), 1);
  EXPECT_EQ(UtilityPlugin::GetApplicationVersionName(), "");
  EXPECT_FALSE(UtilityPlugin::IsInstallApplication("zindocraft"));
  EXPECT_EQ(DeviceUtility::Instance().GetLocale(), "en_US");
}

// The early alert comes before Initialize and is dropped. The second Initialize keeps the plugin
// that was found first, so the later spy stays without calls.
TEST_F(BridgeTest, CallsGoToThePluginThatTheFirstInitializeFound) {
  const auto first = PluginSpy::On(SNSManager::SNS_CLASS);
  SNSManager::AlertView("title", "early");
  SNSManager::Initialize();
  const auto second = PluginSpy::On(SNSManager::SNS_CLASS);
  SNSManager::Initialize();
  SNSManager::AlertView("title", "message");

  EXPECT_THAT(first->TakeCalls(), ElementsAre(R"(ToastView["message"])"));
  EXPECT_THAT(second->TakeCalls(), IsEmpty());
}

TEST_F(BridgeTest, OneFailingDeviceFactFallsBackAlone) {
  struct HalfBroken : Plugin {
    HalfBroken() {
      ExposeFunction("getOSVersion", [] { return "14"; });
      // The exception has to be caught for this one fact, which then gets its fallback text, while
      // the OS version still comes from the plugin.
      ExposeFunction("getAppVersionCode", []() -> int { throw PluginError("no package"); });
    }
  };
  Plugins::Install(DeviceUtilityAndroid::DEVICE_CLASS, std::make_shared<HalfBroken>());
  EXPECT_EQ(DeviceUtility::Instance().GetOSVersion(), "14");
  EXPECT_EQ(DeviceUtility::Instance().GetAppInternalVersionName(), "Unknown Internal version");
}

TEST_F(BridgeTest, AClosingAdEndsTheGameOnlyAfterTheBackKey) {
  Spawn(R"({"name": "Exit", "ApplipromotionListener": {}})");
  Plugins::PostMessage("Exit", "OnAdClose");
  Step();
  EXPECT_FALSE(m_World.IsQuitRequested());

  // The same kind of closing message ends the game once Escape has been pressed; before that, it
  // left the game running.
  Input::PressKey(Key::Escape);
  Step(2);
  Plugins::PostMessage("Exit", "imobileSdkAdsSpotDidClose", std::string("spot"));
  Step();
  EXPECT_TRUE(m_World.IsQuitRequested());
}

TEST_F(BridgeTest, AWebViewFollowsItsColliderAndIsLaidOutOnlyWhenThatMoves) {
  const auto spy = PluginSpy::On(KrandelWebView::PLUGIN_CLASS);
  const Ref<SceneObject> view = Spawn(R"({"Collider": {"shape": {"box": [4, 2]}},
                                          "KrandelWebView": {"isLoadOnAwake": true}})");
  Step(3);
  // The view is 1136 by 640 with 64 pixels to a unit, so the 4 by 2 box is 256 by 128. Centred,
  // its corner is at 568 - 128 = 440 and 320 - 64 = 256. Three frames give one layout, as nothing
  // moved.
  EXPECT_THAT(spy->TakeCalls(),
              ElementsAre(testing::StartsWith("init"), "setJavaScriptEnabled[false]",
                          "setPosition[440,256]", "setSize[256,128]"));
  // One unit right and one up moves the corner by 64 each way, to 504 and 192, because the
  // plugin's y runs downwards.
  view->SetPosition({1, 1});
  Step(3);
  // The file address must not reach the plugin: the calls below go straight from the layout to the
  // hiding that Destroy causes.
  view->GetComponent<KrandelWebView>()->LoadURL("file:///etc/passwd");
  view->Destroy();
  Step();
  EXPECT_THAT(spy->TakeCalls(),
              ElementsAre("setPosition[504,192]", "setSize[256,128]", "setVisibility[false]"));
}

}  // namespace
