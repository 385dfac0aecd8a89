/*
 * Answers the game's calls to its ad plugins by name and replies with messages to a receiver
 * object, without any ad network. An ad gets its id from Create, and the other calls look it up by
 * that id. A receiver has to be registered before Load or Show, because their replies go to the
 * name stored at that moment. Show either sends the whole run of messages at once or opens a panel
 * that sends the rest later. Both plugins take their failures from the same AdFaults counters.
 */
#include "desktop/desktop_ads.h"

#include "ads/ad_manager.h"
#include "ads/bridged_ads.h"
#include "ads/krandel_native_ad.h"
#include "desktop/ad_panel.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/picture.h"
#include "engine/io/encoding.h"
#include "engine/scene/fields.h"
#include "framework/settings.h"

namespace {

using namespace jp::co::vesko::ad;
using Text = const std::string&;

// The layouts take a screen to be this high, in density-independent points.
constexpr float SCREEN_HEIGHT_POINTS = 320;

// Screen pixels per point: a screen 960 pixels high gives 3, so a 320 by 50 banner measures 960 by
// 150 pixels.
float Density() { return Screen::Size().y / SCREEN_HEIGHT_POINTS; }

bool ShowsPanels() { return Settings::Current().show_ad_panels; }

// Uses up one planned failure and tells whether there was one. Starting from 2, two calls return
// true, and later ones return false and leave the counter at 0.
bool Consume(int& faults) { return faults > 0 && faults-- > 0; }

// In screen pixels. A type that is neither of the two banners gets the 300 by 250 rectangle.
Vec2 NaturalSize(AdType type) {
  if (type == AdType::VerticalBanner) return Vec2(50, 320) * Density();
  if (type == AdType::Banner) return Vec2(320, 50) * Density();
  return Vec2(300, 250) * Density();
}

// Null for a kind that is no movie.
const char* CompletionMessage(AdType type) {
  switch (type) {
    case AdType::MovieReward:
      return "OnMovieRewardAdDisplayComplete";
    case AdType::RectMovie:
      return "OnRectMovieAdDisplayComplete";
    case AdType::ExpansionPossibleMovie:
      return "OnExpansionPossibleMovieAdDisplayComplete";
    default:
      return nullptr;
  }
}

// Serves every kind of ad.
class AdPlugin : public Plugin {
 public:
  AdPlugin() {
    ExposeFunction("getScreenScale", Density);
    Expose("createAdInstance", &AdPlugin::Create);
    Expose("load", &AdPlugin::Load);
    Expose("show", &AdPlugin::Show);
    Expose("hide", &AdPlugin::Hide);
    Expose("destroyAd", &AdPlugin::Destroy);
    // The three registrations do the same thing, since one receiver per ad gets every message.
    for (const char* name :
         {"registerCallback", "registerMovieRewardCallback", "registerRectMovieCallback"}) {
      ExposeFunction<int, Text>(name, [this](int id, Text object) { Ad(id).receiver = object; });
    }

    Expose("setScale", &AdPlugin::SetScale);
    Expose("updateViewFrame", &AdPlugin::SetFrame);
    ExposePair("getScaleX", "getScaleY", &Instance::scale);
    ExposePair("getX", "getY", &Instance::position);
    ExposePair("getWidth", "getHeight", &Instance::size);

    // There is no network to talk to, and nothing that moves.
    ExposeFunction<int, Text>("init", [](int, Text) {});
    ExposeFunction<int>("pauseAd", [](int) {});
    ExposeFunction<int>("resumeAd", [](int) {});
    ExposeFunction<float, float>("updateExpansionPossibleMovieViewFrame", [](float, float) {});
  }

 private:
  // What the plugin knows of one ad. Position and size are in screen pixels, and the scale applies
  // to the size alone.
  struct Instance {
    AdType type;
    std::string receiver;
    bool loaded = false;
    Vec2 position;
    Vec2 size;
    Vec2 scale{1, 1};
    Ref<DesktopOverlay> panel;
  };

  // Exposes one getter per axis for a Vec2 field of Instance. The member pointer is captured by
  // value, so it stays valid after this call.
  void ExposePair(const char* x_name, const char* y_name, Vec2 Instance::*pair) {
    ExposeFunction<int>(x_name, [this, pair](int id) { return (Ad(id).*pair).x; });
    ExposeFunction<int>(y_name, [this, pair](int id) { return (Ad(id).*pair).y; });
  }

  // Throws for an id that was never given out or has been destroyed, so callers can use the result
  // unchecked. The reference holds until that ad is erased, since a map does not move its entries.
  Instance& Ad(int id) {
    const auto found = m_Ads.find(id);
    if (found == m_Ads.end()) throw PluginError("no such ad");
    return found->second;
  }

  int Create(int /*network*/, int type_number) {
    const auto type = static_cast<AdType>(type_number);
    // The first id is 1. Ids are not reused after Destroy, so a late call with an old one fails
    // instead of reaching another ad.
    m_Ads.emplace(++m_LastId, Instance{.type = type, .size = NaturalSize(type)});
    return m_LastId;
  }

  void Load(int id) {
    Instance& ad = Ad(id);
    // A failed load also clears the result of an earlier successful one.
    ad.loaded = !Consume(AdFaults::Current().loads);
    if (ad.loaded) {
      Plugins::PostMessage(ad.receiver, "OnAdLoaded");
    } else {
      Plugins::PostMessage(ad.receiver, "OnAdLoadFailed", std::string("no fill"));
    }
  }

  void Show(int id) {
    Instance& ad = Ad(id);
    const bool is_view = AdManager::IsViewAd(ad.type);
    // The game loads a pooled ad only at start-up. One that has given up gets another chance here.
    if (!ad.loaded && !is_view) ad.loaded = !Consume(AdFaults::Current().loads);
    // The order matters: a planned show failure is used up only by an ad that is loaded. One that
    // is not loaded fails anyway and leaves the counter alone.
    if (!ad.loaded || Consume(AdFaults::Current().shows)) {
      Plugins::PostMessage(ad.receiver, "OnAdDisplayFailed", std::string("not ready"));
      return;
    }
    // Goes out before PlayFullScreen, so the receiver hears of the display before any completion
    // or closing.
    Plugins::PostMessage(ad.receiver, "OnAdDisplay");
    if (!is_view) {
      PlayFullScreen(ad);
    } else if (ShowsPanels() && !ad.panel) {
      ad.panel = DesktopOverlay::Create<BannerPanel>("AdBanner", DesktopOverlay::BANNERS);
      // The frame and scale may have been set before there was a panel, so the new one has to be
      // given them here.
      PlacePanel(ad);
    }
  }

  // Sends the completion message, if the type has one, and then the closing message. With panels
  // on, the panel gets both as actions to run later.
  static void PlayFullScreen(Instance& ad) {
    const auto reply = [&](const char* message) -> Action<> {
      if (!message) return {};
      // The action holds its own copy of the receiver's name, because a panel may run it after the
      // ad is gone from the map. The message is a string literal and needs no copy.
      return [receiver = ad.receiver, message] { Plugins::PostMessage(receiver, message); };
    };
    const Action<> watched = reply(CompletionMessage(ad.type));
    const Action<> closed = reply("OnAdClosed");
    if (!ShowsPanels()) {
      watched();
      closed();
    } else if (!ad.panel) {
      const auto panel =
          DesktopOverlay::Create<FullScreenPanel>("AdFullScreen", DesktopOverlay::FULL_SCREEN_AD);
      // Only a movie has a completion action, so its presence also picks the label.
      panel->Open(watched ? InPlayerLanguage("Ad movie", "動画広告")
                          : InPlayerLanguage("Full-screen ad", "全画面広告"),
                  watched, closed);
      ad.panel = panel;
    }
  }

  void Hide(int id) {
    // The reference is emptied before the object is destroyed, so a second Hide does nothing and a
    // later Show can open a new panel.
    if (const auto panel = std::exchange(Ad(id).panel, {})) panel->Object().Destroy();
  }

  void Destroy(int id) {
    // Must come before the erase, which would drop the stored reference and leave the panel on the
    // screen.
    Hide(id);
    m_Ads.erase(id);
  }

  void SetScale(int id, float x, float y) {
    Ad(id).scale = {x, y};
    PlacePanel(Ad(id));
  }

  void SetFrame(int id, float x, float y, float width, float height) {
    Instance& ad = Ad(id);
    ad.position = {x, y};
    ad.size = {width, height};
    PlacePanel(ad);
  }

  // Does nothing for an ad without a panel or with a full-screen one. A size of 320 by 50 at scale
  // 2 covers 640 by 100 pixels from the same top left corner.
  static void PlacePanel(const Instance& ad) {
    if (const auto panel = ad.panel.As<BannerPanel>())
      panel->SetArea(ad.position, ad.size * ad.scale);
  }

  std::map<int, Instance> m_Ads;
  int m_LastId = 0;
};

// Has no ad to give, or with panels on a sample.
class NativeAdPlugin : public Plugin {
 public:
  NativeAdPlugin() {
    Expose("getNativeAdData", &NativeAdPlugin::Request);
    for (const char* name : {"start", "stop", "addObserver", "removeObserver"}) {
      ExposeFunction<Text>(name, [](Text) {});
    }
    ExposeFunction<Text, Text, Text>("registerInline", [](Text, Text, Text) {});
    ExposeFunction<int>("destroyReceiver", [](int) {});
    ExposeFunction<int, Text>("setClickListener", [](int, Text) {});
  }

 private:
  // Every request gets a new number, even one that fails. The reply is posted before the number is
  // returned.
  int Request(Text spot, Text receiver) {
    if (Consume(AdFaults::Current().loads)) {
      Plugins::PostMessage(receiver, "imobileSdkAdsSpotDidFail", spot + ",no fill");
    } else {
      Json ads = Json::Array();
      // Without panels the array stays empty, which is still sent as a successful reply.
      if (ShowsPanels()) ads.Append(Sample());
      Plugins::PostMessage(receiver, "OnNativeAdData", ads.Dump());
    }
    return ++m_LastRequest;
  }

  static Json Sample() {
    // A plain 64 by 64 square, sent inside the JSON as Base64 text of a PNG.
    const Picture image(64, 64, ReadData<Color>("steel", "native ad"));
    return Json::Object{
        {"title", InPlayerLanguage("Ad", "広告")},
        {"description", InPlayerLanguage("An ad would show here.", "ここに広告が表示されます。")},
        {"sponsor", InPlayerLanguage("Sponsor", "スポンサー")},
        {"image", ToBase64(image.EncodePng())}};
  }

  int m_LastRequest = 0;
};

}  // namespace

AdFaults& AdFaults::Current() { return World::State<AdFaults>(); }

void InstallAdPlugins() {
  using namespace AndroidConstants;
  // All six class names share one plugin, so they also share one map and one series of ids.
  const auto plugin = std::make_shared<AdPlugin>();
  for (const char* name :
       {CLASS_AD_KRANDEL_BRIDGE, CLASS_VIEW_AD_KRANDEL_BRIDGE, CLASS_INTERSTITIAL_AD_KRANDEL_BRIDGE,
        CLASS_MOVIE_REWARD_AD_KRANDEL_BRIDGE, CLASS_RECT_MOVIE_AD_KRANDEL_BRIDGE,
        CLASS_EXPANSION_POSSIBLE_MOVIE_AD_KRANDEL_BRIDGE}) {
    Plugins::Install(name, plugin);
  }
  Plugins::Install(ImobileKrandelNativeAd::SDK_CLASS, std::make_shared<NativeAdPlugin>());
}
