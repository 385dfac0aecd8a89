// The ads that forward every operation to the ad plugin, which draws them over the game.
//
// Each kind has a plugin class of its own. "createAdInstance" gives the number that names one ad in
// all later calls, and "registerCallback" says which scene object gets its replies.
#pragma once

#include <fmt/format.h>

#include "ads/ad.h"
#include "bridges/plugin.h"
#include "framework/debug.h"

namespace jp::co::vesko::ad {

namespace AndroidConstants {

// These names reach PluginHandle::Bind as text, so the C++ compiler cannot notice a mismatch with
// the plugin's classes.
inline constexpr char CLASS_AD_KRANDEL_BRIDGE[] = "jp.co.vesko.ad.android.krandel.AdKrandelBridge";
inline constexpr char CLASS_VIEW_AD_KRANDEL_BRIDGE[] =
    "jp.co.vesko.ad.android.krandel.ViewAdKrandelBridge";
inline constexpr char CLASS_INTERSTITIAL_AD_KRANDEL_BRIDGE[] =
    "jp.co.vesko.ad.android.krandel.InterstitialAdKrandelBridge";
inline constexpr char CLASS_MOVIE_REWARD_AD_KRANDEL_BRIDGE[] =
    "jp.co.vesko.ad.android.krandel.MovieRewardAdKrandelBridge";
inline constexpr char CLASS_RECT_MOVIE_AD_KRANDEL_BRIDGE[] =
    "jp.co.vesko.ad.android.krandel.RectMovieAdKrandelBridge";
inline constexpr char CLASS_EXPANSION_POSSIBLE_MOVIE_AD_KRANDEL_BRIDGE[] =
    "jp.co.vesko.ad.android.krandel.ExpansionPossibleMovieAdKrandelBridge";

}  // namespace AndroidConstants

// What all kinds have in common.
template <class Kind>
class BridgedAd : public Kind {
 public:
  // The order matters: the class is bound before the ad is created, the ad's number is needed by
  // every later call, and the callbacks are registered before "init" so that replies have a
  // receiver. `unit` must not be null.
  void Init(AdUnit unit) override {
    Kind::Init(unit);
    m_Bridge = PluginHandle::Bind(m_BridgeClass);
    // Both enums cross over as plain integers, so renumbering either one changes what the plugin
    // is asked to create.
    m_AdInstance = m_Bridge.Call("createAdInstance", static_cast<int>(unit->GetAdNetwork()),
                                 static_cast<int>(unit->adType));
    LogInitStep(1);
    Call("registerCallback", this->Name());
    LogInitStep(2);
    // Only the movie kinds pass a second registration method; for the others this is null.
    if (m_RegisterKindCallback) Call(m_RegisterKindCallback, this->Name());
    LogInitStep(3);
    Call("init", unit->SerializeSpotInfoJson());
    LogInitStep(4);
  }
  void Load() override {
    LogCall("Load");
    Call("load");
  }
  void Show() override {
    LogCall("Show");
    Call("show");
  }
  void PauseAd() override { Call("pauseAd"); }
  void ResumeAd() override { Call("resumeAd"); }
  void DestroyAd() override {
    // Must go out while the handle is still bound. Dropping the handle afterwards makes Bridge()
    // test empty again.
    Call("destroyAd");
    m_Bridge = {};
  }

 protected:
  // The pointers are kept without copying the text, so pass string literals or constants that live
  // as long as the program.
  explicit BridgedAd(const char* bridge_class, const char* register_kind_callback = nullptr)
      : m_BridgeClass(bridge_class), m_RegisterKindCallback(register_kind_callback) {}

  const PluginHandle& Bridge() const { return m_Bridge; }

  // A development log names the movie kinds' loads and shows, and the rewarded kind's steps of
  // Init, by `m_LogName`.
  void LogCall(std::string_view call) const {
    // The name is empty unless a subclass sets it, which keeps view ads and interstitials silent
    // here.
    if (!m_LogName.empty()) Debug::Log(fmt::format("{} {}", m_LogName, call));
  }
  virtual void LogInitStep(int /*step*/) const {}

  std::string_view m_LogName;

  // A call about this ad.
  template <class... Arguments>
  Json Call(std::string_view method, const Arguments&... arguments) const {
    // Puts the ad's number in front of the arguments: Call("setScale", 2, 2) becomes
    // setScale(number, 2, 2). Calls that are not about one ad go through Bridge() instead.
    return m_Bridge.Call(method, m_AdInstance, arguments...);
  }

 private:
  const char* m_BridgeClass;
  const char* m_RegisterKindCallback;
  PluginHandle m_Bridge;
  // The plugin's reply to "createAdInstance", handed back as it came and never interpreted here.
  Json m_AdInstance;
};

class AndroidViewAd : public BridgedAd<ViewAd> {
 public:
  AndroidViewAd() : BridgedAd(AndroidConstants::CLASS_VIEW_AD_KRANDEL_BRIDGE) {}

  void Show() override;
  void Hide() override;
  // Changes visibility alone. Show and Hide build on it and also resume or pause the ad.
  void SetVisibility(bool visible) override { Call(visible ? "show" : "hide"); }
  void SetScale(Vec2 scale) override { Call("setScale", scale.x, scale.y); }
  Vec2 GetScale() const override;
  Frame GetViewFrame() const override;
  void UpdateViewFrame(const Frame& frame) override;

 private:
  Vec2 AskPair(std::string_view x_method, std::string_view y_method) const;
};

class AndroidInterstitialAd : public BridgedAd<InterstitialAd> {
 public:
  AndroidInterstitialAd() : BridgedAd(AndroidConstants::CLASS_INTERSTITIAL_AD_KRANDEL_BRIDGE) {}

  void Init(AdUnit unit) override {
    Debug::Log("AdDebug: 進行5: AndroidInterstitialAd:Init");
    BridgedAd::Init(std::move(unit));
  }
};

class AndroidMovieRewardAd : public BridgedAd<MovieRewardAd> {
 public:
  AndroidMovieRewardAd()
      : BridgedAd(AndroidConstants::CLASS_MOVIE_REWARD_AD_KRANDEL_BRIDGE,
                  "registerMovieRewardCallback") {
    // Set in the body because an initializer list cannot name a member of the base.
    m_LogName = "AndroidMovieRewardAd";
  }

  void Init(AdUnit unit) override {
    Debug::Log("AndroidMovieRewardAd Init");
    if (unit) Debug::Log("AndroidMovieRewardAd adInfo=" + unit->description);
    BridgedAd::Init(std::move(unit));
  }

 private:
  // Init thus logs "AndroidMovieRewardAd 1" to "AndroidMovieRewardAd 4", and the last number seen
  // tells how far it came.
  void LogInitStep(int step) const override { LogCall(std::to_string(step)); }
};

class AndroidRectMovieAd : public BridgedAd<RectMovieAd> {
 public:
  AndroidRectMovieAd()
      : BridgedAd(AndroidConstants::CLASS_RECT_MOVIE_AD_KRANDEL_BRIDGE,
                  "registerRectMovieCallback") {
    m_LogName = "AndroidRectMovieAd";
  }
};

class AndroidExpansionPossibleMovieAd : public BridgedAd<ExpansionPossibleMovieAd> {
 public:
  // Registers through the same method name as the rect movies, but on its own plugin class.
  AndroidExpansionPossibleMovieAd()
      : BridgedAd(AndroidConstants::CLASS_EXPANSION_POSSIBLE_MOVIE_AD_KRANDEL_BRIDGE,
                  "registerRectMovieCallback") {
    m_LogName = "AndroidExpansionPossibleMovieAd";
  }

  void UpdateExpansionPossibleMovieViewFrame(float bottom, float trailing) override {
    // Sent without the ad's number, so it addresses the plugin class as a whole and not this one
    // ad.
    Bridge().Call("updateExpansionPossibleMovieViewFrame", bottom, trailing);
  }
};

}  // namespace jp::co::vesko::ad
