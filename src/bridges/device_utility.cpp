/*
 * Asks the device plugin for its versions, name and locale, each as text. The getters share one
 * helper, which logs a failure and returns that getter's fallback, so callers get a string even
 * when the plugin fails.
 */
#include "bridges/device_utility.h"

#include <fmt/format.h>

#include "bridges/plugin.h"
#include "engine/scene/world.h"
#include "framework/debug.h"

namespace jp::co::trevosk::krandelplugin::device {
namespace {

// The plugin's text, or its number in decimal.
std::string Ask(std::string_view method, const char* fallback, std::string_view complaint) {
  // The try covers reading the answer as well as the call, so an error of either kind that is a
  // runtime_error leads to the fallback.
  try {
    const Json answer = PluginHandle::Bind(DeviceUtilityAndroid::DEVICE_CLASS).Call(method);
    // A version code of 200 becomes "200".
    return answer.IsInteger() ? std::to_string(answer.AsInt()) : answer.AsString();
  } catch (const std::runtime_error& error) {
    Debug::LogError(fmt::format("{}: {}", complaint, error.what()));
    return fallback;
  }
}

}  // namespace

// Held in the world's state, so the reference must not be kept beyond that world.
DeviceUtility& DeviceUtility::Instance() { return World::State<DeviceUtilityAndroid>(); }

std::string DeviceUtilityAndroid::GetOSVersion() const {
  return Ask("getOSVersion", UNKNOWN_OS_VERSION, "cannot get OS version");
}

std::string DeviceUtilityAndroid::GetDeviceName() const {
  return Ask("getDeviceModel", UNKNOWN_DEVICE_NAME, "cannot get device name");
}

std::string DeviceUtilityAndroid::GetAppVersionName() const {
  return Ask("getAppVersionName", UNKNOWN_APP_VERSION, "cannot get app version");
}

std::string DeviceUtilityAndroid::GetAppInternalVersionName() const {
  return Ask("getAppVersionCode", UNKNOWN_APP_INTERNALVERSION, "cannot get app internal version");
}

std::string DeviceUtilityAndroid::GetLocale() const {
  return Ask("getLocale", "en_US", "cannot get device's locale. return 'en_US'");
}

}  // namespace jp::co::trevosk::krandelplugin::device
