/*
 * Leads into the mode, on to a stage, and out again. The entry scene and the startup object both
 * hold the sprites, log in and then fetch the tags; after that one opens the menu and the other a
 * detail dialog over the current scene. Both ways out go through RemoveCraftManagers. FetchForPlay
 * stands before the play scene and makes the selection that the scene reads.
 */
#include "userstage/screens/craft_utility.h"

#include "engine/scene/template.h"
#include "framework/held_asset.h"
#include "progress/icloud.h"
#include "progress/system_assets.h"
#include "userstage/screens/dialog_manager.h"
#include "userstage/screens/fade_manager.h"
#include "userstage/service/category_tag_manager.h"
#include "userstage/service/craft_data_manager.h"
#include "userstage/service/scene_straide_data.h"
#include "userstage/service/thumbnail_manager.h"

namespace jp::co::vesko::physics::craft {
namespace {

constexpr char MAIN_GAME_SCENE[] = "01_Zindo_Main";
constexpr char STARTUP_TEMPLATE[] = "templates/craft/startup.json";

// The sheets are members, so they are held from the first Instance() call until Release().
class CraftSprites : public LazyManager<CraftSprites> {
 public:
  static constexpr char NAME[] = "CraftSprites";

 private:
  HeldAsset m_System{SystemAssetsEnum::Sprite::Craft_System};
  HeldAsset m_StageSelect{SystemAssetsEnum::Sprite::Craft_StageSelect};
};

}  // namespace

void CraftUtility::InitializeSprites() { CraftSprites::Instance(); }

void CraftUtility::RemoveCraftManagers() {
  CraftConnectManager::Release();
  CraftDataManager::Release();
  ThumbnailManager::Release();
  FadeManager::Release();
  CraftSprites::Release();
}

void CraftUtility::ReturnToMainGame() {
  // The managers are released in the fade's callback and not before it, because FadeManager, which
  // runs the fade, is one of them.
  FadeManager::StartFadeOut([] {
    RemoveCraftManagers();
    World::Current().LoadScene(MAIN_GAME_SCENE);
  });
}

void CraftUtility::FetchForPlay(const CraftInfo& stage, Action<> play, Action<> refused) {
  stage->LoadCraftData([=](bool has_document, int code) {
    // The screen that asked has gone, or is on its way to another stage.
    if (!play || FadeManager::Instance()) return;
    if (has_document) {
      SceneStraideData::Current().SelectCraftDataInfo = stage;
      return play();
    }
    using namespace webapi::ZindoCraftWebApiErrorCode;
    // Other codes end here: the selection stays as it was and neither `play` nor `refused` runs.
    if (code != ERROR_BAD_REQUEST && code != ERROR_PARSE_RESPONSE) return;
    stage->LoadDetailData([=](bool success) {
      // Asked again, since the screen can go or a fade can begin during this second request as
      // well.
      if (!success || !play || FadeManager::Instance()) return;
      SceneStraideData::Current().SelectCraftDataInfo = stage;
      refused();
      SubDialogManager::StartDialogNoCraftData();
    });
  });
}

void CraftUtility::StartupCraft(int craft_id, Action<> play_before_process) {
  // While the object exists a further call is ignored, and its stage and action with it.
  if (FindByName(STARTUP_SCENE)) return;
  // StartupManager takes its stage and action from this state, so it is filled before the object
  // is made.
  World::State<StartupManager::Request>() = {craft_id, std::move(play_before_process)};
  // The name is what FindByName looks for, both above and in RemoveStartupCraft.
  Instantiate(Assets::Load<Template>(STARTUP_TEMPLATE))->SetName(STARTUP_SCENE);
}

void CraftUtility::RemoveStartupCraft() {
  RemoveCraftManagers();
  if (const auto startup = FindByName(STARTUP_SCENE)) startup->Destroy();
}

void StartupManager::Start() {
  CraftUtility::InitializeSprites();
  CraftConnectManager::Instance()->Login({this, &StartupManager::OnLogin});
}

void StartupManager::OnLogin(bool success) {
  if (!success) return CraftUtility::RemoveStartupCraft();
  CategoryTagManager::Initialize(
      {this, [this] {
         const StartupManager::Request& request = World::State<StartupManager::Request>();
         SceneStraideData::Current().SelectCraftDataInfo =
             CraftDataManager::GetCraftDataInfo(request.CratID, true);
         DialogManager::StartDialogCraftDataDetail(
             0, false, {this, [this] { StartRoutine(RemoveOnceClosed()); }}, [] {
               // Read when the callback runs, from the state that StartupCraft filled.
               const auto& before = World::State<StartupManager::Request>().PlayBeforeProcess;
               if (before) before();
             });
       }});
}

// Waits until no dialog is open before it removes the managers and the startup object, so they are
// not taken from under one still showing.
Routine StartupManager::RemoveOnceClosed() {
  while (DialogManager::IsOpenDialog()) co_await NextFrame();
  CraftUtility::RemoveStartupCraft();
}

void InitializeManager::Start() {
  CraftUtility::InitializeSprites();
  CraftConnectManager::Instance()->Login({this, &InitializeManager::OnLogin});
}

void InitializeManager::OnLogin(bool success) {
  if (!success) return CraftUtility::ReturnToMainGame();
  const auto open_menu = [] {
    SceneStraideData::Current().NextMenuPage = define::MENU_PAGE::RANKING;
    // Drops the list kept from before, so that the menu does not take up an earlier ranking.
    SceneStraideData::Current().PrevRankingList.reset();
    FadeManager::FadeToScene(CraftUtility::MENU_SCENE);
  };
  CategoryTagManager::Initialize({this, open_menu});
  // Started at once, without waiting for the tags.
  iCloudDataManager::iCloudDataUpload();
}

}  // namespace jp::co::vesko::physics::craft
