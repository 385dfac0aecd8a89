/*
 * Starts the windowed game from the command line. The options are given their defaults first and
 * the parser overwrites them; then the sound, the game and the window are made in that order, and
 * the window runs until it returns. Exceptions that leave Run end as one line on stderr and a
 * failing exit code.
 */
#include <fmt/format.h>
#include <malloc.h>

#include <CLI/CLI.hpp>
#include <random>

#include "app/game.h"
#include "engine/audio/audio.h"
#include "engine/platform/platform.h"
#include "engine/platform/window.h"

namespace {

void SetWindowSize(WindowOptions& window, const std::string& text) {
  const auto size = ReadWindowSize(text);
  if (!size) {
    throw CLI::ValidationError("--size", "give the width and height in pixels, as in 1280x720");
  }
  std::tie(window.width, window.height) = *size;
}

// Left to itself, the allocator would keep the scratch memory of every thread that has rendered a
// piece of music: over 100 MB.
void ReturnLargeBlocksToTheSystem() {
  // 6 << 20 is 6 MiB. Setting the threshold also stops glibc from raising it by itself as large
  // blocks are freed.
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
  // Returns from Run on --help or a bad option, before anything is created.
  CLI11_PARSE(parser, argc, argv);
  // Asked for only when needed, because it throws when there is no home folder.
  if (options.data.empty()) options.data = Game::DefaultDataFolder();

  ReturnLargeBlocksToTheSystem();
  // Declared before the game, and so destroyed after it.
  const AudioDevice sound;
  options.window_width = window.width;
  options.window_height = window.height;
  const Game game(options);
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
