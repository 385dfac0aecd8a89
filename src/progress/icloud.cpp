/*
 * Packs the progress into one cloud record and applies the records that come back. Going out,
 * CreateRecord wraps the take-over document and two flag lists in JSON and Base64, and the bridge
 * is handed the result. Coming in, a text message is split into key and value pairs for the
 * bridge's listeners, and DataMerge or DataReplace decodes such pairs through ParseRecords before
 * touching GameData. Merging adds to the progress and skips other users; replacing clears the
 * stored and in-memory progress first, so it needs every record decoded beforehand.
 */
#include "progress/icloud.h"

#include "engine/base/error.h"
#include "engine/io/encoding.h"
#include "engine/io/settings_store.h"
#include "engine/scene/fields.h"
#include "framework/debug.h"
#include "progress/game_data.h"
#include "progress/save_data.h"
#include "progress/stored_forms.h"
#include "progress/take_over_document.h"

namespace jp::co::vesko::icloud {
namespace {

struct HeldBridge {
  Ref<iCloudKrandelBridge> instance;
};

}  // namespace

// The names icd_key and icd_value must stay the same as those FromJson reads.
std::string iCloudKrandelBridge::iCloudData::ToJson() const {
  return WriteExactJson(Json::Object{{"icd_key", Key}, {"icd_value", Value}});
}

iCloudKrandelBridge::iCloudData iCloudKrandelBridge::iCloudData::FromJson(std::string_view json) {
  const Json record = Json::Parse(json, "cloud record");
  const auto text = [&](std::string_view key) {
    return record[key].IsString() ? record[key].AsString() : std::string();
  };
  iCloudData data{text("icd_key"), text("icd_value")};
  Debug::Log("FromJson Key : " + data.Key);
  // The value is a whole take-over document, with the user-stage account in it.
  Debug::Log(fmt::format("FromJson Value : {}", Debug::WITHHELD));
  return data;
}

Ref<iCloudKrandelBridge> iCloudKrandelBridge::Instance() {
  Ref<iCloudKrandelBridge>& instance = World::State<HeldBridge>().instance;
  // Listeners are registered on this one object, so losing it to a scene load would drop them
  // along with it.
  if (!instance) {
    instance = SceneObject::Create("iCloudKrandelBridge")->AddComponent<iCloudKrandelBridge>();
    instance->Object().KeepAcrossScenes();
  }
  return instance;
}

// The private handlers are reached by these names, so a name has to match what the sender of the
// message uses.
void iCloudKrandelBridge::Describe(Fields<iCloudKrandelBridge>& fields) {
  using Self = iCloudKrandelBridge;
  fields.Message("SendMessage_OnICInitializeSync", &Self::SendMessage_OnICInitializeSync);
  fields.Message("SendMessage_OnICInitializeFinished", &Self::SendMessage_OnICInitializeFinished);
  fields.Message("SendMessage_OnICDidChangeExternallyNotification",
                 &Self::SendMessage_OnICDidChangeExternallyNotification);
  fields.Message("SendMessage_OnICKeyValueStoreAccountChange",
                 &Self::SendMessage_OnICKeyValueStoreAccountChange);
}

// "a__<ND>__1__<NL>__b" gives the single record {a, 1}: "b" splits into one piece and is dropped.
// Pieces after the second are ignored.
iCloudKrandelBridge::Records iCloudKrandelBridge::ParseiCloudData(std::string_view text) {
  Records records;
  for (const std::string& record : SplitText(text, "__<NL>__")) {
    const std::vector<std::string> pieces = SplitText(record, "__<ND>__");
    if (pieces.size() >= 2) records.push_back({pieces[0], pieces[1]});
  }
  return records;
}

// Hands the parsed records to the listeners and applies nothing itself; merging or replacing is up
// to them.
void iCloudKrandelBridge::SendMessage_OnICInitializeSync(const std::string& text) {
  OnICWriteiCloudBeforeInitializeSync(ParseiCloudData(text));
}

void iCloudKrandelBridge::SendMessage_OnICInitializeFinished() { OnICInitializeFinished(); }

void iCloudKrandelBridge::SendMessage_OnICDidChangeExternallyNotification(const std::string& text) {
  OnICDidChangeExternallyNotification(ParseiCloudData(text));
}

void iCloudKrandelBridge::SendMessage_OnICKeyValueStoreAccountChange(const std::string& text) {
  OnICKeyValueStoreAccountChange(ParseiCloudData(text));
}

}  // namespace jp::co::vesko::icloud

namespace iCloudDataManager {
namespace {

constexpr char GAME_DATA_KEY[] = "jp.co.vesko.physics.gamedata";
constexpr char HINT_FLAG_KEY[] = "jp.co.vesko.physics.hintflags";
constexpr char NEW_ANIME_KEY[] = "jp.co.vesko.physics.newanimation";

// Gives the record's document, with the record's own flag lists in place of the document's.
TakeOverDocument ParseRecord(const std::string& value) {
  // The value is Base64 around a JSON object whose members are themselves JSON texts, hence the
  // second parse of each. A DataError from here makes ParseRecords count the record as broken.
  const Json record = Json::Parse(DecodeBase64Text(value));
  TakeOverDocument document = TakeOverDocument::Parse(record[GAME_DATA_KEY].AsString(),
                                                      TakeOverDocument::Distances::Base64);
  // Both lists are set for each parsed record, which is why DataMerge and DataReplace can
  // dereference them without a check.
  document.hint_flags = FlagListText(ParseFlagList(record[HINT_FLAG_KEY].AsString()));
  document.new_animation_flags = FlagListText(ParseFlagList(record[NEW_ANIME_KEY].AsString()));
  return document;
}

// The flag is kept beside the documents because the two users of this differ: DataMerge takes the
// good records and ignores it, DataReplace gives up on it.
struct Received {
  std::vector<TakeOverDocument> documents;
  bool any_broken = false;
};

Received ParseRecords(const iCloudKrandelBridge::Records& records) {
  Received received;
  for (const auto& [key, value] : records) {
    // Neither a missing value nor an unknown key sets any_broken, so neither of them stops
    // DataReplace.
    if (value.empty() || value == iCloudKrandelBridge::ICLOUD_NULL_STRING) continue;
    if (key != ICLOUD_SAVE_KEY) {
      Debug::LogError("Unknown Register Key : " + key);
      continue;
    }
    try {
      received.documents.push_back(ParseRecord(value));
    } catch (const DataError&) {  // its text could quote the player's accounts
      Debug::LogError("a cloud record is broken");
      received.any_broken = true;
    }
  }
  return received;
}

void MergeSaveData(const TakeOverDocument& document) {
  document.MergeIntoMemory();
  // This step lifts the forced lock of the pages the document lists and leaves the others alone.
  // It sits between the two halves of the merge, before FinishMerge.
  for (const TakeOverDocument::Page& page : document.pages) {
    GameData::State().ForceLockPage[page.flag_index] = false;
  }
  document.FinishMerge();
}

}  // namespace

iCloudKrandelBridge::iCloudData CreateRecord() {
  const std::string document = SaveData::ToJson(true);
  Debug::Log("!!!!!!!!!! Upload iCloudData :  " + SaveData::ForLog(document));
  // The document goes in as a text, not as a nested object, because ParseRecord reads it back with
  // AsString.
  const Json record = Json::Object{{GAME_DATA_KEY, document},
                                   {HINT_FLAG_KEY, GameData::HintWatchFlagsJson()},
                                   {NEW_ANIME_KEY, GameData::NewAnimationFlagsJson()}};
  return {ICLOUD_SAVE_KEY, ToBase64(WriteExactJson(record))};
}

void iCloudDataUpload() { iCloudKrandelBridge::Instance()->iCloudSaveDataKrandel(CreateRecord()); }

void DataMerge(const iCloudKrandelBridge::Records& records) {
  Debug::Log("!!!!! DataMerge");
  for (const TakeOverDocument& document : ParseRecords(records).documents) {
    // The check comes before the first merge step, so another user's document leaves both progress
    // and flags untouched.
    if (document.user_id != GameData::State().UserID) {
      Debug::Log("Not Same User");
      continue;
    }
    MergeSaveData(document);
    GameData::MergeNewAnimationFlags(*document.new_animation_flags);
    GameData::MergeHintWatchFlags(*document.hint_flags);
  }
}

void DataReplace(const iCloudKrandelBridge::Records& records) {
  const Received received = ParseRecords(records);
  // All records are decoded before this test, and the test stands before the wipe: once DeleteAll
  // has run there is no old progress to fall back on.
  if (received.any_broken) return;

  SettingsStore::DeleteAll();
  GameData::DeleteLocalSaveInstance();
  GameData::ExtensionSaveInstanceUntilStageCnt();
  Debug::Log("!!!!! DataReplace");
  for (const TakeOverDocument& document : received.documents) {
    MergeSaveData(document);
    // Each list is saved and then loaded, so that the flags in memory are taken from what was
    // stored.
    GameData::SaveNewAnimationFlags(*document.new_animation_flags);
    GameData::LoadNewAnimationFlags();
    GameData::SaveHintWatchFlags(*document.hint_flags);
    GameData::LoadHintWatchFlags();
  }
}

void iCloudDataSynchronize() {
  // The bridge answers with an empty text, which ParseRecords skips, so the merge then changes
  // nothing.
  const std::string value = iCloudKrandelBridge::Instance()->GetiCloudValueKrandel(ICLOUD_SAVE_KEY);
  DataMerge({{ICLOUD_SAVE_KEY, value}});
}

}  // namespace iCloudDataManager
