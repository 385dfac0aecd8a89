// What a phone's plugins do, done on a desktop.
#pragma once

#include <filesystem>

// Installs every plugin in the current world. Call it once the settings and the system language are
// set, and before the first scene loads. Shared pictures and texts go to `data_folder`/outbox.
void InstallDesktopPlugins(const std::filesystem::path& data_folder);
