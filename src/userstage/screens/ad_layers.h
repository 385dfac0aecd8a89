// Where the user-stage mode shows advertisements. Each layer serves the whole run of the game.
#pragma once

#include "ads/ad_controll.h"
#include "userstage/service/lazy_manager.h"

namespace jp::co::vesko::physics::craft {

class MainMenuListAdLayer : public LazyManager<MainMenuListAdLayer> {
 public:
  static constexpr char NAME[] = "Craft_MainMenuListAdLayer";

  // Only at every third call.
  void ShowInterstitialAd();

 private:
  int interstitialCounter = 0;
};

// The two banners beside the field.
class PhysicsAdLayer : public LazyManager<PhysicsAdLayer> {
 public:
  static constexpr char NAME[] = "Craft_PhysicsAdLayer";

  void Init();
  void SetAdVisibility(bool is_visible);
  void Dispose() { m_AdBannerControll.HideALL(); }

 private:
  ad::AdBannerControll m_AdBannerControll;
};

class ResultAdLayer : public LazyManager<ResultAdLayer> {
 public:
  static constexpr char NAME[] = "Craft_ResultAdLayer";

  void ShowInterstitialAd();
};

}  // namespace jp::co::vesko::physics::craft
