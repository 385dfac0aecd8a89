/*
 * Turns catalogue data into shared records and back. Load reads a file for Parse, which checks the
 * format and gives each entry to ReadCatalogueEntry. A plain entry becomes one record; an entry
 * with an "assetList" goes through AddPack, which lists the pack and its members side by side.
 * ToJson nests the members under their pack again. A data field that holds a record may also be
 * null or a bare path, and BuiltIn makes the record for such a path.
 */
#include "resources/asset_information.h"

#include <fmt/format.h>

#include "engine/base/error.h"
#include "engine/scene/fields.h"

namespace jp::co::trevosk::resman::res {
namespace {

constexpr int CATALOGUE_FORMAT = 1;

// Folders are tested before endings, so "templates/ui/logo.svg" is UI, and "art/system.json" is a
// Sprite, not a DataObject.
AssetType TypeOfBuiltIn(std::string_view file) {
  if (file.starts_with("questions/")) return AssetType::Question;
  if (file.starts_with("templates/")) return AssetType::UI;
  if (file.starts_with("sounds/")) return AssetType::Audio;
  if (file.starts_with("art/") || file.ends_with(".svg")) return AssetType::Sprite;
  return file.ends_with(".json") ? AssetType::DataObject : AssetType::Binary;
}

void ReadCatalogueEntry(const Json& entry, const std::string& place, AllAssetInformations& into) {
  const Json* members = entry.Find("assetList");
  if (!members) {
    into.assetInformations.push_back(
        std::make_shared<AssetInformation>(ReadData<AssetInformation>(entry, place)));
    return;
  }
  // Describe has no field for "assetList", so the pack's own fields are read from a copy without
  // it and the members on their own. The presence of the key makes the entry a pack, even if the
  // list is empty.
  Json own_fields = entry;
  own_fields.Erase("assetList");
  auto pack = ReadData<PackedAssetInformations>(own_fields, place);
  pack.assetList = ReadData<std::vector<AssetInformation>>(*members, place + ": assetList");
  into.AddPack(std::move(pack));
}

}  // namespace

// The numbers must equal the enumerators' values, because NameOf finds a name by comparing them.
EnumNames NamesOf(FileType) {
  return {{"AssetBundle", 0}, {"Asset", 1}, {"PackedAssetBundle", 2}, {"Binary", 3}};
}

EnumNames NamesOf(AssetLocation) {
  return {{"Local", 0}, {"Downloaded", 1}, {"StreamingAssets", 2}};
}

// Starts at 1: a record whose type was never set holds 0, which has no name, and NameOf writes it
// as "0".
EnumNames NamesOf(AssetType) {
  return {{"AllAssetInformations", 1},
          {"PackedAsset", 2},
          {"AssetBundleManifest", 3},
          {"AssetBundle", 4},
          {"DataObject", 5},
          {"Binary", 6},
          {"UI", 7},
          {"Question", 8},
          {"Audio", 9},
          {"Sprite", 10},
          {"StageComposition", 11},
          {"CraftPartsMaster", 12},
          {"CraftParts", 13},
          {"CraftAudioMaster", 14}};
}

// `parent` is not a data field; AddPack sets it.
void AssetInformation::Describe(Fields<AssetInformation>& fields) {
  fields("version", &AssetInformation::version);
  fields("fileType", &AssetInformation::fileType);
  fields("assetName", &AssetInformation::assetName);
  fields("assetPath", &AssetInformation::assetPath);
  fields("assetLocation", &AssetInformation::assetLocation);
  fields("assetType", &AssetInformation::assetType);
  fields("crc32", &AssetInformation::crc32);
  fields("assetFileSizeiOS", &AssetInformation::assetFileSizeiOS);
  fields("assetFileSizeAndroid", &AssetInformation::assetFileSizeAndroid);
  fields("asArrayAssets", &AssetInformation::asArrayAssets);
  fields("enabledLoadAsync", &AssetInformation::enabledLoadAsync);
}

AssetRecord AssetInformation::BuiltIn(const std::string& path) {
  // "questions/0007.json#scene" gives the file "questions/0007.json", the name "0007" and the type
  // Question, while assetPath keeps the "#scene". Without a '#', substr takes the whole path.
  const std::string file = path.substr(0, path.find('#'));
  const auto record = std::make_shared<AssetInformation>();
  record->fileType = FileType::Asset;
  record->assetName = std::filesystem::path(file).stem();
  record->assetPath = path;
  record->assetType = TypeOfBuiltIn(file);
  // Only a whole sheet is loaded as an array: "art/system.json" is one, but a path with a '#' part
  // or an .svg is not.
  record->asArrayAssets =
      record->assetType == AssetType::Sprite && file == path && file.ends_with(".json");
  record->enabledLoadAsync = false;
  return record;
}

AssetRecord AssetInformation::Named(const std::string& name) {
  const std::string place = "records.json#" + name;
  return ReadData<AssetRecord>(Assets::ReadJson(place), place);
}

// The fields left out keep the values that the destination already had.
void AssetInformation::Copy(const AssetInformation& source, AssetInformation& destination) {
  destination.version = source.version;
  destination.fileType = source.fileType;
  destination.assetName = source.assetName;
  destination.assetPath = source.assetPath;
  destination.assetLocation = source.assetLocation;
  destination.assetType = source.assetType;
  destination.crc32 = source.crc32;
  destination.asArrayAssets = source.asArrayAssets;
  destination.enabledLoadAsync = source.enabledLoadAsync;
}

Json AssetInformation::ToJson() const {
  Json record = Json::Object{{"assetName", assetName},
                             {"assetPath", assetPath},
                             {"assetLocation", NameOf(assetLocation)},
                             {"assetType", NameOf(assetType)}};
  // From here on, a field is written only if it differs from its default member value. A changed
  // default in the struct needs the same change here; enabledLoadAsync defaults to true, so it is
  // written only when false.
  if (fileType != FileType::AssetBundle) record.Set("fileType", NameOf(fileType));
  if (!version.empty()) record.Set("version", version);
  if (crc32 != 0) record.Set("crc32", crc32);
  if (assetFileSizeiOS != 0) record.Set("assetFileSizeiOS", assetFileSizeiOS);
  if (assetFileSizeAndroid != 0) record.Set("assetFileSizeAndroid", assetFileSizeAndroid);
  if (asArrayAssets) record.Set("asArrayAssets", true);
  if (!enabledLoadAsync) record.Set("enabledLoadAsync", false);
  return record;
}

Asset<AllAssetInformations> AllAssetInformations::Load(const std::string& path) {
  return Parse(Assets::ReadJson(path), path);
}

Asset<AllAssetInformations> AllAssetInformations::Parse(const Json& document,
                                                        const std::string& origin) {
  const Json& entries = document["assetInformations"];
  // Checked before any entry is read: another format number, or entries that are not an array, end
  // in a DataError.
  if (document["format"] != Json(CATALOGUE_FORMAT) || !entries.IsArray()) {
    throw DataError(origin + ": not a catalogue");
  }
  const auto catalogue = std::make_shared<AllAssetInformations>();
  for (std::size_t i = 0; i < entries.Size(); ++i) {
    ReadCatalogueEntry(entries[i], fmt::format("{}: entry {}", origin, i), *catalogue);
  }
  return catalogue;
}

void AllAssetInformations::AddPack(PackedAssetInformations pack) {
  // The pack moves to its final place before pointers to its members are taken. Its assetList must
  // not grow or shrink afterwards, or those pointers would dangle.
  const auto shared = std::make_shared<PackedAssetInformations>(std::move(pack));
  assetInformations.push_back(shared);
  for (AssetInformation& member : shared->assetList) {
    // The link upwards is weak; a shared one would make the pack keep itself alive.
    member.parent = shared;
    // This shared_ptr points at the member but shares ownership of the whole pack. A pack of two
    // members thus adds three records and one allocation to own them.
    assetInformations.emplace_back(shared, &member);
  }
}

Json AllAssetInformations::ToJson() const {
  Json::Array entries;
  for (const AssetRecord& record : assetInformations) {
    // Members also stand in the flat list, but are written under their pack below. A record
    // without a parent has an empty weak_ptr, which counts as expired.
    if (!record->parent.expired()) continue;
    Json& entry = entries.emplace_back(record->ToJson());
    if (const auto* pack = dynamic_cast<const PackedAssetInformations*>(record.get())) {
      Json& members = entry.Set("assetList", Json::Array());
      for (const AssetInformation& member : pack->assetList) members.Append(member.ToJson());
    }
  }
  return Json::Object{{"format", CATALOGUE_FORMAT}, {"assetInformations", std::move(entries)}};
}

}  // namespace jp::co::trevosk::resman::res

void engine::FieldCodec<AssetRecord>::Read(AssetRecord& field, const Json& value,
                                           FieldReader& reader) {
  if (value.IsNull()) {
    field = nullptr;
  } else if (value.IsString()) {
    field = AssetInformation::BuiltIn(value.AsString());
  } else {
    // Filled while it can still be changed; the field then holds it as const.
    const auto record = std::make_shared<AssetInformation>();
    FieldCodec<AssetInformation>::Read(*record, value, reader);
    field = record;
  }
}
