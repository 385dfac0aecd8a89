// Where the user-stage mode shows advertisements. Each layer serves the whole run of the game.
#pragma once

#include "ads/ad_controll.h"
#include "userstage/service/lazy_manager.h"

namespace jp::co::vesko::physics::craft {

// The ads of one kind of screen, on an object that outlives scene loads.
class AdLayer : public Component {
 public:
  // Puts them on the screen.
  virtual void Init() = 0;
  // Takes them away.
  virtual void Dispose() = 0;
  virtual void SetAdVisibility(bool is_visible) = 0;

 private:
  void OnCreate() override { Object().KeepAcrossScenes(); }
};

// The lists show no banners.
class MainMenuListAdLayer : public LazyManager<MainMenuListAdLayer, AdLayer> {
 public:
  static constexpr char NAME[] = "Craft_MainMenuListAdLayer";

  void Init() override {}
  void Dispose() override {}
  void SetAdVisibility(bool) override {}
  // Only at every third call.
  void ShowInterstitialAd();

 private:
  int interstitialCounter = 0;
};

// The two banners beside the field.
class PhysicsAdLayer : public LazyManager<PhysicsAdLayer, AdLayer> {
 public:
  static constexpr char NAME[] = "Craft_PhysicsAdLayer";

  void Init() override;
  void Dispose() override { m_AdBannerControll.HideALL(); }
  void SetAdVisibility(bool is_visible) override;

 private:
  ad::AdBannerControll m_AdBannerControll;
};

// Only an interstitial, when asked.
class ResultAdLayer : public LazyManager<ResultAdLayer, AdLayer> {
 public:
  static constexpr char NAME[] = "Craft_ResultAdLayer";

  void Init() override {}
  void Dispose() override {}
  void SetAdVisibility(bool) override {}
  void ShowInterstitialAd();
};

}  // namespace jp::co::vesko::physics::craft
