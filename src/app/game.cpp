/*
 * Builds a running game in a fixed order. The world comes first, in the initializer list; the body
 * then sets the data root, the language, the screen's shape, the servers and the plugins, and asks
 * for the first scene last. The data root has to come early, because the local services and the
 * plugins take their folders from it. Servers of the game's own start only when the settings name
 * none.
 */
#include "app/game.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "app/install.h"
#include "app/installed_services.h"
#include "app/registry.h"
#include "desktop/desktop_plugins.h"
#include "engine/graphics/camera.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/settings_store.h"
#include "engine/scene/component.h"
#include "framework/key_shortcuts.h"
#include "framework/settings.h"
#include "framework/system_language_manager.h"
#include "services/local_services.h"
#include "userstage/service/craft_data_manager.h"

namespace {

// Closing the game is a pause and then a quit, and either may be the last chance to save.
class StoreCommitter : public Component {
  // The first scene loads after this object is made, so without this the load would take the
  // object away.
  void OnCreate() override { Object().KeepAcrossScenes(); }
  void OnApplicationPause(bool paused) override {
    if (paused) SettingsStore::Commit();
  }
  void OnApplicationQuit() override { SettingsStore::Commit(); }
};

constexpr float SQUAREST_SCREEN = 4 / 3.0f;
constexpr float WIDEST_SCREEN = 21 / 9.0f;

// A window of another shape than the wide screen's gets a screen of its own shape, as a phone of
// that shape would: the screens' layouts and the field's cameras adapt to it. Beyond the shapes of
// phones, it is letterboxed.
void ShapeScreenLike(int width, int height) {
  if (width <= 0 || height <= 0) return;
  // 1920 by 1080 gives 1.78 and stays; 3000 by 1000 gives 3 and is held to 2.33.
  const float proportion =
      std::clamp(static_cast<float>(width) / height, SQUAREST_SCREEN, WIDEST_SCREEN);
  // Only the width follows the window. At a screen height of 640, a 4:3 window would give a width
  // of 853.
  const float screen_height = Screen::Size().y;
  Screen::SetSize({std::round(screen_height * proportion), screen_height});
}

}  // namespace

std::filesystem::path Game::DefaultDataFolder() {
  const auto variable = [](const char* name) {
    const char* value = std::getenv(name);
    // An unset variable becomes an empty path, so unset and empty are treated alike below.
    return std::filesystem::path(value ? value : "");
  };
  // A relative XDG_DATA_HOME is passed over, and HOME is tried next.
  if (const auto base = variable("XDG_DATA_HOME"); base.is_absolute()) return base / "zindo";
  if (const auto home = variable("HOME"); !home.empty()) return home / ".local/share/zindo";
  throw std::runtime_error("there is no home folder to keep the game's data in; give --data");
}

std::optional<std::pair<int, int>> ReadWindowSize(const std::string& text) {
  constexpr int MAX_WINDOW_SIDE = 16384;
  std::istringstream parts(text);
  int width = 0;
  int height = 0;
  char separator = 0;
  parts >> width >> separator >> height;
  // The text must end right after the height: "1280x720p" leaves a "p" unread, so eof() is false.
  const bool well_formed = parts && parts.eof() && separator == 'x';
  const auto [shorter, longer] = std::minmax(width, height);
  if (!well_formed || shorter < 1 || longer > MAX_WINDOW_SIDE) return std::nullopt;
  return std::pair(width, height);
}

Game::Game(const GameOptions& options)
    : m_World(std::make_unique<World>(
          GameRegistry(),
          WorldOptions{.assets = ContentFolder(), .seed = options.seed, .clock = options.clock})) {
  std::filesystem::create_directories(options.data);
  DataFolders::SetRoot(std::filesystem::absolute(options.data));
  RemoveLeftoverWrites(DataFolders::Root());
  SystemLanguageManager::SetDeviceLocale(options.language);
  ShapeScreenLike(options.window_width, options.window_height);
  ConnectToServers(options);
  InstallDesktopPlugins(DataFolders::Root());
  jp::co::vesko::physics::craft::CraftMigrationManager::Install();
  const Ref<SceneObject> application = SceneObject::Create("Application");
  application->AddComponent<StoreCommitter>();
  application->AddComponent<KeyShortcuts>();
  m_World->LoadScene(INIT_SCENE);
}

// Defined here because the header only declares LocalServices, and its unique_ptr needs the whole
// type to delete it.
Game::~Game() = default;

void Game::ConnectToServers(const GameOptions& options) {
  Settings& settings = Settings::Current();
  // `settings` is a reference, so this assignment replaces the current settings for the whole
  // process.
  if (!options.settings.empty()) settings = Settings::Load(options.settings);
  if (settings.NamesServers()) return;

  m_Services = std::make_unique<LocalServices>(InstalledServices(DataFolders::Root() / "services"));
  settings.Apply(m_Services->ClientSettings(), "local services");
}
