// Facts about the device and the installed game.
#pragma once

#include <string>

namespace jp::co::trevosk::krandelplugin::device {

// Answers questions about the OS, device, app version and locale through one abstract interface.
// Callers reach an implementation through Instance and see only the base class, which also holds
// the fallback texts and a default market. One branch gets its answers from the plugin class named
// in DEVICE_CLASS, the other returns constants.
class DeviceUtility {
 public:
  enum class OS { Android, iOS, Unknown };
  enum class Market { Google };

  // These come back as ordinary results, not as errors, so code that parses or compares a version
  // must expect words in place of digits.
  static constexpr char UNKNOWN_APP_VERSION[] = "Unknown App version";
  static constexpr char UNKNOWN_APP_INTERNALVERSION[] = "Unknown Internal version";
  static constexpr char UNKNOWN_OS_VERSION[] = "Unknown OS Version";
  static constexpr char UNKNOWN_DEVICE_NAME[] = "Unknown Device Name";

  // Gives a reference: the caller does not own the object and must not delete it.
  static DeviceUtility& Instance();

  virtual ~DeviceUtility() = default;

  virtual OS GetOSName() const = 0;
  virtual std::string GetOSVersion() const = 0;
  virtual std::string GetDeviceName() const = 0;
  // Market has a single value, so the subclasses here share this answer; a second market would
  // need overrides.
  virtual Market GetDLMarketName() const { return Market::Google; }
  virtual std::string GetAppVersionName() const = 0;
  virtual std::string GetAppInternalVersionName() const = 0;
  virtual std::string GetLocale() const = 0;
};

// Asks the plugin, and gives a fixed text where that fails.
class DeviceUtilityAndroid : public DeviceUtility {
 public:
  static constexpr char DEVICE_CLASS[] = "jp.co.trevosk.krandelplugins.device.DeviceUtility";

  OS GetOSName() const override { return OS::Android; }
  std::string GetOSVersion() const override;
  std::string GetDeviceName() const override;
  std::string GetAppVersionName() const override;
  std::string GetAppInternalVersionName() const override;
  std::string GetLocale() const override;
};

class DeviceUtilityAmazon : public DeviceUtilityAndroid {};

// Fixed answers, without a device.
class DecviceUtilityKrandelEditor : public DeviceUtility {
 public:
  OS GetOSName() const override { return OS::Android; }
  std::string GetOSVersion() const override { return UNKNOWN_OS_VERSION; }
  std::string GetDeviceName() const override { return "Krandel"; }
  std::string GetAppVersionName() const override { return UNKNOWN_APP_VERSION; }
  std::string GetAppInternalVersionName() const override { return UNKNOWN_APP_INTERNALVERSION; }
  std::string GetLocale() const override { return "ja_JP"; }
};

}  // namespace jp::co::trevosk::krandelplugin::device
