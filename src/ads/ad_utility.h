// What the screens need around the ads: the spot master on its way to the manager, the place and
// scale of each banner, and interstitials that quieten the game while they show.
//
// Geometry is in screen pixels from the top left. Given no banner, a function gives (0, 0).
#pragma once

#include <string>

#include "ads/ad.h"
#include "engine/graphics/camera.h"

namespace AdUtility {

using jp::co::vesko::ad::InterstitialAd;
using jp::co::vesko::ad::SpotInformationMaster;
using jp::co::vesko::ad::ViewAd;

// The user-stage detail shows its interstitial when this is at least a draw from 0 to 99.
inline constexpr float CRAFT_DETAIL_CLOSED_AD_PROBABILITY = 50;

// Set by the download screen, for the init screen to hand to AdManager::Init.
Asset<SpotInformationMaster> AdSetting();
void SetAdSetting(Asset<SpotInformationMaster> master);
// The master's name in the ad-setting bundle.
std::string GetSpotInformationMasterName(bool is_japanese);

// From its display until it is closed or clicked, the music is down and input is locked.
Ref<InterstitialAd> ShowInterstitialAd(const std::string& spot_id);
bool IsShowInterstitial();

// The game screen

Vec2 CalcGameScreenPixels();  // the main camera's viewport
Vec2 CalcGameScreenPixels(const Camera& camera);
Vec2 CalcGameScreenMargins();
Vec2 CalcGameBottonAreaPixcels();
Vec2 CalcHintButtonAreaPixels();
Vec2 CalcGameSideAdScale(Ref<ViewAd> ad, bool has_hint_button);
Vec2 CalcGameSideAdPosition(Ref<ViewAd> ad, bool is_left);
Vec2 CalcBottomAdScale(Ref<ViewAd> ad);

// The select screens

Vec2 CalcStageSelectSideAdScale(Ref<ViewAd> ad);
Vec2 CalcQuestionSelectSideAdScale(Ref<ViewAd> ad);
Vec2 CalcSelectScreenAdPosition(bool is_left, Ref<ViewAd> ad);
// For `amount` banners side by side.
Vec2 CalcQuestionSelectBottomAdScale(Ref<ViewAd> ad, int amount);

// The user-stage screens

Vec2 GetCraftGameSideButtonPixels();
Vec2 CalcCraftGameSideAdScale(Ref<ViewAd> ad, bool has_info_button);
Vec2 CalcCraftGameSideAdPosition(Ref<ViewAd> ad, bool is_left);
Vec2 CalcCraftListViewBottomAdScale(Ref<ViewAd> ad);

float GetScreenAspect();  // width over height
bool IsOver16x9Aspect();
void Debug_DumpAllResults();

}  // namespace AdUtility
