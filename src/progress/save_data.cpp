#include "progress/save_data.h"

#include <algorithm>

#include "bridges/utility_plugin.h"
#include "engine/base/error.h"
#include "engine/io/encoding.h"
#include "framework/debug.h"
#include "framework/settings.h"
#include "progress/game_data.h"
#include "progress/stored_forms.h"
#include "progress/take_over_document.h"

// A document holds the player's accounts, so it is logged only through ForLog, and no error quotes
// it.
namespace SaveData {
namespace {

using Distances = TakeOverDocument::Distances;

// A part that is missing or does not begin with a number counts as 0.
std::vector<long long> VersionParts(const std::string& version) {
  std::vector<long long> parts;
  for (const std::string& part : SplitText(version, ".")) {
    parts.push_back(std::strtoll(part.c_str(), nullptr, 10));
  }
  return parts;
}

bool IsFromNewerGame(const TakeOverDocument& document) {
  if (document.platform != TakeOverDocument::PLATFORM) return false;
  const std::vector<long long> theirs = VersionParts(document.app_version);
  std::vector<long long> ours = VersionParts(UtilityPlugin::GetApplicationVersionName());
  ours.resize(theirs.size());
  return theirs > ours;
}

// A page that other pages open must be earned again on the new device.
void LockConditionalPages(const TakeOverDocument& document) {
  const StageComposition* composition = GameData::Composition();
  if (!composition) return;
  for (const TakeOverDocument::Page& received : document.pages) {
    const StageComposition::Data* page = composition->FindByUID(received.flag_index + 1);
    if (page && page->unlockCondition.Has(ExtUnlockCondition::Condition::Specify_Stage_Unlock) &&
        std::ranges::any_of(received.slots, &TakeOverDocument::Slot::open)) {
      GameData::State().ForceLockPage[received.flag_index] = true;
    }
  }
}

void Apply(const TakeOverDocument& document) {
  // The start-up gate takes a code before it has loaded the progress. Storing the result would
  // then overwrite whatever this device has achieved.
  if (GameData::ClearFlagCount() == 0) GameData::Load();

  GameData::ExtensionSaveInstanceUntilStageCnt();
  document.MergeIntoMemory();
  GameData::SaveOptionData();
  LockConditionalPages(document);
  // Stored only: the Load that follows every transfer reads them.
  if (document.new_animation_flags) GameData::SaveNewAnimationFlags(*document.new_animation_flags);
  if (document.hint_flags) GameData::SaveHintWatchFlags(*document.hint_flags);
  document.FinishMerge();
}

TransferResultStatus Reject(std::string_view reason) {
  Debug::LogWarning("take-over data rejected: " + std::string(reason));
  return TransferResultStatus::STATUS_BROKE_DATA;
}

}  // namespace

std::string ToJson(bool is_base64) {
  return TakeOverDocument::Snapshot().Write(is_base64 ? Distances::Base64 : Distances::Plain);
}

std::string ForLog(std::string_view text) {
  try {
    Json json = Json::Parse(text);
    for (const char* secret : {"session_key", "pass"}) {
      if (json.Has(secret)) json.Set(secret, Debug::WITHHELD);
    }
    Json* document = json.Find(TRANSFER_DATA_KEY);
    if (!document) document = &json;
    if (document->Has(TakeOverDocument::CRAFT_KEY)) {
      document->Set(TakeOverDocument::CRAFT_KEY, Debug::WITHHELD);
    }
    return WriteExactJson(json);
  } catch (const DataError&) {
    return std::string(Debug::WITHHELD);
  }
}

std::string ComputeHMACMD5(std::string_view text) {
  return GameData::GetMD5Hash(Settings::Current().takeover_key, text);
}

TransferResultStatus TransferSaveData(std::string_view json, std::string_view md5) {
  Debug::Log(fmt::format("TRANSFER_MD5_DATA : {}", Debug::WITHHELD));
  Debug::Log("TRANSFER_SAVE_DATA ; " + ForLog(json));
  Json reply;
  try {
    reply = Json::Parse(json);
  } catch (const DataError&) {
    return Reject("the reply is not JSON");
  }
  const Json& received = reply[TRANSFER_DATA_KEY];
  if (!received.IsObject()) return Reject("the reply holds no document");

  const std::string text = WriteExactJson(received);
  Debug::Log("CHECK_JSON : " + ForLog(text));
  // Both digests are signatures: a log shows only whether they agree.
  const bool agree = ConstantTimeEqual(ComputeHMACMD5(text), md5);
  Debug::Log(fmt::format("_checkMD5 : {}", Debug::WITHHELD));
  Debug::Log(fmt::format("_md5 : {} ({})", Debug::WITHHELD, agree ? "the same" : "different"));
  if (!agree) return Reject("the digest differs");
  return Transfer(text);
}

TransferResultStatus Transfer(std::string_view text) {
  TakeOverDocument document;
  try {
    document = TakeOverDocument::Parse(text, Distances::Plain);
  } catch (const DataError&) {
    return Reject("the document is malformed");
  }
  if (IsFromNewerGame(document)) return TransferResultStatus::STATUS_NEED_UPDATE;

  Apply(document);
  return TransferResultStatus::STATUS_SUCCESS;
}

}  // namespace SaveData
