/*
 * Sends screen names to the analytics plugin, together with the bundle fields held by the
 * component.
 */
#include "bridges/analytics.h"

#include "bridges/plugin.h"
#include "bridges/service_object.h"

Ref<Analytics> Analytics::Instance() { return FindOrCreateService<Analytics>("Analytics"); }

void Analytics::LogScreen(const std::string& screen_name) const {
  PluginHandle::Bind(ANALYTICS_CLASS)
      .Call("logScreen", screen_name, bundleIdentifier, bundleVersion);
}
