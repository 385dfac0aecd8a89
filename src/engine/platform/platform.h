// What the desktop offers besides a window.
#pragma once

#include <functional>
#include <string>
#include <string_view>

inline namespace engine {

class Platform {
 public:
  // The user's language in lower case, such as "ja"; "en" when the environment names none.
  static std::string SystemLanguage();

  // The desktop's clipboard while a window is open; otherwise one that the world keeps.
  static std::string ClipboardText();
  static void SetClipboardText(std::string_view text);

  // Hands an http, https or mailto address to the desktop's own program for it; no shell sees it.
  // False for any other address, and when it could not be handed over. A world with no window
  // opens nothing, and only logs the address.
  static bool OpenUrl(const std::string& url);
  // For this world, sends the acceptable addresses to `opener` instead.
  static void SetUrlOpener(std::function<bool(const std::string& url)> opener);

  static bool HasWindow();

  // What the window is asked to be. It follows at its next frame; a world with no window only
  // remembers.
  static bool IsFullScreen();
  static void SetFullScreen(bool full_screen);
};

}  // namespace engine
