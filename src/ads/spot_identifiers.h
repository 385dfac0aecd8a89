// The spots of the ad spot master.
#pragma once

namespace jp::co::vesko::ad::SpotIdentifierConstants {

// A constant's name is its value in upper case behind SPOT_, as Craft_MyList_Interstitial gives
// SPOT_CRAFT_MYLIST_INTERSTITIAL. The values travel as plain text, so the compiler does not notice
// a misspelt one.
inline constexpr char SPOT_STAGESELECT_VERTICAL_LEFT[] = "StageSelect_Vertical_Left";
inline constexpr char SPOT_STAGESELECT_VERTICAL_RIGHT[] = "StageSelect_Vertical_Right";
inline constexpr char SPOT_QUESTIONSELECT_VERTICAL_LEFT[] = "QuestionSelect_Vertical_Left";
inline constexpr char SPOT_QUESTIONSELECT_VERTICAL_RIGHT[] = "QuestionSelect_Vertical_Right";
inline constexpr char SPOT_QUESTIONSELECT_HORIZONTAL_CENTER[] = "QuestionSelect_Horizontal_Center";
inline constexpr char SPOT_QUESTIONSELECT_HORIZONTAL_LEFT[] = "QuestionSelect_Horizontal_Left";
inline constexpr char SPOT_QUESTIONSELECT_HORIZONTAL_RIGHT[] = "QuestionSelect_Horizontal_Right";
inline constexpr char SPOT_ZINDO_INGAME_VERTICAL_LEFT[] = "Zindo_InGame_Vertical_Left";
inline constexpr char SPOT_ZINDO_INGAME_VERTICAL_RIGHT[] = "Zindo_InGame_Vertical_Right";
inline constexpr char SPOT_CRAFT_INGAME_VERTICAL_LEFT[] = "Craft_InGame_Vertical_Left";
inline constexpr char SPOT_CRAFT_INGAME_VERTICAL_RIGHT[] = "Craft_InGame_Vertical_Right";
inline constexpr char SPOT_ZINDO_RESULT_INTERSTITIAL[] = "Zindo_Result_Interstitial";
inline constexpr char SPOT_CRAFT_RESULT_INTERSTITIAL[] = "Craft_Result_Interstitial";
inline constexpr char SPOT_ZINDO_RESULT_BANNER[] = "Zindo_Result_Banner";
inline constexpr char SPOT_CRAFT_RESULT_BANNER[] = "Craft_Result_Banner";
// The spot of iMobileListNativeAdScript, the row with title, description and sponsor. NativeAd
// keeps just the pointer, which stays valid because these arrays live as long as the program.
inline constexpr char SPOT_CRAFT_QUESTIONLIST[] = "Craft_QuestionList";
// The spot of iMobileListRectAngleAdScript. It is separate from the plain question list spot, so
// the two kinds of row ask AdManager for different ads.
inline constexpr char SPOT_CRAFT_QUESTIONLIST_RECTANGLE[] = "Craft_QuestionList_Rectangle";
inline constexpr char SPOT_CRAFT_QUESTIONLIST_BOTTOM[] = "Craft_QuestionList_Bottom";
inline constexpr char SPOT_CRAFT_MYLIST_INTERSTITIAL[] = "Craft_MyList_Interstitial";
inline constexpr char SPOT_CRAFT_DETAIL_CLOSED_INTERSTITIAL[] = "Craft_Detail_Closed_Interstitial";
inline constexpr char SPOT_ZINDO_HINT_MOVIEREWARD[] = "Zindo_Hint_MovieReward";
// The collabo spots repeat the Zindo result interstitial, hint movie and in-game pair under values
// of their own. There is no collabo counterpart to Zindo_Result_Banner, so a collabo name cannot
// be derived from just any Zindo name.
inline constexpr char SPOT_ZINDO_COLLABO_RESULT_INTERSTITIAL[] =
    "Zindo_Collabo_Result_Interstitial";
inline constexpr char SPOT_ZINDO_COLLABO_HINT_MOVIEREWARD[] = "Zindo_Collabo_Hint_MovieReward";
inline constexpr char SPOT_ZINDO_COLLABO_INGAME_VERTICAL_LEFT[] =
    "Zindo_Collabo_InGame_Vertical_Left";
inline constexpr char SPOT_ZINDO_COLLABO_INGAME_VERTICAL_RIGHT[] =
    "Zindo_Collabo_InGame_Vertical_Right";
inline constexpr char SPOT_ZINDO_CRAFT_EXPANSION_POSSIBLE_MOVIE[] =
    "Zindo_Craft_Expansion_Possible_Movie";

}  // namespace jp::co::vesko::ad::SpotIdentifierConstants
