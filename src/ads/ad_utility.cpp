/*
 * Works out where banners go and how large they are, and quietens the game around interstitials.
 * Each scale function describes a free box, as a share of the screen or as what buttons and
 * headers leave over, and FitScale fits the banner into it. The position functions use the
 * banner's ScaledSize, so a caller sets the scale first. The spot master and the interstitial
 * watch are shared through World::State.
 */
#include "ads/ad_utility.h"

#include <fmt/format.h>

#include "ads/ad_manager.h"
#include "framework/debug.h"
#include "framework/event_system_monitor.h"
#include "framework/input_manager_script.h"
#include "framework/sound_manager_script.h"
#include "framework/utility_manager_script.h"

namespace AdUtility {
namespace {

using jp::co::vesko::ad::AdManager;
using jp::co::vesko::ad::ScreenInfo;

// In design pixels.
constexpr Vec2 BASE_SCREEN_SIZE{960, 640};
// Only the height is used, against the 640 of the base screen: 120 / 640 is 0.1875, so a viewport
// 1080 high gets a strip of 202.5 pixels.
constexpr Vec2 GAME_BUTTON_AREA_SIZE{120, 120};
constexpr Vec2 HINT_BUTTON_AREA_SIZE{120, 120};

// In density-independent points.
constexpr Vec2 GAME_AREA_POINTS{400, 320};
constexpr float QUESTION_SELECT_HEADER_POINTS = 70;
constexpr float SIDE_MARGIN_POINTS = 10;

// Fractions of the screen's height.
constexpr float RESULT_BOTTOM_AD_RATIO = 0.12f;
constexpr float QUESTION_SELECT_BOTTOM_RATIO = 0.1f;
constexpr float CRAFT_LISTVIEW_BOTTOM_RATIO = 0.12f;
// The side length of one square button. On a screen 1080 high that is 237.6 pixels.
constexpr float CRAFT_GAME_BUTTON_RATIO = 0.22f;

// Of the height that a side banner could take.
constexpr float VIEWAD_RELATIVE_SCALE = 0.9f;
// From the screen's middle to those of the game's side banners, in tenths of its height.
constexpr float LEFT_AD_OFFSET = 7.58f;
// Slightly further out than the left. On a screen 1080 high a tenth is 108, which puts the middles
// 818.64 pixels to the left and 826.2 to the right.
constexpr float RIGHT_AD_OFFSET = 7.65f;

constexpr float QUIET_MUSIC_VOLUME = 0.1f;

// Gives the master a type of its own to be found by in World::State.
struct Master {
  Asset<SpotInformationMaster> asset;
};

// Quietens the game from an interstitial's display until the first of its click and its close.
class InterstitialWatch {
 public:
  // Interstitials are pooled, so the same ad comes here on each show. The handlers are added
  // together and stay on, so finding the first means all three are there; without the test they
  // would pile up.
  void Watch(InterstitialAd& ad) {
    const Action<> on_display{this, &InterstitialWatch::OnDisplay};
    if (ad.callback.onAdDisplay.Contains(on_display)) return;
    ad.callback.onAdDisplay.Add(on_display);
    ad.callback.onAdClicked.Add({this, &InterstitialWatch::OnClicked});
    ad.callback.onAdClosed.Add({this, &InterstitialWatch::OnClosed});
  }

  // Stays true after a click, which ends the quiet but not the showing. Only the close resets it.
  bool IsShowing() const { return m_IsShowing; }

 private:
  void OnDisplay() {
    Debug::Log("AdDebug: Five: AdUtility:ShowInterstitialAd onAdDisplay");
    m_IsShowing = true;
    SetQuiet(true);
  }

  void OnClicked() {
    Debug::Log("AdDebug: Five: AdUtility:ShowInterstitialAd onAdClicked");
    SetQuiet(false);
  }

  void OnClosed() {
    Debug::Log("AdDebug: Five: AdUtility:ShowInterstitialAd onAdClosed");
    m_IsShowing = false;
    SetQuiet(false);
  }

  void SetQuiet(bool quiet) {
    // Acts only on a change. After display, click and close, the close finds the game already loud
    // and stops here, so it does not reset volume or input that something else set since the
    // click.
    if (std::exchange(m_IsQuiet, quiet) == quiet) return;
    // A missing sound or input manager is skipped, while the quiet state and the event system
    // switch all the same.
    if (const auto sound = SoundManagerScript::Instance()) {
      sound->SetBGMVolume(quiet ? QUIET_MUSIC_VOLUME : 1);
    }
    if (const auto input = InputManagerScript::Instance()) input->ChangeInvalidMode(quiet);
    EventSystemMonitor::SetActive(!quiet);
  }

  bool m_IsShowing = false;
  bool m_IsQuiet = false;
};

float Points(float count) { return count * ScreenInfo::Scale(); }

Vec2 Square(float side) { return {side, side}; }

// The largest scale at which the banner fits the box.
Vec2 FitScale(Ref<ViewAd> ad, float height, float width = INFINITY) {
  // No banner, or one without a size yet, gives scale (0, 0) and avoids a division by zero. A
  // 320x50 banner in a box 600 wide and 129.6 high gets min(2.592, 1.875) = 1.875. With the
  // default width only the height limits it.
  const Vec2 size = ad ? ad->Size() : Vec2();
  if (size.x <= 0 || size.y <= 0) return {};
  return Square(std::min(height / size.y, width / size.x));
}

// The height of the largest 3:2 box on the screen.
float DisplayBoxHeight() {
  // At 1920x1080 the height limits the box, giving 1080. At 1024x768 the width does, giving about
  // 682.7.
  const Vec2 screen = Screen::Size();
  return std::min(screen.y, screen.x * BASE_SCREEN_SIZE.y / BASE_SCREEN_SIZE.x);
}

// Beside the user-stage play area, on one side.
float CraftSideWidth() {
  // The play area has the shape 400:320, or 1.25, at the height of the 3:2 box. At 1920x1080 it is
  // 1350 wide, which leaves 285 on each side.
  return (ScreenInfo::Width() - GAME_AREA_POINTS.x / GAME_AREA_POINTS.y * DisplayBoxHeight()) / 2;
}

// The left banner is centred vertically; the right one stands on the button strip.
Vec2 SideAdPosition(Ref<ViewAd> ad, bool is_left, float middle_x) {
  if (!ad) return {};
  // `middle_x` is the banner's centre, while the result is its top left corner. At 1920x1080 with
  // a full viewport, a banner 300 high has its top at 390 on the left and at 1080 - 202.5 - 300 =
  // 577.5 on the right.
  const Vec2 size = ad->ScaledSize();
  const float top = is_left ? (ScreenInfo::Height() - size.y) / 2
                            : DisplayBoxHeight() - CalcGameBottonAreaPixcels().y - size.y;
  return {middle_x - size.x / 2, top};
}

float SelectScreenReservedHeight() {
  // The header and a margin above and below come to 90 points, or 270 pixels at a scale of 3.
  return Points(QUESTION_SELECT_HEADER_POINTS + 2 * SIDE_MARGIN_POINTS);
}

}  // namespace

Asset<SpotInformationMaster> AdSetting() { return World::State<Master>().asset; }

void SetAdSetting(Asset<SpotInformationMaster> master) {
  World::State<Master>().asset = std::move(master);
}

std::string GetSpotInformationMasterName(bool is_japanese) {
  return is_japanese ? "01_Japanese_AndroidSetting" : "03_Overseas_AndroidSetting";
}

Ref<InterstitialAd> ShowInterstitialAd(const std::string& spot_id) {
  Debug::Log(fmt::format("AdDebug: Five: AdUtility:ShowInterstitialAd:spotId[{}]", spot_id));
  const Ref<InterstitialAd> ad = AdManager::Instance().ShowInterstitialAd(spot_id);
  // An empty handle means that no ad was found, so there is nothing to watch.
  if (ad) World::State<InterstitialWatch>().Watch(*ad);
  return ad;
}

bool IsShowInterstitial() { return World::State<InterstitialWatch>().IsShowing(); }

Vec2 CalcGameScreenPixels() {
  const Ref<Camera> camera = Camera::Main();
  // Without a main camera the whole screen counts as the viewport, and the margins become zero.
  return camera ? CalcGameScreenPixels(*camera) : Screen::Size();
}

Vec2 CalcGameScreenPixels(const Camera& camera) {
  // The viewport's size is a fraction of the screen on each axis: 0.8 of a width of 1920 is 1536.
  return camera.Viewport().Size() * Screen::Size();
}

// Both sides taken together; the margin on one side of a centred viewport is half of this.
Vec2 CalcGameScreenMargins() { return Screen::Size() - CalcGameScreenPixels(); }

Vec2 CalcGameBottonAreaPixcels() {
  return Square(CalcGameScreenPixels().y * GAME_BUTTON_AREA_SIZE.y / BASE_SCREEN_SIZE.y);
}

Vec2 CalcHintButtonAreaPixels() {
  return Square(CalcGameScreenPixels().y * HINT_BUTTON_AREA_SIZE.y / BASE_SCREEN_SIZE.y);
}

Vec2 CalcGameSideAdScale(Ref<ViewAd> ad, bool has_hint_button) {
  const Vec2 view = CalcGameScreenPixels();
  // At 1920x1080 with a full viewport and a scale of 3, both buttons take 405, so the box is 675 *
  // 0.9 = 607.5 high and (1920 - 1200) / 2 = 360 wide. A 300x250 banner then gets min(2.43, 1.2) =
  // 1.2.
  const float buttons =
      CalcGameBottonAreaPixcels().y + (has_hint_button ? CalcHintButtonAreaPixels().y : 0);
  return FitScale(ad, (view.y - buttons) * VIEWAD_RELATIVE_SCALE,
                  (view.x - Points(GAME_AREA_POINTS.x)) / 2);
}

Vec2 CalcGameSideAdPosition(Ref<ViewAd> ad, bool is_left) {
  // Rounded down before the offset is applied, so heights of 1080 and 1085 both give a tenth of
  // 108.
  const float tenth = std::floor(ScreenInfo::Height() / 10);
  const float middle = std::floor(ScreenInfo::Width() / 2);
  return SideAdPosition(ad, is_left,
                        middle + tenth * (is_left ? -LEFT_AD_OFFSET : RIGHT_AD_OFFSET));
}

Vec2 CalcBottomAdScale(Ref<ViewAd> ad) {
  return FitScale(ad, RESULT_BOTTOM_AD_RATIO * ScreenInfo::Height());
}

Vec2 CalcStageSelectSideAdScale(Ref<ViewAd> ad) {
  // Takes the full screen height and leaves no button strip, unlike the question select version
  // below.
  return FitScale(ad, ScreenInfo::Height() - SelectScreenReservedHeight());
}

Vec2 CalcQuestionSelectSideAdScale(Ref<ViewAd> ad) {
  return FitScale(
      ad, CalcGameScreenPixels().y - CalcGameBottonAreaPixcels().y - SelectScreenReservedHeight());
}

Vec2 CalcSelectScreenAdPosition(bool is_left, Ref<ViewAd> ad) {
  if (!ad) return {};
  // The banners keep inside a centred 16:9 band.
  const float reach = ScreenInfo::Height() * 16 / 9 / 2 - Points(SIDE_MARGIN_POINTS);
  const float middle = ScreenInfo::Width() / 2;
  // On a screen narrower than the band, such as 1024x768, middle - reach is negative, and the left
  // banner is held at the screen's edge.
  const float x = is_left ? std::max(middle - reach, 0.0f)
                          : std::max(middle + reach, 0.0f) - ad->ScaledSize().x;
  // Only x is worked out; the banner keeps the y it already has.
  return {x, ad->Position().y};
}

Vec2 CalcQuestionSelectBottomAdScale(Ref<ViewAd> ad, int amount) {
  // One banner is limited by height alone, and an amount of 0 never reaches the division. Rounding
  // down keeps the row on the screen: three banners on a width of 1000 get 333 each.
  const float width = amount > 1 ? std::floor(ScreenInfo::Width() / amount) : INFINITY;
  return FitScale(ad, QUESTION_SELECT_BOTTOM_RATIO * ScreenInfo::Height(), width);
}

Vec2 GetCraftGameSideButtonPixels() {
  return Square(CRAFT_GAME_BUTTON_RATIO * ScreenInfo::Height());
}

Vec2 CalcCraftGameSideAdScale(Ref<ViewAd> ad, bool has_info_button) {
  // With the info button two squares are reserved: at a height of 1080, 475.2 pixels go and 604.8
  // remain.
  const float buttons = (has_info_button ? 2 : 1) * GetCraftGameSideButtonPixels().y;
  return FitScale(ad, ScreenInfo::Height() - buttons,
                  CraftSideWidth() - Points(2 * SIDE_MARGIN_POINTS));
}

Vec2 CalcCraftGameSideAdPosition(Ref<ViewAd> ad, bool is_left) {
  // The middle of the side strip: at 1920x1080 the strips are 285 wide, so the banners centre on
  // 142.5 and 1777.5.
  const float inset = CraftSideWidth() / 2;
  return SideAdPosition(ad, is_left, is_left ? inset : ScreenInfo::Width() - inset);
}

Vec2 CalcCraftListViewBottomAdScale(Ref<ViewAd> ad) {
  return FitScale(ad, CRAFT_LISTVIEW_BOTTOM_RATIO * ScreenInfo::Height());
}

float GetScreenAspect() { return ScreenInfo::Width() / ScreenInfo::Height(); }

// Relies on the utility manager's device check and not on GetScreenAspect.
bool IsOver16x9Aspect() { return UtilityManagerScript::IsiPhone5(); }

void Debug_DumpAllResults() {
  const auto dump = [](std::string_view name, Vec2 value) {
    Debug::Log(fmt::format("{} = ({}, {})", name, value.x, value.y));
  };
  const Vec2 screen = Screen::Size();
  Debug::Log("###################### AdUtility Dump START ######################");
  Debug::Log(fmt::format("Screen Size {} - {}", screen.x, screen.y));
  Debug::Log(fmt::format("Screen Scale{}", ScreenInfo::Scale()));
  dump("GAME_AREA_PIXELS", GAME_AREA_POINTS * ScreenInfo::Scale());
  dump("QUESTION_SELECT_BOTTOM_PIXELS", {screen.x, QUESTION_SELECT_BOTTOM_RATIO * screen.y});
  dump("QUESTION_SELECT_HEADER_PIXELS", {screen.x, Points(QUESTION_SELECT_HEADER_POINTS)});
  dump("CalcGameScreenPixels", CalcGameScreenPixels());
  dump("CalcGameBottonAreaPixcels", CalcGameBottonAreaPixcels());
  dump("CalcHintButtonAreaPixels", CalcHintButtonAreaPixels());
  dump("CalcGameScreenMargins", CalcGameScreenMargins());
  Debug::Log("###################### AdUtility Dump END ######################");
}

}  // namespace AdUtility
