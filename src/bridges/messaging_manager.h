// Push messages. The device answers each request with a message to this component's object.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace jp::co::vesko::physics::messaging {

class MessagingManager : public Component {
 public:
  static void Describe(Fields<MessagingManager>& fields);

  // The scene's MessagingManagerGooglePlay; one is made when the scene has none.
  static Ref<MessagingManager> Instance();

  virtual void SetupMessaging(const std::string& app_id, bool development) = 0;
  virtual bool IsAvailable() const = 0;
  virtual void SetEnable(bool enable) = 0;

  // Each tells whether the request succeeded.
  Listeners<bool> OnSetupResult;
  Listeners<bool> OnRegisterResult;
  Listeners<bool> OnUnRegisterResult;

 private:
  void OnCreate() override { Object().KeepAcrossScenes(); }

  void OnSetupSucceedFromNative() { OnSetupResult(true); }
  void OnSetupFailedFromNative() { OnSetupResult(false); }
  void OnRegisterSucceedFromNative() { OnRegisterResult(true); }
  void OnRegisterFailedFromNative() { OnRegisterResult(false); }
  void OnUnRegisterSucceedFromNative() { OnUnRegisterResult(true); }
  void OnUnRegisterFailedFromNative() { OnUnRegisterResult(false); }
};

// Asks the device.
class MessagingManagerGooglePlay : public MessagingManager {
 public:
  void SetupMessaging(const std::string& app_id, bool development) override;
  bool IsAvailable() const override;
  void SetEnable(bool enable) override;
};

// Grants everything at once, without a device.
class MessagingManagerKrandelEditor : public MessagingManager {
 public:
  void SetupMessaging(const std::string& app_id, bool development) override;
  bool IsAvailable() const override { return true; }
  void SetEnable(bool enable) override;
};

}  // namespace jp::co::vesko::physics::messaging
