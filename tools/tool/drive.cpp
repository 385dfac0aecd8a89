/*
 * Plays the whole game by a script in this process. The options are checked and the script is read
 * before the game is made, so a bad option ends the command before anything starts. The driver
 * then runs the script against the living game.
 */
#include "app/driver.h"
#include "app/game.h"
#include "commands.h"
#include "engine/base/error.h"
#include "engine/io/file.h"

namespace {

class DriveCommand : public Command {
 public:
  std::vector<Option> Options() override {
    return {
        {"script", &m_Script,
         "One command a line: wait, await, gone, tap, drag, type, key, focus, fullscreen, solve, "
         "png, quit",
         true},
        {"--data", &m_Options.data, "Folder for the progress and the downloads", true},
        {"--settings", &m_Options.settings, "Server addresses, keys and links, as JSON"},
        {"--lang", &m_Options.language, "en or ja"},
        {"--size", &m_Size, "The screen's shape as a window's WxH; the wide screen unless given"}};
  }

  int Run() override {
    if (m_Options.language != "en" && m_Options.language != "ja") {
      throw UsageError("--lang is en or ja");
    }
    // Without --size the window fields keep the defaults of GameOptions. With 960x640 the width
    // becomes 960 and the height 640.
    if (!m_Size.empty()) {
      const auto size = ReadWindowSize(m_Size);
      if (!size) throw UsageError("--size is a width and height in pixels, as in 960x640");
      std::tie(m_Options.window_width, m_Options.window_height) = *size;
    }
    const std::string script = ReadFile(m_Script);

    Game game(m_Options);
    Driver::Wait();  // the first scene loads
    Driver::RunScript(script, m_Script.string());
    game.GetWorld().Quit();
    // Errors that the game catches never reach this function as exceptions. Their count is what
    // turns such a run into a failure, even when the script itself ran to its end.
    if (game.GetWorld().ErrorCount() > 0) throw DriveError("the game caught an error");
    return EXIT_SUCCESS;
  }

 private:
  std::filesystem::path m_Script;
  std::string m_Size;
  GameOptions m_Options;
};

}  // namespace

std::unique_ptr<Command> MakeDriveCommand() { return std::make_unique<DriveCommand>(); }
