// Opening web pages outside the game.
#pragma once

#include <string>
#include <string_view>

namespace Links {

inline constexpr char BROWSER_CLASS[] = "Browser";

// True for http and https only.
bool IsWebAddress(std::string_view address);

// Opens an address of our own, such as one from the settings. The player is told when it is empty
// or cannot be opened.
void Open(const std::string& address);

// For addresses that come from a server or a page: anything but a web address is ignored.
void OpenUntrusted(const std::string& address);

}  // namespace Links
