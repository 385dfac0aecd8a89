/*
 * Checks banner ads through AdBannerControll, the layout sums of AdUtility and the native ad rows.
 * A controller keeps one view ad for each spot, and size, scale, alignment and margins are set on
 * it by the spot's name. The layout functions take the ad and the current screen size, so a test
 * sets the screen before it asks. Drawing depends on the show_ad_panels setting, and is checked by
 * comparing captured frames.
 */
#include "ads/ad_controll.h"
#include "ads/ad_fixture.h"
#include "ads/ad_utility.h"
#include "ads/bridged_ads.h"
#include "ads/native_ad_rows.h"
#include "engine/graphics/capture.h"
#include "framework/settings.h"

namespace {

using testing::ElementsAre;

// The tolerance is on the distance between the two points, not on each axis. Float sums such as
// 94.24 - 80 need it.
MATCHER_P2(IsNear, x, y, "") {
  *result_listener << arg.x << ", " << arg.y;
  return Distance(arg, Vec2(x, y)) < 1e-3f;
}

class BannerTest : public AdTest {
 protected:
  static constexpr const char* SPOT = SPOT_ZINDO_INGAME_VERTICAL_LEFT;

  BannerTest() { UseShippedSpots(); }

  // Init makes a banner only once for a spot, so a second call in the same test resizes the ad
  // that the caller already holds.
  Ref<ViewAd> BannerOfSize(Vec2 size) {
    m_Banners.Init(SPOT, false);
    m_Banners.SetSize(SPOT, size);
    return m_Banners.GetViewAd(SPOT);
  }

  AdBannerControll m_Banners;
};

TEST_F(BannerTest, AControllerMakesEachBannerOnceAndNoneOnANarrowScreen) {
  EXPECT_FALSE(m_Banners.Init("unknown", false));
  // Init succeeds here without making a banner, so true means only that the spot is known. Show
  // must cope with the missing ad, and GetViewAd gives null.
  Screen::SetSize({960, 640});
  EXPECT_TRUE(m_Banners.Init(SPOT, true));
  m_Banners.Show(SPOT);
  EXPECT_FALSE(m_Banners.GetViewAd(SPOT));

  Screen::SetSize({1280, 720});
  EXPECT_TRUE(m_Banners.Init(SPOT, true));
  EXPECT_TRUE(m_Banners.Init(SPOT, true));
  EXPECT_EQ(FindComponents<ViewAd>().size(), 1u);
}

TEST_F(BannerTest, HidingPausesAndShowingLoadsAndResumes) {
  const auto spy = PluginSpy::On(AndroidConstants::CLASS_VIEW_AD_KRANDEL_BRIDGE);
  m_Banners.Init(SPOT, false);
  // Drops the calls made by creating the banner, so that the list below holds just those of hiding
  // and showing.
  spy->TakeCalls();
  m_Banners.HideALL();
  m_Banners.ShowALL();
  using testing::StartsWith;
  EXPECT_THAT(spy->TakeCalls(),
              ElementsAre(StartsWith("hide"), StartsWith("pauseAd"), StartsWith("load"),
                          StartsWith("show"), StartsWith("resumeAd")));
}

TEST_F(BannerTest, AlignmentCountsTheScaleAndMarginsMoveFromThere) {
  Screen::SetSize({1280, 720});
  const Ref<ViewAd> ad = BannerOfSize({320, 50});
  m_Banners.SetScale(SPOT, {1.5f, 1.5f});
  m_Banners.SetAlign(SPOT, ViewAd::VerticalAlign::Bottom, ViewAd::HorizontalAlign::Right);
  // Scaled by 1.5 the banner is 480 by 75, so its corner lies at 1280 - 480 = 800 and 720 - 75 =
  // 645.
  EXPECT_THAT(ad->Position(), IsNear(800, 645));
  // The margins are not multiplied by the scale: x moves by 20 - 5 = 15 and y by 10 - 0 = 10.
  m_Banners.SetMargins(SPOT, 10, 20, 0, 5);
  EXPECT_THAT(ad->Position(), IsNear(815, 655));
}

TEST_F(BannerTest, BannersKeepClearOfThePlayAreaAndTheButtons) {
  struct DensityTwo : Plugin {
    DensityTwo() {
      ExposeFunction("getScreenScale", [] { return 2; });
    }
  };
  // The expected numbers below belong to a screen scale of 2, so the plug-in is installed before
  // any of them is worked out.
  Plugins::Install(AndroidConstants::CLASS_AD_KRANDEL_BRIDGE, std::make_shared<DensityTwo>());
  Screen::SetSize({1280, 720});
  using namespace AdUtility;

  const Ref<ViewAd> ad = BannerOfSize({160, 600});
  EXPECT_THAT(CalcGameSideAdScale(ad, false), IsNear(0.8775f, 0.8775f));
  EXPECT_THAT(CalcGameSideAdScale(ad, true), IsNear(0.675f, 0.675f));
  // The true flag asks for the left side. The offsets use the unscaled size: 80 is half the width
  // of 160, and 600 is the full height.
  EXPECT_THAT(CalcGameSideAdPosition(ad, true), IsNear(94.24f - 80, 60));
  EXPECT_THAT(CalcGameSideAdPosition(ad, false), IsNear(1190.8f - 80, 585 - 600));
  EXPECT_THAT(CalcStageSelectSideAdScale(ad), IsNear(0.9f, 0.9f));
  EXPECT_THAT(CalcCraftGameSideAdScale(ad, false), IsNear(0.936f, 0.936f));
  EXPECT_THAT(CalcCraftGameSideAdScale(ad, true), IsNear(0.672f, 0.672f));
  EXPECT_THAT(CalcCraftGameSideAdPosition(ad, true), IsNear(95 - 80, 60));

  // Resizes the banner behind `ad`, which the following lines go on using.
  BannerOfSize({640, 100});
  EXPECT_THAT(CalcGameSideAdScale(ad, false), IsNear(0.375f, 0.375f));
  EXPECT_THAT(CalcQuestionSelectBottomAdScale(ad, 2), IsNear(0.72f, 0.72f));
  // Three banners of 640 * 0.665625 = 426 take 1278 of the 1280 across.
  EXPECT_THAT(CalcQuestionSelectBottomAdScale(ad, 3), IsNear(0.665625f, 0.665625f));

  Screen::SetSize({1600, 720});
  // Both sides keep 180 clear: the right banner ends at 1600 - 180 = 1420.
  EXPECT_THAT(CalcSelectScreenAdPosition(true, ad), IsNear(180, 0));
  EXPECT_THAT(CalcSelectScreenAdPosition(false, ad), IsNear(1420 - 640, 0));
  EXPECT_THAT(CalcGameSideAdScale({}, false), IsNear(0, 0));
}

TEST_F(BannerTest, ABannerIsDrawnOnlyWhenPanelsAreAskedFor) {
  Step();
  const Picture bare = CaptureScreen();
  BannerOfSize({100, 200});
  m_Banners.ShowALL();
  Step();
  EXPECT_TRUE(CaptureScreen() == bare);

  Settings::Current().show_ad_panels = true;
  // Showing is asked for again because the first ShowALL ran while panels were off.
  m_Banners.ShowALL();
  m_Banners.SetPosition(SPOT, {300, 20});
  Step();
  const Picture shown = CaptureScreen();
  // The banner covers y from 20 to 220, so the first point lies inside it and the second 10 below
  // it.
  EXPECT_NE(shown.At(350, 30), bare.At(350, 30));
  EXPECT_EQ(shown.At(350, 230), bare.At(350, 230));

  m_Banners.HideALL();
  Step();
  EXPECT_TRUE(CaptureScreen() == bare);
}

TEST_F(BannerTest, ANativeRowFillsFromOneAdAndTakesItAlongWhenItGoes) {
  const Ref<SceneObject> row = Spawn(R"({"Canvas": {},
    "iMobileListNativeAdScript": {"pr": "Pr", "icon": "Icon", "sponsor": "By", "title": "Title",
                                  "description": "About", "button": "."},
    "children": [{"name": "Pr", "UiLabel": {}}, {"name": "Icon", "UiImage": {}},
                 {"name": "By", "UiLabel": {}}, {"name": "Title", "UiLabel": {}},
                 {"name": "About", "UiLabel": {}}]})");
  const auto text = [&](const char* name) {
    return row->FindChild(name)->GetComponent<UiLabel>()->GetText();
  };

  row->SendMessage("CreateNativeAd");
  Step();
  EXPECT_EQ(text("Pr"), "") << "the desktop has no ad to give";

  Settings::Current().show_ad_panels = true;
  row->SendMessage("CreateNativeAd");
  Step();
  EXPECT_EQ(text("Pr") + text("Title") + text("By"), "[PR]AdSponsor");
  EXPECT_TRUE(row->FindChild("Icon")->GetComponent<UiImage>()->GetSprite());
  EXPECT_EQ(FindComponents<KrandelNativeAd>().size(), 1u);

  row->SendMessage("CreateNativeAd");
  // The row goes while its latest request is still unanswered. Neither the old ad nor a late one
  // may stay behind.
  row->Destroy();
  Step(2);
  EXPECT_FALSE(FindComponent<KrandelNativeAd>());
}

}  // namespace
