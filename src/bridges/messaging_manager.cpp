/*
 * Carries push-message requests to the activity plugin and turns its answers into listener calls.
 * A request returns without a result; the outcome arrives later as one of the messages named in
 * Describe, which fires the matching listeners with true or false.
 */
#include "bridges/messaging_manager.h"

#include "bridges/plugin.h"
#include "bridges/service_object.h"
#include "engine/scene/fields.h"

namespace jp::co::vesko::physics::messaging {
namespace {

// Binds afresh on each use, so a class installed later is picked up.
PluginHandle Activity() { return PluginHandle::Bind(Plugins::ACTIVITY); }

}  // namespace

void MessagingManager::Describe(Fields<MessagingManager>& fields) {
  using Self = MessagingManager;
  fields.Message("OnSetupSucceedFromNative", &Self::OnSetupSucceedFromNative);
  fields.Message("OnSetupFailedFromNative", &Self::OnSetupFailedFromNative);
  fields.Message("OnRegisterSucceedFromNative", &Self::OnRegisterSucceedFromNative);
  fields.Message("OnRegisterFailedFromNative", &Self::OnRegisterFailedFromNative);
  fields.Message("OnUnRegisterSucceedFromNative", &Self::OnUnRegisterSucceedFromNative);
  fields.Message("OnUnRegisterFailedFromNative", &Self::OnUnRegisterFailedFromNative);
}

Ref<MessagingManager> MessagingManager::Instance() {
  // Looks for the Google Play type, as the abstract base could not be created; an editor variant
  // in the scene is not found.
  return FindOrCreateService<MessagingManagerGooglePlay>("MessagingManager");
}

void MessagingManagerGooglePlay::SetupMessaging(const std::string& app_id, bool development) {
  Activity().Call("initMessaging", development, app_id, Name());
}

bool MessagingManagerGooglePlay::IsAvailable() const {
  // The handle is tested first so that AsBool never meets the null of an unbound one.
  return Activity() && Activity().Call("isAvailableMessaging").AsBool();
}

void MessagingManagerGooglePlay::SetEnable(bool enable) {
  Activity().Call("setEnableForMessaging", enable);
}

// Runs the listeners before returning, so a caller must subscribe before it asks.
void MessagingManagerKrandelEditor::SetupMessaging(const std::string&, bool) {
  OnSetupResult(true);
}

void MessagingManagerKrandelEditor::SetEnable(bool enable) {
  (enable ? OnRegisterResult : OnUnRegisterResult)(true);
}

}  // namespace jp::co::vesko::physics::messaging
