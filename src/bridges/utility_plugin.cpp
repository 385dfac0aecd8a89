/*
 * Forwards store, clipboard and application queries to the utility plugin, and the launch link
 * query to the activity. Both handles live in the world's state and are empty until Initialize
 * runs.
 */
#include "bridges/utility_plugin.h"

#include "bridges/plugin.h"
#include "engine/scene/world.h"

namespace UtilityPlugin {
namespace {

struct Handles {
  PluginHandle utility;
  PluginHandle activity;
};

const PluginHandle& Utility() { return World::State<Handles>().utility; }

// Turns an unbound handle into "" before AsString can meet a null.
std::string AskText(const PluginHandle& plugin, std::string_view method) {
  return plugin ? plugin.Call(method).AsString() : "";
}

}  // namespace

void Initialize() {
  if (Utility()) return;
  // Each handle is bound whether or not the other is found, so GetSchemeInfo can answer without
  // the utility plugin.
  World::State<Handles>() = {PluginHandle::Bind(UTILITY_CLASS),
                             PluginHandle::Bind(Plugins::ACTIVITY)};
}

bool IsInstallApplication(const std::string& name) {
  // For example, "abc" asks for "jp.co.vesko.abc".
  return Utility() && Utility().Call("IsInstallApplication", "jp.co.vesko." + name).AsBool();
}

void OpenStore() { Utility().Call("OpenStore"); }

std::string GetApplicationVersionName() { return AskText(Utility(), "GetApplicationVersionName"); }

void CopyClipBoard(const std::string& text) { Utility().Call("CopyClipBoard", text); }

std::string GetSchemeInfo() { return AskText(World::State<Handles>().activity, "GetSchemeData"); }

}  // namespace UtilityPlugin
