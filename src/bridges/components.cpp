/*
 * Ties the names of this folder's components to their types, so that scene data can refer to them.
 */
#include "bridges/components.h"

#include "bridges/analytics.h"
#include "bridges/debug_traffic.h"
#include "bridges/krandel_web_view.h"
#include "bridges/listeners.h"

// Each name given here equals its class name.
void RegisterBridgesComponents(Registry& registry) {
  registry.Add<Analytics>("Analytics");
  registry.Add<ApplipromotionListener>("ApplipromotionListener");
  registry.Add<DebugTraffic>("DebugTraffic");
  registry.Add<KrandelWebView>("KrandelWebView");
  registry.Add<KrandelWebViewEventListener>("KrandelWebViewEventListener");
  registry.Add<NicoLiveManagerScript>("NicoLiveManagerScript");
}
