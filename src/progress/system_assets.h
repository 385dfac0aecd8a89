// The table of the templates and pictures that code asks for by name.
//
// The init scene places it, for all scenes, from "templates/progress/system_assets.json". Every
// record there is built in and loads at once, and its path follows from the slot's name in lower
// snake case:
//   UI::CommonDialog     templates/ui/common_dialog.json
//   Sprite::Title_LOGO   art/ui/title_logo.svg
//   Sprite::System       art/ui/system.json   (a sheet of named sprites; so are Game,
//                                                  Collabo_frame_atlas and the two Craft slots)
// Whoever owns a screen or a dialog supplies its file, or points the slot elsewhere in the table.
#pragma once

#include <map>

#include "framework/singleton_script.h"
#include "resources/asset_information.h"

namespace SystemAssetsEnum {

enum class UI {
  Sphere = 0,
  SphereCheck = 1,
  AssetBundle_Failed = 2,
  Progress = 3,
  CollaboPopupWindow = 4,
  EndPopup = 5,
  ImagePopup = 7,
  Tollmark = 8,
  Fenwisp = 10,
  Wendrick = 12,
  Dunmorrow = 13,
  Block = 15,
  CommonDialog = 16,
  Indicator = 17,
  IndicatorSmall = 18,
  NumberRoot = 19,
  TextButton = 20,
  TextButtonBig = 21,
  Connection_Failed = 22,
  ClearCountNumberObject = 24,
  ItemExplainTextObject = 25,
  MenuNumberObject = 26,
  MyRecordText = 27,
  ZindoText = 28,
  SolvedNumberObject = 29,
  ListItem = 30,
  SavedataMigrationDialog = 31,
  TransferCodeDialog = 32,
  TransferSendSupportDialog = 33,
  UpdateAnnounceDialog = 34,
  SoundManager_server = 35,
  MenuTypeA = 37,
  MenuTypeB = 38,
  MenuTypeC = 39,
  MenuTypeD = 40,
  TransferCautionDialog = 42,
  TransferCheckDialog = 43,
  TransferEnterIdDialog = 44,
  TransferPublishResultDialog = 45,
  FacebookConnect = 46,
  StageSelect_FirstGroup = 47,
  StageSelect_NextGroup = 48,
  StageSelect_Canvas = 49,
  QuestionSelect_Canvas = 50,
  QuestionSelect_ItemManager = 51,
  QuestionSelect_UnlockItem = 52,
  QuestionSelect_LockItem = 53,
  QuestionSelect_ListItem_Clear = 54,
  QuestionSelect_ListItem_NotClear = 55,
  QuestionSelect_ListItem_TutorialMask = 56,
  CommonDialogCanvas = 57,
  HintDialogCanvas = 58,
  QuizCollaboCanvas = 66,
};

enum class Sprite {
  Block = 0,
  Block_bottom = 1,
  Block_line = 2,
  Circle = 3,
  Collabo_frame = 4,
  Title_LOGO = 5,
  Popup_frame = 6,
  Zindo64_64 = 7,
  Zindo_Official_Review_nega = 8,
  Zindo_Official_Review_posi = 9,
  StageClear_1 = 10,
  StageClear_2 = 11,
  StageClear_3 = 12,
  System = 13,
  Collabo_frame_atlas = 14,
  Game = 15,
  Hint_Anime_1 = 16,
  Hint_Anime_2 = 17,
  Hint_Anime_3 = 18,
  Hint_Anime_4 = 19,
  Craft_StageSelect = 20,
  Craft_System = 21,
};

}  // namespace SystemAssetsEnum

class SystemAssets : public SingletonScript<SystemAssets> {
 public:
  static constexpr char TEMPLATE_PATH[] = "templates/progress/system_assets.json";

  static void Describe(Fields<SystemAssets>& fields);

  // Both throw UsageError for a slot that the table does not fill.
  AssetRecord GetUIInfo(SystemAssetsEnum::UI slot) const;
  AssetRecord GetSpriteInfo(SystemAssetsEnum::Sprite slot) const;

  // In data, an object from slot names to built-in paths.
  template <class Slot>
  struct Table {
    std::map<Slot, AssetRecord> records;
  };

 private:
  void OnCreate() override { ClaimInstance(); }

  Table<SystemAssetsEnum::UI> uis;
  Table<SystemAssetsEnum::Sprite> sprites;
};
