// The store page, the clipboard and facts about installed applications. Until Initialize has bound
// the plugin, or where it is missing, every call does nothing and gives false or "".
#pragma once

#include <string>

namespace UtilityPlugin {

inline constexpr char UTILITY_CLASS[] = "jp.co.vesko.UtilityPlugin";

void Initialize();

// `name` is the last part of the package id of one of our applications.
bool IsInstallApplication(const std::string& name);
void OpenStore();
// Dotted decimal parts, such as "2.0.0".
std::string GetApplicationVersionName();
void CopyClipBoard(const std::string& text);
// The data of the link that launched the game.
std::string GetSchemeInfo();

}  // namespace UtilityPlugin
