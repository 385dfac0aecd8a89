// The catalogues that a document refers to by uuid: content/master/craft_parts.json and
// craft_audio.json.
#pragma once

#include <optional>

#include "resources/game_asset.h"

namespace jp::co::vesko::zindocraft {

struct CraftPartsInformation {
  static void Describe(Fields<CraftPartsInformation>& fields);

  std::string uuid;
  std::string partsName;
  AssetRecord parts;  // the template
  // What the part is made of: it shows wherever the rules leave a part white.
  Color color;
};

struct CraftPartsCategory {
  static void Describe(Fields<CraftPartsCategory>& fields);

  std::string displayName;
  std::vector<CraftPartsInformation> partsInformations;
};

struct CraftPartsMaster {
  static void Describe(Fields<CraftPartsMaster>& fields);
  // Nothing unless the handle has loaded one.
  static std::optional<CraftPartsMaster> From(const GameAsset& asset);

  // The first with that uuid, or null.
  const CraftPartsInformation* Find(std::string_view uuid) const;

  std::vector<CraftPartsCategory> categories;
};

struct CraftAudioInformation {
  static void Describe(Fields<CraftAudioInformation>& fields);

  std::string uuid;
  std::string label;
  AssetRecord assetInformation;  // the clip
};

struct CraftAudioMaster {
  static void Describe(Fields<CraftAudioMaster>& fields);
  static std::optional<CraftAudioMaster> From(const GameAsset& asset);

  const CraftAudioInformation* Find(std::string_view uuid) const;

  std::vector<CraftAudioInformation> list;
};

}  // namespace jp::co::vesko::zindocraft
