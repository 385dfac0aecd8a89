/*
 * Keeps each world's desktop settings and reaches the real desktop through environment variables,
 * SDL and xdg-open. Clipboard text is kept in PlatformState and, while SDL's video is up,
 * exchanged with the desktop. An address goes first to the world's own opener if one is set, and
 * otherwise to xdg-open if there is a window. Full screen is merely a wish noted here, for the
 * window's loop to read and carry out.
 */
#include "engine/platform/platform.h"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/base/log.h"
#include "engine/graphics/surface.h"
#include "engine/platform/process.h"
#include "engine/scene/world.h"

inline namespace engine {
namespace {

struct PlatformState {
  std::string clipboard;
  std::function<bool(const std::string&)> url_opener;
  bool full_screen = false;
};

bool IsOpenable(std::string_view url) {
  const bool known_scheme =
      url.starts_with("http://") || url.starts_with("https://") || url.starts_with("mailto:");
  // Unsigned, so that bytes of UTF-8 from 0x80 up do not turn negative and pass for control
  // characters.
  return known_scheme && std::ranges::none_of(url, [](unsigned char c) { return c < 0x20; });
}

// Addresses can carry an account's details, as a support mail does, so only their kind is logged.
std::string_view SchemeOf(std::string_view url) { return url.substr(0, url.find(':')); }

// True means that xdg-open started, not that it opened the address.
bool HandToDesktop(const std::string& url) {
  const bool started = StartProcess({"xdg-open", url});
  if (!started) {
    WriteLog(LogLevel::Warning,
             fmt::format("cannot run xdg-open to open a {} address", SchemeOf(url)));
  }
  return started;
}

}  // namespace

std::string Platform::SystemLanguage() {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    const std::string_view locale = value;  // such as "ja_JP.UTF-8", "ja:en" or "C"
    // The leading lower-case letters: "ja_JP.UTF-8" gives "ja", while "C" gives nothing and so
    // "en".
    const std::string_view language =
        locale.substr(0, locale.find_first_not_of("abcdefghijklmnopqrstuvwxyz"));
    return language.empty() ? "en" : std::string(language);
  }
  return "en";
}

std::string Platform::ClipboardText() {
  if (!HasWindow()) return World::State<PlatformState>().clipboard;
  const SdlPtr<char> text(SDL_GetClipboardText());
  return text ? text.get() : "";
}

void Platform::SetClipboardText(std::string_view text) {
  std::string& kept = World::State<PlatformState>().clipboard;
  // The copy ends in a null, which SDL needs and a string_view does not promise.
  kept = text;
  if (HasWindow()) SDL_SetClipboardText(kept.c_str());
}

bool Platform::OpenUrl(const std::string& url) {
  if (!IsOpenable(url)) return false;
  // Works on a copy, so an opener may replace itself while it runs.
  if (const auto opener = World::State<PlatformState>().url_opener) return opener(url);
  if (HasWindow()) return HandToDesktop(url);
  WriteLog(LogLevel::Info, fmt::format("with no window, not opening a {} address", SchemeOf(url)));
  return false;
}

void Platform::SetUrlOpener(std::function<bool(const std::string& url)> opener) {
  World::State<PlatformState>().url_opener = std::move(opener);
}

bool Platform::HasWindow() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool Platform::IsFullScreen() { return World::State<PlatformState>().full_screen; }

void Platform::SetFullScreen(bool full_screen) {
  World::State<PlatformState>().full_screen = full_screen;
}

}  // namespace engine
