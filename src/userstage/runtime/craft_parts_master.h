// The catalogues that a document refers to by uuid: content/master/craft_parts.json and
// craft_audio.json.
#pragma once

#include <optional>

#include "resources/game_asset.h"

namespace jp::co::vesko::zindocraft {

struct DependencyInformation;

// Play reads only the uuid, the template and the colour. The rest is what authoring starts a part
// with.
struct CraftPartsInformation {
  static void Describe(Fields<CraftPartsInformation>& fields);

  std::string uuid;
  std::string partsName;
  AssetRecord thumbnail;  // for a palette
  AssetRecord parts;      // the template
  // What the part is made of: it shows wherever the rules leave a part white.
  Color color;
  Vec3 centerPoint;  // of a hinge
  Vec3 position;
  Vec3 rotation;
  Vec3 scale{1, 1, 1};
  float mass = 1;
  float gravityScale = 1;
  bool isKinematic = false;
  float bounsiness = 0;
  float friction = 0.4f;
  std::vector<DependencyInformation> dependencies;  // placed together with this one
  std::vector<CraftPartsInformation> children;      // not found by uuid
};

// A part that comes with another, placed relative to it.
struct DependencyInformation {
  static void Describe(Fields<DependencyInformation>& fields);

  Vec3 position;
  Vec3 rotation;
  Vec3 scale{1, 1, 1};
  CraftPartsInformation parts;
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

  // The first with that uuid, in the order of the categories and their entries, or null. The
  // children and dependencies of an entry are not looked into.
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
