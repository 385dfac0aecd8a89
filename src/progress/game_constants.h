// Names and numbers that the whole game shares. Lighter to include than game_data.h.
#pragma once

namespace GameData {

// Tags in question scenes.
inline constexpr char QUEST_ROOT_TAG[] = "question_root";  // bodies that a retry puts back
inline constexpr char QUEST_MAIN_TAG[] = "quest_main";
inline constexpr char QUEST_ITEM[] = "quest_item";
inline constexpr char CLEAR_TARGET_TAG[] = "clear_target";
inline constexpr char CHECK_TARGET_TAG[] = "check_target";
inline constexpr char CHECK_AREA_TAG[] = "check_area";

inline constexpr char INITIALIZE_SCENE_NAME[] = "00_Zindo_Initialize";
inline constexpr char MAIN_SCENE_NAME[] = "01_Zindo_Main";

inline constexpr float GRAVITY_NORMAL = 9.81f;
inline constexpr float GRAVITY_HALF = 6.95f;

// Pixels of the reference screen.
inline constexpr int SCREEN_WIDTH = 960;
inline constexpr int SCREEN_HEIGHT = 640;
inline constexpr int PIXCEL_TO_UNIT = 64;
inline constexpr int STAGESELECT_BANNER_SPACE = 156;
inline constexpr int QUESTIONSELECT_BANNER_SPACE = 156;
inline constexpr int BANNER_HEIGHT = 60;

inline constexpr int MAX_PAGES = 1000;          // data that claims more is broken
inline constexpr int MENU_ITEM_MAX = 20;        // questions a page
inline constexpr int MENU_ITEM_LATER = 10;      // the slot where the latter ten begin
inline constexpr int SNS_UNLOCK_CHECK_NUM = 5;  // shares that open page SECRET2
inline constexpr int REVIEW_VIEW_COUNT = 5;     // clears before the review prompt

// Keys of the settings store.
inline constexpr char GAME_CLEAR_KEY[] = "GameClearInfo";  // followed by a flag index
inline constexpr char MENU_LOCK_KEY[] = "MenuLockInfo";    // likewise
inline constexpr char FORCE_LOCK_FLAG_KEY[] = "ForceLockFlagKey";
inline constexpr char USER_INFO_KEY[] = "UserInfoKey";
inline constexpr char OPTION_KEY[] = "OptionKey";
inline constexpr char IS_REVIEW_END_KEY[] = "ReviewEndKey";
inline constexpr char SAVEDATA_VERSION_KEY[] = "SavedataVersionKey";
inline constexpr char SAVEDATA_TRANSFER_START_KEY[] = "SaveTransferStartKey";
inline constexpr char SAVEDATA_TRANSFER_ID_KEY[] = "SaveTransferCodeKey";
inline constexpr char NEW_ANIMATION_KEY[] = "__NewAnimationFlag__Key__";
inline constexpr char HINT_WATCH_KEY[] = "__HintFlag__Key__";
inline constexpr char HERO_THROW_DISTANCE_RECORD[] = "Hero";  // a PlayerPrefsUtility name

inline constexpr char SAVE_DATA[] = "save_data.bin";
inline constexpr char SAVEDATA_VERSION[] = "v1.2.0";

}  // namespace GameData
