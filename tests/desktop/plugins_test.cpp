/*
 * Runs the share, mail, review, messaging and device bridges on the desktop plugins. Shares become
 * files in an outbox folder under the test's data path, and a toast reports where they went or
 * that saving failed. Addresses that would leave the game are collected in m_Opened, so a test can
 * see what was opened and what was held back.
 */
#include "bridges/data_share_manager.h"
#include "bridges/device_utility.h"
#include "bridges/links.h"
#include "bridges/messaging_manager.h"
#include "bridges/sns_manager.h"
#include "bridges/utility_plugin.h"
#include "desktop/toast.h"
#include "engine/io/file.h"
#include "framework/system_language_manager.h"
#include "support/desktop_fixture.h"

namespace {

using jp::co::trevosk::share::DataShareManager;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The bridges look up their plugins in Initialize, so it has to run before a test makes its first
// call.
class PluginsTest : public DesktopTest {
 protected:
  PluginsTest() {
    SNSManager::Initialize();
    UtilityPlugin::Initialize();
  }

  // Each file as its extension and its content.
  std::multiset<std::string> OutboxFiles() const {
    // A folder is listed in no particular order, and a multiset keeps equal files apart, so a
    // share written twice would show up.
    std::multiset<std::string> files;
    // With an error code, a folder that does not exist gives an empty listing and no exception.
    std::error_code no_folder;
    for (const auto& entry :
         std::filesystem::directory_iterator(m_Data.Path() / "outbox", no_folder)) {
      files.insert(entry.path().extension().string() + " " + ReadFile(entry.path()));
    }
    return files;
  }
};

TEST_F(PluginsTest, EveryShareGetsFilesOfItsOwnInTheOutboxAndAToast) {
  SNSManager::OAuthRequest();
  ASSERT_TRUE(SNSManager::IsAccessTwitter());
  SNSManager::PostTweet("first", "\x89one", "_e");
  // Sent in the same frame as the first tweet; file names must still differ, or one share would
  // overwrite the other.
  SNSManager::PostTweet("second", "\x89two", "_e");
  SNSManager::PostLine("third");
  DataShareManager::Instance()->SharePlainText("fourth");
  // The picture does not exist yet. The share has to wait for it, as a screenshot may be written
  // later in the frame, and so the test writes the file after the call.
  DataShareManager::Instance()->SharePictureFile("fifth", m_Data.Path() / "shot.png");
  m_Data.Write("shot.png", "written later in the frame");
  Step(2);

  EXPECT_THAT(OutboxFiles(),
              testing::UnorderedElementsAre(".txt first", ".png \x89one", ".txt second",
                                            ".png \x89two", ".txt third", ".txt fourth",
                                            ".txt fifth", ".png written later in the frame"));
  EXPECT_THAT(Toast::CurrentText(), HasSubstr(m_Data.Path() / "outbox"));
  // Five seconds of frames, after which the toast must be over.
  Step(5 * Time::FRAME_RATE);
  EXPECT_EQ(Toast::CurrentText(), "");
}

TEST_F(PluginsTest, AShareThatCannotBeSavedSaysSo) {
  DataShareManager::Instance()->SharePictureFile("text", m_Data.Path() / "missing.png");
  Step(2);
  EXPECT_THAT(Toast::CurrentText(), HasSubstr("Could not save"));

  // Replaces the first message, so that the next check cannot pass on the old one.
  Toast::Show("");
  // Stays in force until the end of the test. PostLine reports the failure at once, without a
  // frame in between.
  const WriteFault disk_full(WriteStep::Write);
  SNSManager::PostLine("text");
  EXPECT_THAT(Toast::CurrentText(), HasSubstr("Could not save"));
  // Covers the first share as well: its text must not be left behind without its picture.
  EXPECT_THAT(OutboxFiles(), IsEmpty());
}

TEST_F(PluginsTest, AddressesThatAreNotSetUpGiveAToast) {
  UtilityPlugin::OpenStore();
  EXPECT_THAT(Toast::CurrentText(), HasSubstr("link has not been set up"));
  // The toast follows the device language, so the second message is expected in Japanese.
  SystemLanguageManager::SetDeviceLocale("ja");
  SNSManager::SendFeedback("subject", "", "body");
  EXPECT_THAT(Toast::CurrentText(), HasSubstr("連絡先"));
  EXPECT_THAT(m_Opened, IsEmpty());
}

TEST_F(PluginsTest, MailIsEncodedAndOutsideAddressesOpenOnlyOnTheWeb) {
  // Unless & and = are encoded, the body would end at x and the rest would become a cc field of
  // the mail.
  SNSManager::SendFeedback("a b", "help@example.com", "x&cc=y\n");
  for (const char* address :
       {"mailto:a@example.com", "file:///etc/passwd", "", "https://example.com/"}) {
    // Mail links are refused here, although the game may open one itself through SendFeedback.
    Links::OpenUntrusted(address);
  }
  EXPECT_THAT(m_Opened, ElementsAre("mailto:help@example.com?subject=a%20b&body=x%26cc%3Dy%0A",
                                    "https://example.com/"));
}

TEST_F(PluginsTest, ReviewAndPushAreDeclined) {
  SNSManager::ViewReviewDialog("layout", "subject", "address", "store");
  EXPECT_EQ(SNSManager::GetReviewDialogState(), SNSManager::REVIEW_DIALOG_CLOSED);

  const auto push = jp::co::vesko::physics::messaging::MessagingManager::Instance();
  std::vector<bool> answers;
  push->SetupMessaging("102", false);
  // The listener is added after the setup call and still hears the answer, so the result must come
  // in a later frame and not inside SetupMessaging.
  push->OnSetupResult.Add([&](bool success) { answers.push_back(success); });
  Step();
  EXPECT_THAT(answers, ElementsAre(false));
}

TEST_F(PluginsTest, ClipboardAndDeviceFactsComeFromTheSystem) {
  UtilityPlugin::CopyClipBoard("code");
  EXPECT_EQ(Platform::ClipboardText(), "code");

  const auto& device = jp::co::trevosk::krandelplugin::device::DeviceUtility::Instance();
  EXPECT_THAT(device.GetDeviceName(), testing::StartsWith("Linux "));
  EXPECT_THAT(device.GetAppInternalVersionName(), testing::MatchesRegex("[0-9]+"));
  // Two bridges report the version and have to agree.
  EXPECT_EQ(device.GetAppVersionName(), UtilityPlugin::GetApplicationVersionName());
}

}  // namespace
