// List rows of the user-stage screens that show a native ad like one of the list's own items. A row
// stays empty until its list calls CreateNativeAd and the ad has loaded.
#pragma once

#include "ads/krandel_native_ad.h"
#include "engine/ui/graphic.h"

class NativeAd : public Component {
 public:
  // "pr" (the label for the "[PR]" mark), "icon"; the message "CreateNativeAd"
  static void Describe(Fields<NativeAd>& fields);

  // Asking again fetches new contents for the same ad.
  void CreateNativeAd();
  bool IsLoadNativeAd() const { return m_IsLoadNativeAd; }

 protected:
  using Contents = jp::co::vesko::ad::KrandelNativeAdContents;

  explicit NativeAd(const char* spot) : m_Spot(spot) {}

 private:
  virtual Ref<SceneObject> ClickTarget() const { return m_AdIcon->Object(); }
  virtual void SetTexts(const Contents& /*contents*/) {}

  void OnDestroy() override;
  void SetContents();

  const char* m_Spot;
  Ref<UiLabel> m_PR;
  Ref<UiImage> m_AdIcon;
  Ref<jp::co::vesko::ad::KrandelNativeAd> m_Ad;
  bool m_IsLoadNativeAd = false;
};

class iMobileListNativeAdScript : public NativeAd {
 public:
  // "sponsor", "title", "description", "button"
  static void Describe(Fields<iMobileListNativeAdScript>& fields);

  iMobileListNativeAdScript();

 private:
  Ref<SceneObject> ClickTarget() const override { return m_ButtonObject; }
  void SetTexts(const Contents& contents) override;

  Ref<UiLabel> m_Sponcer;
  Ref<UiLabel> m_AdTitle;
  Ref<UiLabel> m_AdDescription;
  Ref<SceneObject> m_ButtonObject;
};

// Shows the picture alone.
class iMobileListRectAngleAdScript : public NativeAd {
 public:
  iMobileListRectAngleAdScript();
};
