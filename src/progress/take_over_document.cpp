/*
 * Moves a player's progress between memory and a JSON document. Snapshot and Write go outward;
 * Parse, MergeIntoMemory and FinishMerge come back in, in that order. Parse checks the whole
 * document before GameData is touched, so a malformed one changes nothing. MergeIntoMemory only
 * adds to the progress, and FinishMerge then applies the unlock rules to the merged flags and
 * stores the result.
 */
#include "progress/take_over_document.h"

#include <fmt/format.h>

#include "bridges/utility_plugin.h"
#include "engine/base/error.h"
#include "engine/io/encoding.h"
#include "framework/debug.h"
#include "progress/game_data.h"
#include "progress/hooks.h"
#include "progress/stored_forms.h"

namespace {

constexpr char HERO_THROW_DISTANCE_KEY[] = "heroThrowDistance";
constexpr char NEW_STAGE_ANIM_FLAG[] = "SD_NewQuestionAppearFlag";
constexpr char HINT_WATCH_FLAG[] = "SD_HintWatchFlag";

// Without a hook, an account with the same two members takes its place, in the shape that
// ReadCraftAccount accepts.
Json CraftAccount() {
  const auto& save = ProgressHooks::Current().save_craft_account;
  return save ? save() : Json::Object{{"uuid", ""}, {"mylist", Json::Array()}};
}

// The end is exclusive: with an end of 20, 0 to 19 pass and 20 throws.
int ReadBelow(const Json& value, int end, std::string_view what) {
  const int number = value.AsInt();
  if (number < 0 || number >= end) throw DataError(fmt::format("{} is out of range", what));
  return number;
}

// A page index is checked against the document's own page count, not against the number of pages
// in memory.
TakeOverDocument::Page ReadPage(const Json& written, int max_page) {
  TakeOverDocument::Page page{ReadBelow(written["index"], max_page, "a page index")};
  for (const Json& slot : written["stage"].AsArray()) {
    page.slots.push_back({.index = ReadBelow(slot["index"], GameData::MENU_ITEM_MAX, "a slot"),
                          .cleared = slot["clear"].AsInt() == 1,
                          .open = slot["unlock"].AsInt() == 0,
                          .strokes = slot["count"].AsInt()});
  }
  return page;
}

// The mirror of ReadPage. Slot 3, open but not cleared, with 5 strokes, becomes index 3, clear 0,
// unlock 0, count 5.
Json WritePage(const TakeOverDocument::Page& page) {
  Json::Array slots;
  for (const TakeOverDocument::Slot& slot : page.slots) {
    slots.push_back(Json::Object{{"index", slot.index},
                                 {"clear", slot.cleared ? 1 : 0},
                                 {"unlock", slot.open ? 0 : 1},
                                 {"count", slot.strokes}});
  }
  Json written = Json::Object{{"index", page.flag_index}};
  written.Set("stage", std::move(slots));
  return written;
}

std::optional<std::string> ReadFlagListText(const Json& root, std::string_view key) {
  if (!root.Has(key)) return std::nullopt;
  // Parsed only so that a malformed list throws here, before anything is merged; the text itself
  // is kept as it came.
  ParseFlagList(root[key].AsString());
  return root[key].AsString();
}

std::optional<Json> ReadCraftAccount(const Json& root) {
  if (!root.Has(TakeOverDocument::CRAFT_KEY)) return std::nullopt;
  const Json& account = root[TakeOverDocument::CRAFT_KEY];
  // These reads discard their results. They make an account with members of the wrong type fail
  // during Parse and not halfway through a merge.
  account["uuid"].AsString();
  for (const Json& id : account["mylist"].AsArray()) id.AsInt();
  return account;
}

// Stroke counts lie in one flat list over all pages. With 20 slots to a page, slot 5 of page 2 is
// at 45.
int QuestionIndex(int flag_index, int slot) { return flag_index * GameData::MENU_ITEM_MAX + slot; }

}  // namespace

TakeOverDocument TakeOverDocument::Snapshot() {
  TakeOverDocument document{.user_id = GameData::State().UserID,
                            .mute = GameData::IsSoundMuted(),
                            .reviewed = GameData::State().IsReviewEnd,
                            .platform = PLATFORM,
                            .app_version = UtilityPlugin::GetApplicationVersionName(),
                            .max_page = GameData::ClearFlagCount(),
                            .throw_distances = GameData::GetHeroDistanceJsonString(),
                            .new_animation_flags = GameData::NewAnimationFlagsJson(),
                            .hint_flags = GameData::HintWatchFlagsJson(),
                            .craft_account = CraftAccount()};
  // Covers the pages the store is sized for, in flag order, which can differ from the pages on
  // display and their order.
  for (int flag_index = 0; flag_index < document.max_page; ++flag_index) {
    Page& page = document.pages.emplace_back(flag_index);
    for (int slot = 0; slot < GameData::MENU_ITEM_MAX; ++slot) {
      page.slots.push_back({.index = slot,
                            .cleared = GameData::CheckFlag(flag_index, slot, true, true),
                            .open = GameData::CheckFlag(flag_index, slot, false, true),
                            .strokes = GameData::GetClearCnt(QuestionIndex(flag_index, slot))});
    }
  }
  return document;
}

TakeOverDocument TakeOverDocument::Parse(std::string_view text, Distances form) {
  const Json root = Json::Parse(text, "take-over document");
  // Only the presence of the version is checked; its value is not compared with anything.
  if (!root.Has("version")) throw DataError("the version is missing");

  const Json& system = root["system"];
  TakeOverDocument document;
  document.user_id = root["userdata"]["userid"].AsString();
  document.mute = system["mute"].AsInt() == 1;
  document.reviewed = system["reviewed"].AsInt();
  document.platform = system["platform"].AsString();
  document.app_version = system["appversion"].AsString();
  // The page count may equal MAX_PAGES, hence the 1 added to the exclusive end. It has to be read
  // before the pages, whose indexes it bounds.
  document.max_page = ReadBelow(system["maxpage"], GameData::MAX_PAGES + 1, "maxpage");
  for (const Json& page : root["quest"].AsArray()) {
    document.pages.push_back(ReadPage(page, document.max_page));
  }

  if (const Json* distances = root.Find(HERO_THROW_DISTANCE_KEY)) {
    const std::string& held = distances->AsString();
    document.throw_distances = form == Distances::Base64 ? DecodeBase64Text(held) : held;
    // Checked after decoding, so that throw_distances holds plain JSON text whichever form the
    // document used.
    ParseThrowDistances(*document.throw_distances);
  }
  document.new_animation_flags = ReadFlagListText(root, NEW_STAGE_ANIM_FLAG);
  document.hint_flags = ReadFlagListText(root, HINT_WATCH_FLAG);
  document.craft_account = ReadCraftAccount(root);
  return document;
}

std::string TakeOverDocument::Write(Distances form) const {
  Json root = Json::Object{{"version", GameData::SAVEDATA_VERSION}};
  root.Set("userdata", Json::Object{{"userid", user_id}});
  root.Set("system", Json::Object{{"mute", mute ? 1 : 0},
                                  {"reviewed", reviewed},
                                  {"platform", platform},
                                  {"appversion", app_version},
                                  {"maxpage", max_page}});
  Json& quest = root.Set("quest", Json::Array());
  for (const Page& page : pages) quest.Append(WritePage(page));

  // The optional members are written only when set, so one that was absent when parsed stays
  // absent when written again.
  if (throw_distances) {
    root.Set(HERO_THROW_DISTANCE_KEY,
             form == Distances::Base64 ? ToBase64(*throw_distances) : *throw_distances);
  }
  if (new_animation_flags) root.Set(NEW_STAGE_ANIM_FLAG, *new_animation_flags);
  if (hint_flags) root.Set(HINT_WATCH_FLAG, *hint_flags);
  if (craft_account) root.Set(CRAFT_KEY, *craft_account);
  return WriteExactJson(root);
}

void TakeOverDocument::MergeIntoMemory() const {
  const int growth = max_page - GameData::ClearFlagCount();
  if (growth > 0) Debug::Log(fmt::format("!!!!! _diff : {}", growth));
  // The store must grow before the loop below sets flags on the added pages. A document of 12
  // pages merged into a store of 10 gives a growth of 2; a smaller document gives a negative
  // number, which is passed on as it is.
  GameData::ExtensionSaveData(growth);
  GameData::State().UserID = user_id;
  GameData::State().IsReviewEnd = reviewed;
  GameData::SetSoundMuted(mute);

  for (const Page& page : pages) {
    for (const Slot& slot : page.slots) {
      // Flags are only ever turned on here. A slot that is cleared in memory but not in the
      // document stays cleared.
      if (slot.cleared) GameData::FlagOn(page.flag_index, slot.index, -1, true, false);
      if (slot.open) GameData::FlagOn(page.flag_index, slot.index, -1, false, false);
      // A count of 0 is not handed on and leaves the one in memory alone.
      if (slot.strokes > 0) {
        GameData::SaveClearCntNotFlush(QuestionIndex(page.flag_index, slot.index), slot.strokes);
      }
    }
  }
}

void TakeOverDocument::FinishMerge() const {
  // Needs the merged flags, since the rules count cleared slots. It goes by page position, not by
  // flag index.
  for (int page = 0; page < GameData::PageCount(); ++page) GameData::CheckMenuUnlock(page);
  Debug::Log(fmt::format("!!! MAX : {}", GameData::PageCount()));
  const auto& load_account = ProgressHooks::Current().load_craft_account;
  if (craft_account && load_account) load_account(*craft_account);
  if (throw_distances) {
    GameData::SetHeroDistanceFromJsonString(*throw_distances);
    GameData::SaveHeroThrowDistances();
  }
  // This comes after the unlock rules because they set IsTutorial too. With a tutorial count of 2
  // and only the first slot cleared, they turn it on, and this line turns it off again.
  GameData::State().IsTutorial = !GameData::CheckFlag(0, 0, true);

  // Saving comes last, so that what the rules opened is stored with the merged flags. The flush
  // writes out the stroke counts that MergeIntoMemory set without storing them.
  GameData::SaveForceLockFlag();
  GameData::Save();
  GameData::SaveClearCntFlush();
  GameData::SaveUserInfo();
}
