// A screen keeps a controller for its banners. On entry it calls Init and Show for each spot and
// then places the banner with AdUtility's numbers; on leaving it calls HideALL.
//
// Every operation on a spot for which the controller holds no banner does nothing.
#pragma once

#include <map>
#include <string>

#include "ads/ad.h"

namespace jp::co::vesko::ad {

class AdControll {
 public:
  using FailureAction = Action<const std::string&>;

  virtual ~AdControll() = default;

  // False when the master has no such spot.
  virtual bool Init(const std::string& spot, bool needs_16x9) = 0;

  void SetScale(const std::string& spot, Vec2 scale);
  void SetAlign(const std::string& spot, ViewAd::VerticalAlign vertical,
                ViewAd::HorizontalAlign horizontal);
  void SetMargins(const std::string& spot, float top, float left, float bottom, float right);
  void SetPosition(const std::string& spot, Vec2 position);
  void SetSize(const std::string& spot, Vec2 size);
  // Every show starts a new load.
  void Show(const std::string& spot);
  void Hide(const std::string& spot);
  void ShowALL();
  void HideALL();

  Ref<ViewAd> GetViewAd(const std::string& spot) const;

  void RegisterCallbackOnAdLoaded(const std::string& spot, Action<> action);
  void RegisterCallbackOnAdLoadFailed(const std::string& spot, FailureAction action);
  void RegisterCallbackOnAdDisplay(const std::string& spot, Action<> action);
  void RegisterCallbackOnAdDisplayFailed(const std::string& spot, FailureAction action);
  void RegisterCallbackOnAdClicked(const std::string& spot, Action<> action);
  void RegisterCallbackOnAdClosed(const std::string& spot, Action<> action);

 protected:
  std::map<std::string, Ref<ViewAd>> m_ViewAdDoc;
};

class AdBannerControll : public AdControll {
 public:
  // Makes the spot's banner once; with `needs_16x9`, not at all on a narrower screen.
  bool Init(const std::string& spot, bool needs_16x9) override;
};

// Holds no views: interstitials are shown through AdUtility.
class AdInterstitialControll : public AdControll {
 public:
  bool Init(const std::string&, bool) override { return true; }
};

}  // namespace jp::co::vesko::ad
