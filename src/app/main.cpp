#include <fmt/format.h>
#include <malloc.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

#include "app/game.h"
#include "engine/audio/audio.h"
#include "engine/graphics/camera.h"
#include "engine/platform/platform.h"
#include "engine/platform/window.h"

namespace {

constexpr int MAX_WINDOW_SIDE = 16384;
constexpr float SQUAREST_SCREEN = 4 / 3.0f;
constexpr float WIDEST_SCREEN = 21 / 9.0f;

void SetWindowSize(WindowOptions& window, const std::string& text) {
  std::istringstream parts(text);
  char separator = 0;
  parts >> window.width >> separator >> window.height;
  const bool well_formed = parts && parts.eof() && separator == 'x';
  const auto [shorter, longer] = std::minmax(window.width, window.height);
  if (!well_formed || shorter < 1 || longer > MAX_WINDOW_SIDE) {
    throw CLI::ValidationError("--size", "give the width and height in pixels, as in 1280x720");
  }
}

// Left to itself, the allocator would keep the scratch memory of every thread that has rendered a
// piece of music: over 100 MB.
void ReturnLargeBlocksToTheSystem() {
  mallopt(M_MMAP_THRESHOLD, 6 << 20);
  mallopt(M_TRIM_THRESHOLD, 6 << 20);
}

int Run(int argc, char** argv) {
  GameOptions options{.language = Platform::SystemLanguage(), .seed = std::random_device()()};
  WindowOptions window{.title = "Zindo", .icon = "art/ui/zindo64_64.svg"};

  CLI::App parser("Zindo: draw a line, and let physics do the rest", "zindo");
  parser.add_option("--data", options.data, "Folder for the progress and the downloads")
      ->type_name("DIR");
  parser.add_option("--settings", options.settings, "Server addresses, keys and links, as JSON")
      ->type_name("FILE");
  parser.add_option("--lang", options.language, "Language; the desktop's unless given")
      ->check(CLI::IsMember({"en", "ja"}));
  parser
      .add_option_function<std::string>(
          "--size", [&](const std::string& text) { SetWindowSize(window, text); }, "Window size")
      ->type_name("WxH");
  CLI11_PARSE(parser, argc, argv);
  if (options.data.empty()) options.data = Game::DefaultDataFolder();

  ReturnLargeBlocksToTheSystem();
  const AudioDevice sound;
  const Game game(options);
  // A window of other proportions than the game's wide screen gets a screen of its own shape, as a
  // phone of that shape would: the screens' layouts and the field's cameras adapt to it. Beyond the
  // shapes of phones, it is letterboxed.
  if (window.width > 0) {
    const float height = Screen::Size().y;
    const float proportion = std::clamp(static_cast<float>(window.width) / window.height,
                                        SQUAREST_SCREEN, WIDEST_SCREEN);
    Screen::SetSize({std::round(height * proportion), height});
  }
  Window(window).Run();
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    fmt::print(stderr, "zindo: {}\n", error.what());
    return EXIT_FAILURE;
  }
}
