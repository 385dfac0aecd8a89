// One whole game, put together: its settings, data folders, servers, plugins and world. The window,
// `zindo-tool drive` and the tests all run this; without a window, driver.h steps it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/world.h"

class LocalServices;

struct GameOptions {
  std::filesystem::path data;      // everything that is saved or downloaded; made when missing
  std::filesystem::path settings;  // optional. Unless it names servers, the game runs its own
  std::string language = "en";
  std::uint64_t seed = 1;
  std::function<double()> clock;  // as in WorldOptions
  // The window's size in pixels, which gives the screen its shape; zero: the game's wide screen.
  int window_width = 0;
  int window_height = 0;
};

// "1280x720" as a window's width and height in pixels; nothing when malformed or out of range.
std::optional<std::pair<int, int>> ReadWindowSize(const std::string& text);

class Game {
 public:
  static constexpr char INIT_SCENE[] = "00_Zindo_Initialize";

  // $XDG_DATA_HOME/zindo
  static std::filesystem::path DefaultDataFolder();

  // The init scene loads in the first frame. Throws when the settings or the data folder are
  // unusable.
  explicit Game(const GameOptions& options);
  // Saves nothing, as when the process is killed: World::Quit is the orderly end.
  ~Game();

  World& GetWorld() { return *m_World; }

 private:
  void ConnectToServers(const GameOptions& options);

  std::unique_ptr<LocalServices> m_Services;  // outlives the world, which may have requests out
  std::unique_ptr<World> m_World;
};
