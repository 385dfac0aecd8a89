/*
 * Shows the mode's advertisements: two banners beside the field, and interstitials for the lists
 * and the result. Each banner is set up and shown first, and then scaled and placed from the view
 * fetched for its spot. The interstitials need no set-up, and of the two the lists' one is held
 * back by a counter.
 */
#include "userstage/screens/ad_layers.h"

#include "ads/ad_utility.h"
#include "ads/spot_identifiers.h"

namespace jp::co::vesko::physics::craft {
namespace {

using namespace ad::SpotIdentifierConstants;

constexpr int INTERSTITIAL_INTERVAL = 3;
constexpr std::string_view SIDE_SPOTS[] = {SPOT_CRAFT_INGAME_VERTICAL_LEFT,
                                           SPOT_CRAFT_INGAME_VERTICAL_RIGHT};

}  // namespace

void MainMenuListAdLayer::ShowInterstitialAd() {
  // The counter rises before the test: calls 1 and 2 show nothing, calls 3, 6 and 9 do. It belongs
  // to the layer, so it runs on across scenes.
  if (++interstitialCounter % INTERSTITIAL_INTERVAL != 0) return;
  AdUtility::ShowInterstitialAd(SPOT_CRAFT_MYLIST_INTERSTITIAL);
}

void PhysicsAdLayer::Init() {
  for (const std::string_view name : SIDE_SPOTS) {
    const std::string spot(name);
    const bool is_left = spot == SPOT_CRAFT_INGAME_VERTICAL_LEFT;  // where the info button is
    m_AdBannerControll.Init(spot, /*needs_16x9=*/true);
    m_AdBannerControll.Show(spot);
    const auto banner = m_AdBannerControll.GetViewAd(spot);
    m_AdBannerControll.SetScale(spot, AdUtility::CalcCraftGameSideAdScale(banner, is_left));
    m_AdBannerControll.SetPosition(spot, AdUtility::CalcCraftGameSideAdPosition(banner, is_left));
  }
}

void PhysicsAdLayer::SetAdVisibility(bool is_visible) {
  for (const std::string_view spot : SIDE_SPOTS) {
    const auto banner = m_AdBannerControll.GetViewAd(std::string(spot));
    if (banner) banner->SetVisibility(is_visible);
  }
}

void ResultAdLayer::ShowInterstitialAd() {
  AdUtility::ShowInterstitialAd(SPOT_CRAFT_RESULT_INTERSTITIAL);
}

}  // namespace jp::co::vesko::physics::craft
