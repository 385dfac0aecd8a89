/*
 * Fills two tables, one of templates and one of pictures, from data keyed by slot name, and
 * answers lookups by enum value. Describe names the two members, the codec turns each slot name
 * into its enum value while reading, and RecordAt serves both getters. The name lists link the
 * data to the enums, so a new slot needs an entry both in its enum and in its list.
 */
#include "progress/system_assets.h"

#include <fmt/format.h>

#include "engine/base/error.h"
#include "engine/scene/fields.h"

namespace {

// The parameter's value is unused; its type picks the list. Each number is cast straight to the
// enum, so it must equal the enumerator's value in the header. The numbers have gaps, such as 6
// and 9, so they can't be taken from an entry's place in the list.
EnumNames SlotNames(SystemAssetsEnum::UI) {
  return {{"Sphere", 0},
          {"SphereCheck", 1},
          {"AssetBundle_Failed", 2},
          {"Progress", 3},
          {"CollaboPopupWindow", 4},
          {"EndPopup", 5},
          {"ImagePopup", 7},
          {"Tollmark", 8},
          {"Fenwisp", 10},
          {"Wendrick", 12},
          {"Dunmorrow", 13},
          {"Block", 15},
          {"CommonDialog", 16},
          {"Indicator", 17},
          {"IndicatorSmall", 18},
          {"NumberRoot", 19},
          {"TextButton", 20},
          {"TextButtonBig", 21},
          {"Connection_Failed", 22},
          {"ClearCountNumberObject", 24},
          {"ItemExplainTextObject", 25},
          {"MenuNumberObject", 26},
          {"MyRecordText", 27},
          {"ZindoText", 28},
          {"SolvedNumberObject", 29},
          {"ListItem", 30},
          {"SavedataMigrationDialog", 31},
          {"TransferCodeDialog", 32},
          {"TransferSendSupportDialog", 33},
          {"UpdateAnnounceDialog", 34},
          {"SoundManager_server", 35},
          {"MenuTypeA", 37},
          {"MenuTypeB", 38},
          {"MenuTypeC", 39},
          {"MenuTypeD", 40},
          {"TransferCautionDialog", 42},
          {"TransferCheckDialog", 43},
          {"TransferEnterIdDialog", 44},
          {"TransferPublishResultDialog", 45},
          {"FacebookConnect", 46},
          {"StageSelect_FirstGroup", 47},
          {"StageSelect_NextGroup", 48},
          {"StageSelect_Canvas", 49},
          {"QuestionSelect_Canvas", 50},
          {"QuestionSelect_ItemManager", 51},
          {"QuestionSelect_UnlockItem", 52},
          {"QuestionSelect_LockItem", 53},
          {"QuestionSelect_ListItem_Clear", 54},
          {"QuestionSelect_ListItem_NotClear", 55},
          {"QuestionSelect_ListItem_TutorialMask", 56},
          {"CommonDialogCanvas", 57},
          {"HintDialogCanvas", 58},
          {"QuizCollaboCanvas", 66}};
}

// Names may recur between the two lists with other numbers: "Block" is 0 here and 15 among the UI
// slots. The overload chosen by the slot type keeps them apart.
EnumNames SlotNames(SystemAssetsEnum::Sprite) {
  return {{"Block", 0},
          {"Block_bottom", 1},
          {"Block_line", 2},
          {"Circle", 3},
          {"Collabo_frame", 4},
          {"Title_LOGO", 5},
          {"Popup_frame", 6},
          {"Zindo64_64", 7},
          {"Zindo_Official_Review_nega", 8},
          {"Zindo_Official_Review_posi", 9},
          {"StageClear_1", 10},
          {"StageClear_2", 11},
          {"StageClear_3", 12},
          {"System", 13},
          {"Collabo_frame_atlas", 14},
          {"Game", 15},
          {"Hint_Anime_1", 16},
          {"Hint_Anime_2", 17},
          {"Hint_Anime_3", 18},
          {"Hint_Anime_4", 19},
          {"Craft_StageSelect", 20},
          {"Craft_System", 21}};
}

template <class Slot>
AssetRecord RecordAt(const SystemAssets::Table<Slot>& table, Slot slot) {
  // A find leaves the table as it is, where indexing would add a null record for a missing slot. A
  // slot that is present with a null record is treated like a missing one.
  const auto found = table.records.find(slot);
  if (found == table.records.end() || !found->second) {
    throw UsageError(fmt::format("SystemAssets has no record at {}", static_cast<int>(slot)));
  }
  return found->second;
}

}  // namespace

// A specialization has to belong to the namespace of its template, so this stands outside the
// unnamed namespace, though it uses the helpers from there.
template <class Slot>
struct engine::FieldCodec<SystemAssets::Table<Slot>> {
  static void Read(SystemAssets::Table<Slot>& table, const Json& value, FieldReader& reader) {
    const EnumNames names = SlotNames(Slot());
    for (const auto& [name, record] : value.AsObject()) {
      // The name is resolved first, and indexing then makes the entry that the record is read
      // into. "CommonDialog" under "uis" thus fills the entry with key 16. The name is also handed
      // to the reader along with the value.
      reader.Read(name, record, table.records[static_cast<Slot>(reader.EnumValue(name, names))]);
    }
  }
};

void SystemAssets::Describe(Fields<SystemAssets>& fields) {
  fields("uis", &SystemAssets::uis);
  fields("sprites", &SystemAssets::sprites);
}

AssetRecord SystemAssets::GetUIInfo(SystemAssetsEnum::UI slot) const { return RecordAt(uis, slot); }

AssetRecord SystemAssets::GetSpriteInfo(SystemAssetsEnum::Sprite slot) const {
  return RecordAt(sprites, slot);
}
