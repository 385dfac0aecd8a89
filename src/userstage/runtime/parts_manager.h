// Builds a document's parts under its own object.
//
// A build loads the templates that are still missing, applies the goal, the floors and the music,
// and places every part at rest. A frame later the caller is told, then the parts get their
// bodies, hinges and cords, and play begins; two frames after that the goal is checked for the
// first time.
#pragma once

#include <map>

#include "framework/held_asset.h"
#include "userstage/runtime/craft_parts_master.h"
#include "userstage/runtime/field_singleton.h"
#include "userstage/runtime/parts_storage_manager.h"

namespace jp::co::vesko::physics::craft {

class PhysicsParts;

class PartsManager : public FieldSingleton<PartsManager> {
 public:
  // Members included. A heap of more would bring the simulation to a halt.
  static constexpr int MAX_PARTS = 300;

  // "startAsleep": nothing moves until the first stroke is finished
  static void Describe(Fields<PartsManager>& fields);

  // Until the catalogue has loaded or failed to. Wait for this before starting a stage.
  static bool IsMasterLoading();
  // Null while it loads, and when it has failed.
  static const zindocraft::CraftPartsMaster* PartsMasterData();

  // Builds the play entry's document, in place of what is there or under way.
  static void LoadPhysicsPartsList(Action<> load_end_callback);
  // Since the parts were let go; nothing during a build and after one that failed.
  static std::optional<int> FramesInPlay();
  // Wakes parts that started asleep.
  static void SetRigidBodyParam();

 private:
  void Start() override;

  Routine LoadPartsMasterData();
  Routine Build(std::shared_ptr<const PartsStorageManager> document);
  Routine LoadAsset(std::string uuid);
  // A part that the catalogue or the files lack.
  void Miss(const std::string& warning, void (*run_hook)());
  // A stage that breaks the game's limits, or that may have been placed in part.
  void Fail(const std::string& warning, void (*run_hook)());
  void RemoveParts();
  void SetUpConditions(const PartsStorageManager& document);  // goal, floor and music
  void Place(const PartsStorageManager& document);
  Ref<PhysicsParts> AddPhysicsParts(const DeployParts& record, SceneObject& parent,
                                    bool has_own_body);
  void ApplyTag(PhysicsParts& part, const DeployParts& record) const;
  void LetGo();

  bool m_IsStartRigidBodySleep = false;

  bool m_IsMasterLoading = true;
  std::optional<zindocraft::CraftPartsMaster> m_PartsMasterData;
  std::map<std::string, HeldAsset> m_DeployedGameAssetList;  // templates, by uuid
  bool m_IsVersion1_8_0 = false;                             // that version's texts sit lower

  RoutineHandle m_Build;
  Action<> m_LoadEndCallback;
  bool m_IsLoadFail = false;
  bool m_IsAsleep = false;
  std::optional<int> m_FirstFrame;  // of play
};

}  // namespace jp::co::vesko::physics::craft
