/*
 * Gives the game desktop answers to the native calls it makes by class and method name.
 * InstallDesktopPlugins registers one plugin object per class and then adds the ad and web view
 * plugins. Calls either return a fixed or local answer, act through Platform and Outbox, or post a
 * message to a named receiver. What the player has to know, such as a link that would not open,
 * appears as a toast.
 */
#include "desktop/desktop_plugins.h"

#include <fmt/format.h>
#include <sys/utsname.h>

#include "bridges/build_information.h"
#include "bridges/data_share_manager.h"
#include "bridges/device_utility.h"
#include "bridges/links.h"
#include "bridges/plugin.h"
#include "bridges/sns_manager.h"
#include "bridges/utility_plugin.h"
#include "desktop/desktop_ads.h"
#include "desktop/outbox.h"
#include "desktop/toast.h"
#include "desktop/web_view_plugin.h"
#include "engine/io/encoding.h"
#include "engine/platform/platform.h"
#include "framework/settings.h"
#include "framework/system_language_manager.h"

namespace {

namespace BuildInformation = jp::co::trevosk::multibuilder::BuildInformation;
using Text = const std::string&;

// Shared by the browser, store and mail calls. Failure ends in a toast and is not reported to the
// caller.
void OpenAddress(Text address) {
  if (address.empty()) {
    Toast::Show(
        InPlayerLanguage("This link has not been set up.", "このリンクは設定されていません。"));
  } else if (!Platform::OpenUrl(address)) {
    Toast::Show(InPlayerLanguage("Could not open the link.", "リンクを開けませんでした。"));
  }
}

void ComposeMail(Text subject, Text address, Text body) {
  // Has to be checked here: the finished mailto address is never empty, so OpenAddress would not
  // notice the missing recipient.
  if (address.empty()) {
    Toast::Show(
        InPlayerLanguage("No contact address has been set up.", "連絡先が設定されていません。"));
    return;
  }
  // Subject and body are encoded because a raw "&" or "#" in them would cut the field short. The
  // address is inserted as it is.
  OpenAddress(fmt::format("mailto:{}?subject={}&body={}", address, PercentEncode(subject),
                          PercentEncode(body)));
}

class BrowserPlugin : public Plugin {
 public:
  BrowserPlugin() { ExposeFunction<Text>("open", OpenAddress); }
};

// Signing in needs no account, and posts go to the outbox.
class SocialPlugin : public Plugin {
 public:
  // Each action captures its own copy of the outbox, so the one passed in need not outlive the
  // constructor.
  explicit SocialPlugin(const Outbox& outbox) {
    ExposeFunction<Text, Text>("RequestOAuth", [this](Text, Text) { m_SignedIn = true; });
    ExposeFunction("IsAccessTwitter", [this] { return m_SignedIn; });
    ExposeFunction<Text, Text>("PostTweet",
                               [outbox](Text text, Text) { outbox.Save("post", text); });
    // The same name is registered with two argument lists. This longer form brings the picture's
    // bytes, which Save stores under its default extension, while the longer PostLine brings a
    // path to a file.
    ExposeFunction<Text, Text, Text>(
        "PostTweet", [outbox](Text text, Text png, Text) { outbox.Save("post", text, png); });
    ExposeFunction<Text>("PostLine", [outbox](Text text) { outbox.Save("message", text); });
    ExposeFunction<Text, Text>(
        "PostLine", [outbox](Text text, Text path) { outbox.SaveWithFile("message", text, path); });
    ExposeFunction<Text>("ToastView", Toast::Show);
  }

 private:
  // Set by the first sign-in request, whatever its arguments, and not cleared again while the
  // plugin lives.
  bool m_SignedIn = false;
};

class ShareSheetPlugin : public Plugin {
 public:
  explicit ShareSheetPlugin(Outbox outbox) : m_Outbox(std::move(outbox)) {
    Expose("show", &ShareSheetPlugin::Show);
  }

 private:
  // The receiver is told "Shared" as soon as the files are saved, whether or not the player ever
  // posts them. A failed save gives "Failed", besides the outbox's own toast.
  void Show(Text text, Text path, Text receiver) {
    const bool saved = m_Outbox.SaveWithFile("share", text, path);
    const Json report = Json::Object{{"result", saved ? "Shared" : "Failed"}, {"target", "outbox"}};
    Plugins::PostMessage(receiver, "OnShareResult", report.Dump());
  }

  Outbox m_Outbox;
};

// There is no store to review in, so the request is declined at once.
class ReviewPlugin : public Plugin {
 public:
  ReviewPlugin() {
    ExposeFunction<Text, Text, Text, Text>("showRequestReview", [](Text, Text, Text, Text) {});
    // The dialog counts as closed from the start, so a caller that waits for it to close need not
    // wait.
    ExposeFunction("getDialogState", [] { return SNSManager::REVIEW_DIALOG_CLOSED; });
    ExposeFunction<Text, Text, Text>("SendFeedBack", ComposeMail);
  }
};

class SystemUtilityPlugin : public Plugin {
 public:
  SystemUtilityPlugin() {
    ExposeFunction<Text>("IsInstallApplication", [](Text) { return false; });
    // The address is read at each call, so a later change of the setting counts. An empty one
    // leads to the toast in OpenAddress.
    ExposeFunction("OpenStore", [] { OpenAddress(Settings::Current().store_page_url); });
    ExposeFunction("GetApplicationVersionName", [] { return BuildInformation::APP_VERSION; });
    ExposeFunction<Text>("CopyClipBoard", Platform::SetClipboardText);
  }
};

// Answers as a phone whose owner has declined push messages.
class ActivityPlugin : public Plugin {
 public:
  ActivityPlugin() {
    Expose("initMessaging", &ActivityPlugin::InitMessaging);
    Expose("setEnableForMessaging", &ActivityPlugin::SetEnableForMessaging);
    ExposeFunction("isAvailableMessaging", [] { return false; });
    ExposeFunction("GetSchemeData", [] { return ""; });
  }

 private:
  // Has to run before SetEnableForMessaging, which sends its answer to the receiver remembered
  // here. Setup is reported as failed in every case.
  void InitMessaging(bool /*development*/, Text /*app_id*/, Text receiver) {
    m_Receiver = receiver;
    Plugins::PostMessage(m_Receiver, "OnSetupFailedFromNative");
  }

  // Turning messages on fails and turning them off succeeds, which agrees with
  // isAvailableMessaging being false.
  void SetEnableForMessaging(bool enable) {
    Plugins::PostMessage(m_Receiver,
                         enable ? "OnRegisterFailedFromNative" : "OnUnRegisterSucceedFromNative");
  }

  std::string m_Receiver;
};

// These facts go to servers, so they name the kind of machine and never the machine itself.
class DevicePlugin : public Plugin {
 public:
  DevicePlugin() {
    // The copy into a string is needed, because the array belongs to a temporary that is gone when
    // the lambda returns.
    ExposeFunction("getOSVersion", [] { return std::string(Kernel().release); });
    ExposeFunction("getDeviceModel", [] {
      const utsname kernel = Kernel();
      // For example "Linux x86_64".
      return fmt::format("{} {}", kernel.sysname, kernel.machine);
    });
    ExposeFunction("getAppVersionName", [] { return BuildInformation::APP_VERSION; });
    ExposeFunction("getAppVersionCode", [] { return BuildInformation::APP_VERSION_CODE; });
    ExposeFunction("getLocale", SystemLanguageManager::GetDeviceLanguage);
  }

 private:
  // The struct also holds the machine's network name in nodename, which must stay out of what the
  // plugin exposes. If uname fails, the caller gets a PluginError instead of empty names.
  static utsname Kernel() {
    utsname names{};
    if (uname(&names) != 0) throw PluginError("uname failed");
    return names;
  }
};

}  // namespace

void InstallDesktopPlugins(const std::filesystem::path& data_folder) {
  using jp::co::trevosk::krandelplugin::device::DeviceUtilityAndroid;
  using jp::co::trevosk::share::DataShareManager;

  // A local is enough, since the plugins that need the outbox keep copies of it.
  const Outbox outbox(data_folder / "outbox");
  Plugins::Install(Links::BROWSER_CLASS, std::make_shared<BrowserPlugin>());
  Plugins::Install(SNSManager::SNS_CLASS, std::make_shared<SocialPlugin>(outbox));
  Plugins::Install(DataShareManager::SHARE_SHEET_CLASS, std::make_shared<ShareSheetPlugin>(outbox));
  Plugins::Install(SNSManager::REVIEW_CLASS, std::make_shared<ReviewPlugin>());
  Plugins::Install(UtilityPlugin::UTILITY_CLASS, std::make_shared<SystemUtilityPlugin>());
  Plugins::Install(Plugins::ACTIVITY, std::make_shared<ActivityPlugin>());
  Plugins::Install(DeviceUtilityAndroid::DEVICE_CLASS, std::make_shared<DevicePlugin>());
  InstallAdPlugins();
  InstallWebViewPlugin();
}
