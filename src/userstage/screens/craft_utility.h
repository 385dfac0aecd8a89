// The ways into and out of the user-stage mode, and between its scenes.
//
//   stage select -> the entry scene -> MENU_SCENE <-> PHYSICS_SCENE, and from the menu back
#pragma once

#include "engine/scene/component.h"
#include "userstage/service/craft_data_info.h"

namespace jp::co::vesko::physics::craft {
namespace CraftUtility {

inline constexpr char MENU_SCENE[] = "01_CraftMainMenu";
inline constexpr char PHYSICS_SCENE[] = "03_CraftPhysics";
// Not a scene of its own here: the object that is laid over the current scene.
inline constexpr char STARTUP_SCENE[] = "04_CraftStartup";

// Holds the mode's sprite sheets until the managers are removed.
void InitializeSprites();
void RemoveCraftManagers();
// Behind a fade.
void ReturnToMainGame();

// Gets the stage's document and selects the stage for `play`. If the service refuses to hand it
// out or it is unreadable, the details are fetched again, `refused` runs and a dialog says so.
void FetchForPlay(const CraftInfo& stage, Action<> play, Action<> refused = {});

// Over any scene: logs in and shows the detail of one stage. Its play button runs
// `play_before_process` first, and leaves for the play scene as the mode's lists do. If the login
// fails, or the detail is closed, everything goes again.
void StartupCraft(int craft_id, Action<> play_before_process = {});
void RemoveStartupCraft();

}  // namespace CraftUtility

// The object that StartupCraft lays over the scene.
class StartupManager : public Component {
 public:
  struct Request {
    int CratID = 0;
    Action<> PlayBeforeProcess;
  };

 private:
  void Start() override;
  void OnLogin(bool success);
  Routine RemoveOnceClosed();
};

// The entry scene: logs in and fetches the tags, or goes back to the main game.
class InitializeManager : public Component {
  void Start() override;
  void OnLogin(bool success);
};

}  // namespace jp::co::vesko::physics::craft
