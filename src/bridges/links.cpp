/*
 * Passes addresses to the browser plugin, with a check of the scheme first for those from outside.
 */
#include "bridges/links.h"

#include "bridges/plugin.h"
#include "engine/io/encoding.h"
#include "framework/debug.h"

namespace Links {

bool IsWebAddress(std::string_view address) {
  const std::string lower = ToLower(address);
  return lower.starts_with("http://") || lower.starts_with("https://");
}

void Open(const std::string& address) { PluginHandle::Bind(BROWSER_CLASS).Call("open", address); }

void OpenUntrusted(const std::string& address) {
  if (IsWebAddress(address)) {
    Open(address);
  } else {
    Debug::LogWarning("Not a web address: " + address);
  }
}

}  // namespace Links
