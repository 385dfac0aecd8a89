// A question of the main game that is a user stage. The question only names the stage. The scene's
// host (templates/craft/host.json) downloads it and plays it in a field of its own, in place of the
// main game's walls and drawing, and then hands the clear to the main game.
#pragma once

#include <map>

#include "engine/scene/template.h"
#include "userstage/runtime/physics_personal_manager.h"

namespace jp::co::vesko::physics::craft {

// Its object is inactive while it is closed.
class CraftZindoDialog : public Component {
 public:
  static void Describe(Fields<CraftZindoDialog>& fields);

  void Open();
  void Close();

 private:
  void OnCloseFinished() { Object().SetActive(false); }
};

class CraftZindo : public Component {
 public:
  // "contents" (the play field), "errorDialog"; the messages "OnRetry" and "OnExit"
  static void Describe(Fields<CraftZindo>& fields);

  // Ends in play or in the error dialog.
  void Load(int craft_id);
  bool IsLoading() const { return m_IsConnecting; }
  // The question is over, whatever was under way.
  void Leave();

 private:
  Routine LoadZindo();
  Routine Register();
  Routine Download();
  void Dispose();
  void SetConnecting(bool is_connecting);
  void ShowError();
  void HandClearOver();
  void OnRetry();
  void OnExit();

  Asset<Template> contents;
  Ref<CraftZindoDialog> errorDialog;

  std::map<int, PhysicsPersonalManager::Document> craftDataCahce;  // by stage id
  int currentID = 0;
  Ref<SceneObject> instance;
  Ref<SceneObject> legacyDraw;  // the main game's drawing, while it is switched off
  RoutineHandle m_Loading;
  bool m_IsConnecting = false;
};

// On the root of a question that hosts a stage.
class CraftZindoQuestion : public Component {
 public:
  // "craftID"
  static void Describe(Fields<CraftZindoQuestion>& fields);

 private:
  void Start() override;
  void OnDestroy() override;

  int craftID = 0;
  Ref<CraftZindo> craftzindo;
};

}  // namespace jp::co::vesko::physics::craft
