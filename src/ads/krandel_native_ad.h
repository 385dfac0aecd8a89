// Ads that the game draws itself, from texts and a picture that the network hands over.
#pragma once

#include <string>

#include "ads/ad.h"
#include "bridges/plugin.h"
#include "engine/graphics/sprite.h"

namespace jp::co::vesko::ad {

struct KrandelNativeAdContents {
  Asset<Sprite> Image;
  std::string Title;
  std::string Description;
  std::string Sponcered;
};

// This class serves the networks that have no native ads, and never loads.
class KrandelNativeAd : public Ad {
 public:
  static Ref<KrandelNativeAd> CreateInstance(const AdInformation& unit);

  virtual bool AreadyLoaded() const { return true; }
  const KrandelNativeAdContents& GetContents() const { return m_Contents; }
  // Taps on this object open the ad.
  void RegisterClickTarget(Ref<SceneObject> target) { m_ClickTarget = target; }

 protected:
  KrandelNativeAdContents m_Contents;
  Ref<SceneObject> m_ClickTarget;
};

class ImobileKrandelNativeAd : public KrandelNativeAd {
 public:
  // "getNativeAdData"(spot, receiver) is answered by the message "OnNativeAdData" with the JSON
  // text of a list of {"title", "description", "sponsor", "image": a PNG file in Base64}.
  static constexpr char SDK_CLASS[] = "NativeAdSdk";

  static void Describe(Fields<ImobileKrandelNativeAd>& fields);

  void Init(AdUnit unit) override;
  void Load() override;
  void PauseAd() override { m_Sdk.Call("stop", m_SpotId); }
  void ResumeAd() override { m_Sdk.Call("start", m_SpotId); }
  void DestroyAd() override;
  bool AreadyLoaded() const override { return m_IsLoaded; }

 private:
  void OnNativeAdData(const std::string& json);

  void imobileSdkAdsSpotDidReady(const std::string& text);
  void imobileSdkAdsSpotDidShow(const std::string& text);
  void imobileSdkAdsSpotDidClick(const std::string& text);
  void imobileSdkAdsSpotDidClose(const std::string& text);
  void imobileSdkAdsSpotDidFail(const std::string& text);

  PluginHandle m_Sdk;
  std::string m_SpotId;
  bool m_IsLoaded = false;
  int m_AdViewId = -1;  // the latest request
};

}  // namespace jp::co::vesko::ad
