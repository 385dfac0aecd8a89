/*
 * Builds a world on a data folder, feeds it the shipped master data and offers shortcuts to clear
 * questions and to describe the result as text. Launch replaces the world but keeps m_Master, so
 * page edits outlast a restart. Progress comes back only through the two loads that LaunchAndLoad
 * adds.
 */
#include "progress_fixture.h"

#include <fmt/ranges.h>

#include "app/install.h"
#include "bridges/utility_plugin.h"
#include "desktop/desktop_plugins.h"
#include "engine/components.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/settings_store.h"
#include "framework/components.h"
#include "framework/settings.h"
#include "progress/components.h"
#include "progress/master_data.h"
#include "progress/save_data.h"

namespace {

// Objects are merged key by key and other values, arrays included, are replaced whole, so a test
// can change one field of "stage" and keep its siblings.
void Merge(Json& target, const Json& changes) {
  for (const auto& [key, value] : changes.AsObject()) {
    if (value.IsObject() && target[key].IsObject()) {
      Merge(*target.Find(key), value);
    } else {
      target.Set(key, value);
    }
  }
}

}  // namespace

ProgressTest::ProgressTest() : m_Master(ComposeMasterData(ContentFolder())) {
  RegisterEngineComponents(m_Registry);
  RegisterFrameworkComponents(m_Registry);
  RegisterProgressComponents(m_Registry);
  LaunchAndLoad(m_Data);
}

ProgressTest::~ProgressTest() { EXPECT_EQ(m_World->ErrorCount(), 0); }

void ProgressTest::Launch(const TempFolder& data) {
  if (m_World) {
    // emplace below destroys the old world and its error count with it, so the count is checked
    // first.
    EXPECT_EQ(m_World->ErrorCount(), 0);
  }
  const auto clock = [] { return 1700000000 + Time::Now(); };
  m_World.emplace(m_Registry, WorldOptions{.assets = ContentFolder(), .clock = clock});
  DataFolders::SetRoot(data.Path());
  Settings::Current().takeover_key = "key";
  InstallDesktopPlugins(data.Path());
  UtilityPlugin::Initialize();
  Spawn(R"({"template": "templates/ui/sound_manager_server.json"})");
  UseMasterData();
}

void ProgressTest::LaunchAndLoad(const TempFolder& data) {
  Launch(data);
  GameData::LoadUserData();
  GameData::Load();
}

void ProgressTest::ChangePage(int stage_uid, std::string_view changes) {
  // Stage UIDs start at 1 and list entries at 0: page 3 is entry 2, the one Slots(2) shows.
  Merge(m_Master.Find("stageList")->AsArray()[stage_uid - 1], Json::Parse(changes));
  UseMasterData();
}

void ProgressTest::UseMasterData() {
  StageCompositionManager::Instance()->compositionData =
      StageComposition::Parse(m_Master, "master");
}

void ProgressTest::Clear(int flag_index, int slot, int strokes) {
  // Questions are numbered through the pages, 20 to a page: page index 4, slot 3 is question 83.
  GameData::SaveClearCntNotFlush(flag_index * GameData::MENU_ITEM_MAX + slot, strokes);
  GameData::FlagOn(flag_index, slot, flag_index, true, true);
  GameData::Save();
}

void ProgressTest::ClearFirst(int flag_index, int count) {
  for (int slot = 0; slot < count; ++slot) Clear(flag_index, slot);
}

std::string ProgressTest::Slots(int flag_index) {
  std::string slots;
  for (int slot = 0; slot < GameData::MENU_ITEM_MAX; ++slot) {
    const bool open = GameData::CheckFlag(flag_index, slot, false);
    slots += GameData::CheckFlag(flag_index, slot, true) ? 'x' : open ? 'o' : '.';
  }
  return slots;
}

std::string ProgressTest::Everything() {
  // Without the commit, settings still waiting to be written would be missing from the file read
  // below. A file that does not exist counts as empty.
  SettingsStore::Commit();
  return fmt::format("{}\n{}\n{}\n{}", SaveData::ToJson(false), GameData::State().ForceLockPage,
                     TryReadFile(SettingsStore::FilePath()).value_or(""),
                     TryReadFile(GameData::GetSavePath() / GameData::SAVE_DATA).value_or(""));
}
