/*
 * Creates native ads and carries their contents from the iMobile plugin to whoever listens. Init
 * binds the plugin and starts the spot, Load asks for data, and the answer comes back later as a
 * message to this object's name. OnNativeAdData then fills m_Contents and announces the ad, so
 * GetContents is worth reading only after that.
 */
#include "ads/krandel_native_ad.h"

#include "ads/ad_networks.h"
#include "engine/base/error.h"
#include "engine/io/encoding.h"
#include "engine/scene/fields.h"
#include "framework/debug.h"

namespace jp::co::vesko::ad {

// Puts the ad on a new scene object of its own. A network other than iMobile is logged and gets
// the plain base component.
Ref<KrandelNativeAd> KrandelNativeAd::CreateInstance(const AdInformation& unit) {
  const Ref<SceneObject> object = CreateObject("KrandelNativeAd");
  if (unit.GetAdNetwork() == AdNetwork::iMobile) {
    return object->AddComponent<ImobileKrandelNativeAd>();
  }
  Debug::LogError("[KrandelNativeAd] Illegal ad netwotk were detected and ignore it.");
  return object->AddComponent<KrandelNativeAd>();
}

// The plugin reaches these methods by text, through the object name that Init and Load pass to it,
// so a changed string here cuts off its messages.
void ImobileKrandelNativeAd::Describe(Fields<ImobileKrandelNativeAd>& fields) {
  using Self = ImobileKrandelNativeAd;
  fields.Message("OnNativeAdData", &Self::OnNativeAdData);
  fields.Message("imobileSdkAdsSpotDidReady", &Self::imobileSdkAdsSpotDidReady);
  fields.Message("imobileSdkAdsSpotDidShow", &Self::imobileSdkAdsSpotDidShow);
  fields.Message("imobileSdkAdsSpotDidClick", &Self::imobileSdkAdsSpotDidClick);
  fields.Message("imobileSdkAdsSpotDidClose", &Self::imobileSdkAdsSpotDidClose);
  fields.Message("imobileSdkAdsSpotDidFail", &Self::imobileSdkAdsSpotDidFail);
}

void ImobileKrandelNativeAd::Init(AdUnit unit) {
  // Checked before anything is stored or started. A null unit ends in the same exception, since
  // dynamic_cast turns null into null.
  const auto* information = dynamic_cast<const ImobileAdInformation*>(unit.get());
  if (!information)
    throw DataError("[ImobileKrandelNativeAd] Illegal AdInformation were detected.");
  KrandelNativeAd::Init(unit);
  m_SpotId = information->spotId;
  m_Sdk = PluginHandle::Bind(SDK_CLASS);
  m_Sdk.Call("registerInline", information->publisherId, information->mediaId, m_SpotId);
  m_Sdk.Call("start", m_SpotId);
  m_Sdk.Call("addObserver", Name());
}

void ImobileKrandelNativeAd::Load() {
  // Cleared before the request, so that an answer arriving during the call would not be undone.
  m_IsLoaded = false;
  if (m_Sdk) m_AdViewId = m_Sdk.Call("getNativeAdData", m_SpotId, Name()).AsInt();
}

void ImobileKrandelNativeAd::DestroyAd() {
  m_Sdk.Call("removeObserver", Name());
  m_Sdk.Call("destroyReceiver", m_AdViewId);
  m_Sdk.Call("stop", m_SpotId);
  m_Contents = {};
}

void ImobileKrandelNativeAd::OnNativeAdData(const std::string& json) {
  const Json ads = Json::Parse(json, "native ad");
  // With an empty list the ad stays unloaded, keeps its former contents and tells no listener.
  if (ads.Size() == 0) return;
  const Json& first = ads.AsArray().front();
  // Text that is not valid Base64 becomes an empty string, which goes on to the decoder.
  const std::string image = FromBase64(first["image"].AsString()).value_or("");
  m_Contents = {.Image = Sprite::Decode(image, "native ad"),
                .Title = first["title"].AsString(),
                .Description = first["description"].AsString(),
                .Sponcered = first["sponsor"].AsString()};
  // Contents and flag are set before OnAdLoaded, because listeners read them from within that
  // call.
  m_IsLoaded = true;
  if (m_ClickTarget) m_Sdk.Call("setClickListener", m_AdViewId, m_ClickTarget->Path());
  OnAdLoaded();
}

void ImobileKrandelNativeAd::imobileSdkAdsSpotDidReady(const std::string& text) {
  Debug::Log("imobileSdkAdsSpotDidReady " + text);
}

void ImobileKrandelNativeAd::imobileSdkAdsSpotDidShow(const std::string& text) {
  Debug::Log("imobileSdkAdsSpotDidShow " + text);
}

void ImobileKrandelNativeAd::imobileSdkAdsSpotDidClick(const std::string& text) {
  Debug::Log("imobileSdkAdsSpotDidClick " + text);
}

void ImobileKrandelNativeAd::imobileSdkAdsSpotDidClose(const std::string& text) {
  Debug::Log("imobileSdkAdsSpotDidClose " + text);
}

void ImobileKrandelNativeAd::imobileSdkAdsSpotDidFail(const std::string& text) {
  Debug::Log("imobileSdkAdsSpotDidFail " + text);
}

}  // namespace jp::co::vesko::ad
