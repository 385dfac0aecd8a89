/*
 * Turns two JSON catalogues, of parts and of audio pieces, into structs and finds their entries by
 * uuid. The Describe methods tie data fields to members, both From methods go through ReadMaster,
 * and both Find methods through FindByUuid. A found entry is a pointer into the master's own
 * vectors, so it must not be used after that master is gone or changed.
 */
#include "userstage/runtime/craft_parts_master.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/scene/fields.h"

namespace jp::co::vesko::zindocraft {
namespace {

template <class Master>
std::optional<Master> ReadMaster(const GameAsset& asset) {
  const Asset<Json> data = asset.Get<Json>();
  if (!data) return std::nullopt;
  try {
    // A catalogue that cannot be read costs a warning: the exception ends here, and the caller
    // sees the same nullopt as for an asset without JSON.
    return ReadData<Master>(*data, asset.AssetInformation.assetPath);
  } catch (const DataError& error) {
    WriteLog(LogLevel::Warning, error.what());
    return std::nullopt;
  }
}

template <class Entry>
const Entry* FindByUuid(const std::vector<Entry>& entries, std::string_view uuid) {
  // Searches from the front, so of two entries with the same uuid the first wins.
  const auto found = std::ranges::find(entries, uuid, &Entry::uuid);
  return found == entries.end() ? nullptr : &*found;
}

}  // namespace

// The strings name the fields in the data: a member can be renamed without touching the catalogue,
// but a string cannot.
void CraftPartsInformation::Describe(Fields<CraftPartsInformation>& fields) {
  fields("uuid", &CraftPartsInformation::uuid);
  fields("partsName", &CraftPartsInformation::partsName);
  fields("thumbnail", &CraftPartsInformation::thumbnail);
  fields("parts", &CraftPartsInformation::parts);
  fields("color", &CraftPartsInformation::color);
  fields("centerPoint", &CraftPartsInformation::centerPoint);
  fields("position", &CraftPartsInformation::position);
  fields("rotation", &CraftPartsInformation::rotation);
  fields("scale", &CraftPartsInformation::scale);
  fields("mass", &CraftPartsInformation::mass);
  fields("gravityScale", &CraftPartsInformation::gravityScale);
  fields("isKinematic", &CraftPartsInformation::isKinematic);
  fields("bounsiness", &CraftPartsInformation::bounsiness);
  fields("friction", &CraftPartsInformation::friction);
  // These two make the type recursive: a dependency holds a whole part again, and a child is one.
  fields("dependencies", &CraftPartsInformation::dependencies);
  fields("children", &CraftPartsInformation::children);
}

void DependencyInformation::Describe(Fields<DependencyInformation>& fields) {
  fields("position", &DependencyInformation::position);
  fields("rotation", &DependencyInformation::rotation);
  fields("scale", &DependencyInformation::scale);
  fields("parts", &DependencyInformation::parts);
}

void CraftPartsCategory::Describe(Fields<CraftPartsCategory>& fields) {
  fields("displayName", &CraftPartsCategory::displayName);
  fields("partsInformations", &CraftPartsCategory::partsInformations);
}

void CraftPartsMaster::Describe(Fields<CraftPartsMaster>& fields) {
  fields("categories", &CraftPartsMaster::categories);
}

std::optional<CraftPartsMaster> CraftPartsMaster::From(const GameAsset& asset) {
  return ReadMaster<CraftPartsMaster>(asset);
}

const CraftPartsInformation* CraftPartsMaster::Find(std::string_view uuid) const {
  for (const CraftPartsCategory& category : categories) {
    // A category without the uuid, or an empty one, gives null and the search moves on. With the
    // uuid in both the second and third category, the second's entry is returned.
    if (const auto* entry = FindByUuid(category.partsInformations, uuid)) return entry;
  }
  return nullptr;
}

void CraftAudioInformation::Describe(Fields<CraftAudioInformation>& fields) {
  fields("uuid", &CraftAudioInformation::uuid);
  fields("label", &CraftAudioInformation::label);
  fields("assetInformation", &CraftAudioInformation::assetInformation);
}

void CraftAudioMaster::Describe(Fields<CraftAudioMaster>& fields) {
  fields("list", &CraftAudioMaster::list);
}

std::optional<CraftAudioMaster> CraftAudioMaster::From(const GameAsset& asset) {
  return ReadMaster<CraftAudioMaster>(asset);
}

// Null for an unknown uuid; CraftBGMManager::Play then ends without starting anything.
const CraftAudioInformation* CraftAudioMaster::Find(std::string_view uuid) const {
  return FindByUuid(list, uuid);
}

}  // namespace jp::co::vesko::zindocraft
