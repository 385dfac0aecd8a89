/*
 * Fills list rows with a native ad once their list asks for one. CreateNativeAd obtains the ad on
 * the first call and loads it; when the ad reports back, SetContents sets the shared mark and
 * picture and leaves the texts to the subclass's SetTexts.
 */
#include "ads/native_ad_rows.h"

#include "ads/ad_manager.h"
#include "ads/spot_identifiers.h"
#include "engine/scene/fields.h"

using namespace jp::co::vesko::ad;

void NativeAd::Describe(Fields<NativeAd>& fields) {
  fields("pr", &NativeAd::m_PR);
  fields("icon", &NativeAd::m_AdIcon);
  fields.Message("CreateNativeAd", &NativeAd::CreateNativeAd);
}

void NativeAd::CreateNativeAd() {
  // Records that the row was asked, not that an ad arrived; it stays true even if no ad could be
  // made.
  m_IsLoadNativeAd = true;
  if (!m_Ad) {
    m_Ad = AdManager::Instance().CreateKrandelNativeAd(m_Spot);
    if (!m_Ad) return;
    m_Ad->RegisterClickTarget(ClickTarget());
    // Added only when the ad is created, so repeated requests do not call SetContents twice per
    // load.
    m_Ad->callback.onAdLoaded.Add({this, &NativeAd::SetContents});
  }
  m_Ad->Load();
}

void NativeAd::OnDestroy() {
  if (m_Ad) m_Ad->Object().Destroy();
}

void NativeAd::SetContents() {
  const Contents& contents = m_Ad->GetContents();
  m_PR->SetText("[PR]");
  m_AdIcon->SetSprite(contents.Image);
  SetTexts(contents);
}

void iMobileListNativeAdScript::Describe(Fields<iMobileListNativeAdScript>& fields) {
  fields.Base<NativeAd>();
  fields("sponsor", &iMobileListNativeAdScript::m_Sponcer);
  fields("title", &iMobileListNativeAdScript::m_AdTitle);
  fields("description", &iMobileListNativeAdScript::m_AdDescription);
  fields("button", &iMobileListNativeAdScript::m_ButtonObject);
}

iMobileListNativeAdScript::iMobileListNativeAdScript()
    : NativeAd(SpotIdentifierConstants::SPOT_CRAFT_QUESTIONLIST) {}

void iMobileListNativeAdScript::SetTexts(const Contents& contents) {
  m_AdTitle->SetText(contents.Title);
  m_AdDescription->SetText(contents.Description);
  m_Sponcer->SetText(contents.Sponcered);
}

// Keeps the base's ClickTarget and SetTexts: the icon itself takes the taps, and the texts are
// dropped.
iMobileListRectAngleAdScript::iMobileListRectAngleAdScript()
    : NativeAd(SpotIdentifierConstants::SPOT_CRAFT_QUESTIONLIST_RECTANGLE) {}
