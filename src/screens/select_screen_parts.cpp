/*
 * Supplies the parts that both select screens use: header buttons, side banners and the count of
 * cleared questions. A header click arrives as a text and is sent on, with the way back and the
 * offer of streaming left to virtual methods. The progress display takes its numbers from
 * CountClearedSlots. Banners are set up one corner at a time, by the same steps mirrored left and
 * right.
 */
#include "screens/select_screen_parts.h"

#include <fmt/format.h>

#include "ads/ad_utility.h"
#include "engine/scene/fields.h"
#include "framework/debug.h"
#include "framework/layer_manager_script.h"
#include "framework/sound_manager_script.h"
#include "framework/utility_manager_script.h"
#include "progress/game_data.h"

using jp::co::vesko::ad::AdBannerControll;
using jp::co::vesko::ad::ScreenInfo;
using jp::co::vesko::ad::ViewAd;

namespace {

void ShowSideBanner(AdBannerControll& banners, const std::string& spot, bool is_left,
                    std::string_view log_tag, BannerLog log) {
  // Asked before Init and Show, which may bring the view into being; asked later, an old banner
  // could not be told from a new one.
  const bool is_new = !banners.GetViewAd(spot);
  banners.Init(spot, /*needs_16x9=*/true);
  banners.Show(spot);
  const Ref<ViewAd> view = banners.GetViewAd(spot);
  if (log == BannerLog::Views) {
    Debug::Log(fmt::format("{} {} View AD : {}", log_tag, is_left ? "Left" : "Right",
                           view ? view->Object().Name() : ""));
  } else if (is_new && view) {  // a banner keeps its listeners from one entry to the next
    // Copied into the callbacks, because they can run after the characters behind the string_view
    // are gone.
    const std::string tag(log_tag);
    banners.RegisterCallbackOnAdLoaded(spot, [tag] { Debug::Log(tag + " OnAdLoaded"); });
    banners.RegisterCallbackOnAdLoadFailed(
        spot, [tag](const std::string& error) { Debug::Log(tag + " OnAdLoadFailed " + error); });
  }
  const float side = 10 * ScreenInfo::Scale();
  const float bottom = 20 * ScreenInfo::Scale();
  banners.SetScale(spot, AdUtility::CalcStageSelectSideAdScale(view));
  banners.SetAlign(spot, ViewAd::VerticalAlign::Bottom,
                   is_left ? ViewAd::HorizontalAlign::Left : ViewAd::HorizontalAlign::Right);
  // The same distances mirrored: at a screen scale of 2 the left banner gets 0, 20, 40, 0 and the
  // right one 0, 0, 40, 20.
  banners.SetMargins(spot, 0, is_left ? side : 0, bottom, is_left ? 0 : side);
  banners.SetPosition(spot, AdUtility::CalcSelectScreenAdPosition(is_left, view));
}

}  // namespace

void SelectHeaderButtons::Describe(Fields<SelectHeaderButtons>& fields) {
  fields("mirrativButton", &SelectHeaderButtons::m_MirrativButton);
  fields.Message("OnClick", &SelectHeaderButtons::OnClick);
}

void SelectHeaderButtons::OnClick(const std::string& param) {
  // Sounds for any text, even one that matches none of the cases below.
  SoundManagerScript::PlayButtonSound();
  if (param == "back") {
    GoBack();
  } else if (param == "menu") {
    LayerManagerScript::Instance()->SetNextLayer(LayerManagerScript::MainLayer::OPTION);
  } else if (param == "mirrativ") {
    UtilityManagerScript::CallMirrativDeepLink();
  }
}

void SelectHeaderButtons::UpdateHeaderButtons() { m_MirrativButton->SetActive(OffersStreaming()); }

bool SelectHeaderButtons::OffersStreaming() const {
  return GameData::State().ShowMirrativFlag && !GameData::State().IsTutorial;
}

void StageSelectHeaderButtonScript::GoBack() { LayerManagerScript::Instance()->ChangePrevLayer(); }

void QuestionSelectHeaderButtonScript::Describe(Fields<QuestionSelectHeaderButtonScript>& fields) {
  // Brings in the base class's button and its OnClick message along with the mask.
  fields.Base<SelectHeaderButtons>();
  fields("headerMask", &QuestionSelectHeaderButtonScript::m_HeaderMaskObject);
}

void QuestionSelectHeaderButtonScript::GoBack() {
  LayerManagerScript::Instance()->ChangeStageSelectFromQuestionSelect();
}

bool QuestionSelectHeaderButtonScript::OffersStreaming() const {
  // Narrower than the base rule: the button also stays hidden while TutorialClear is set.
  return SelectHeaderButtons::OffersStreaming() && !GameData::State().TutorialClear;
}

void PageProgress::Describe(Fields<PageProgress>& fields) {
  fields("bar", &PageProgress::m_Bar);
  fields("count", &PageProgress::m_Count);
  fields("complete", &PageProgress::m_Complete);
}

void PageProgress::Show(const StageInformation& stage) {
  const int total = static_cast<int>(stage.questions.size());
  const int cleared = CountClearedSlots(stage, 0, total);
  m_Bar->SetColor(stage.color);
  // The cast keeps the fraction: 7 of 20 fills 0.35, where whole numbers would divide to 0.
  m_Bar->SetFill(static_cast<float>(cleared) / total);
  m_Count->SetText(fmt::format("{} / {}", cleared, total));
  m_Complete->SetActive(cleared == total);
}

int CountClearedSlots(const StageInformation& stage, int first, int end) {
  int count = 0;
  // The end is left out: first 0 and end 3 look at slots 0, 1 and 2. An empty range gives 0.
  for (int slot = first; slot < end; ++slot) {
    count += GameData::CheckFlag(stage.FlagIndex(), slot, /*clear=*/true);
  }
  return count;
}

void ShowSideBanners(AdBannerControll& banners, const std::string& left_spot,
                     const std::string& right_spot, std::string_view log_tag, BannerLog log) {
  ShowSideBanner(banners, left_spot, true, log_tag, log);
  ShowSideBanner(banners, right_spot, false, log_tag, log);
}
