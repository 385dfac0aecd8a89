// Plays a user stage's music on the main game's music source. A retry does not restart it, and
// nothing here stops it when the stage is left.
#pragma once

#include "framework/held_asset.h"
#include "userstage/runtime/craft_parts_master.h"
#include "userstage/runtime/field_singleton.h"

class CraftBGMManager : public jp::co::vesko::physics::craft::FieldSingleton<CraftBGMManager> {
 public:
  // "master" (the audio master's record), "defaultBgm" (a uuid in it), "isMute" (the main game's
  // music goes on)
  static void Describe(Fields<CraftBGMManager>& fields);

  // Takes a document's "bgm_info"; null is the default piece. A piece that is unknown, or does not
  // load, is no error. Throws DataError.
  static void ParseFromJSON(const Json& json);

 private:
  Routine Play(std::string uuid);

  AssetRecord masterDataInformation;
  std::string defaultBgm;
  bool isMute = false;

  std::string currentBGMUuid;  // of the piece that plays, if one does
  std::optional<HeldAsset> m_Piece;
  RoutineHandle m_Loading;
};
