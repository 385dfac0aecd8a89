// The way into a user stage. A scene places templates/craft/play_field.json, and needs a main
// camera and an event system beside it:
//
//   while (PartsManager::IsMasterLoading()) co_await NextFrame();
//   PhysicsPersonalManager::SetProcessCleared({this, &Scene::OnCleared});
//   PhysicsPersonalManager::SetMissingPartProcess({this, &Scene::OnUnplayable});
//   PhysicsPersonalManager::StartPhysicsMode(document, {this, &Scene::OnPlaced});
//
// Every start and every restart ends either in its callback or in one of the "missing" hooks.
// Without a play field these calls do nothing.
#pragma once

#include <memory>

#include "userstage/runtime/field_singleton.h"
#include "userstage/runtime/parts_storage_manager.h"

namespace jp::co::vesko::physics::craft {

// Strokes, goals, hit actions and falls count only in PHYSICS. The mode outlives scenes.
class CraftStateManager {
 public:
  // Play moves only between TITLE, CRAFT, PHYSICS and LOAD_PHYSICS; the others are the authoring
  // side's.
  enum class PLAY_MODE {
    TITLE = 0,
    MENU = 1,
    CRAFT = 2,
    PHYSICS = 3,
    ZOOM = 4,
    HISTORY = 5,
    CHANGE = 6,
    TEMP_PHYSICS = 7,
    LOAD_CRAFT = 8,
    LOAD_PHYSICS = 9
  };

  static PLAY_MODE PlayMode();
  static void SetPlayMode(PLAY_MODE mode);
  static bool IsPhysics() { return PlayMode() == PLAY_MODE::PHYSICS; }
};

class PhysicsPersonalManager : public FieldSingleton<PhysicsPersonalManager> {
 public:
  using Document = std::shared_ptr<const PartsStorageManager>;

  // The one being played.
  static Document EditData();

  // A null document starts nothing.
  static void StartPhysicsMode(Document data, Action<> load_end_callback = {});
  // Removes the strokes and places the parts anew.
  static void ResetPhysics(Action<> load_end_callback = {});

  // The document names a part that the catalogue lacks, or is malformed.
  static void SetMissingInformationProcess(Action<> action);
  // The catalogue or a part's template did not load.
  static void SetMissingAssetProcess(Action<> action);
  // Both of those.
  static void SetMissingPartProcess(const Action<>& action);
  // At the clear, and when its picture has been shown.
  static void SetProcessCleared(Action<> action);
  static void SetProcessAfterCleared(Action<> action);

  static void StartMissingInformationProcess();
  static void StartMissingAssetProcess();
  static void RunProcessCleared();
  static void RunProcessAfterCleared();

 private:
  using Process = Action<> PhysicsPersonalManager::*;

  static void Store(Process process, Action<> action);
  static void Run(Process process);

  Document m_EditData;
  Action<> m_MissingInformationProcess;
  Action<> m_MissingAssetProcess;
  Action<> m_ProcessCleared;
  Action<> m_ProcessAfterCleared;
};

}  // namespace jp::co::vesko::physics::craft
