// An ad object stands for one advertisement of one ad unit. It lives on a scene object of its own,
// by whose name the ad plugin sends its replies; they never arrive inside the call that asked.
//
// The classes here do nothing by themselves. bridged_ads.h has the ones that drive the plugin.
#pragma once

#include <string>

#include "ads/ad_information.h"
#include "engine/scene/component.h"

namespace jp::co::vesko::ad {

struct AdCallback {
  Listeners<> onAdLoaded;
  Listeners<> onAdClicked;
  Listeners<> onAdClosed;
  Listeners<const std::string&> onAdLoadFailed;
  Listeners<> onAdDisplay;
  Listeners<const std::string&> onAdDisplayFailed;
};

class Ad : public Component {
 public:
  // After a failed load the ad loads again by itself, this often in a row. The delay doubles.
  static constexpr int OWN_RELOADS = 3;
  static constexpr float FIRST_RELOAD_DELAY = 2;  // seconds

  static void Describe(Fields<Ad>& fields);

  virtual void Init(AdUnit unit) { m_AdInformation = std::move(unit); }
  virtual void Load() {}
  virtual void Show() {}
  virtual void Hide() {}
  virtual void PauseAd() {}
  virtual void ResumeAd() {}
  virtual void DestroyAd() {}

  const AdUnit& Information() const { return m_AdInformation; }
  AdNetwork GetAdNetwork() const { return m_AdInformation->GetAdNetwork(); }
  void AllowMoreReloads(int count) { m_ReloadLimit += count; }

  AdCallback callback;

 protected:
  // A uniquely named object under the root that keeps ads across scene loads.
  static Ref<SceneObject> CreateObject(const std::string& base_name);

  bool IsDestroyed() const { return m_Destroyed; }

  // Does nothing once the ad is being destroyed.
  template <class... Args, class... Values>
  void Raise(Listeners<Args...>& event, const Values&... values) {
    if (!m_Destroyed) event(values...);
  }

  void OnAdLoaded();

 private:
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void OnAdLoadFailed(const std::string& description);
  void OnAdDisplay() { Raise(callback.onAdDisplay); }
  void OnAdDisplayFailed(const std::string& description);
  void OnAdClicked() { Raise(callback.onAdClicked); }
  void OnAdClosed() { Raise(callback.onAdClosed); }
  Routine ReloadAfter(float seconds);

  AdUnit m_AdInformation;
  bool m_Destroyed = false;
  int m_ReloadLimit = OWN_RELOADS;
  int m_Reloads = 0;  // since the last successful load
  RoutineHandle m_Reload;
};

// A banner or a native view. Its geometry is in screen pixels from the top left.
class ViewAd : public Ad {
 public:
  enum class VerticalAlign { Top, Middle, Bottom };
  enum class HorizontalAlign { Left, Right, Center };

  struct Frame {
    Vec2 position;  // of the top-left corner
    Vec2 size;      // before scaling
  };

  static Ref<ViewAd> CreateInstance();

  virtual void SetVisibility(bool /*visible*/) {}
  virtual void SetScale(Vec2 /*scale*/) {}
  virtual Vec2 GetScale() const { return {1, 1}; }
  virtual Frame GetViewFrame() const { return {}; }
  virtual void UpdateViewFrame(const Frame& /*frame*/) {}

  Vec2 Position() const { return GetViewFrame().position; }
  void SetPosition(Vec2 position) { UpdateViewFrame({position, Size()}); }
  Vec2 Size() const { return GetViewFrame().size; }
  void SetSize(Vec2 size) { UpdateViewFrame({Position(), size}); }
  Vec2 ScaledSize() const { return Size() * GetScale(); }

  // Moves the view from where it is.
  void SetMargins(float top, float left, float bottom, float right);
  void SetAlign(VerticalAlign vertical, HorizontalAlign horizontal);
};

class InterstitialAd : public Ad {
 public:
  static Ref<InterstitialAd> CreateInstance();
};

struct AdMovieRewardCallback {
  Listeners<> onMovieRewardAdDisplayComplete;  // watched to the end
};

class MovieRewardAd : public Ad {
 public:
  static void Describe(Fields<MovieRewardAd>& fields);
  static Ref<MovieRewardAd> CreateInstance();

  AdMovieRewardCallback movieRewardCallback;

 private:
  void OnMovieRewardAdDisplayComplete();
};

struct AdRectMovieCallback {
  Listeners<> onRectMovieAdDisplayComplete;
};

class RectMovieAd : public Ad {
 public:
  static void Describe(Fields<RectMovieAd>& fields);
  static Ref<RectMovieAd> CreateInstance();

  AdRectMovieCallback rectMovieCallback;

 private:
  void OnRectMovieAdDisplayComplete();
};

struct AdExpansionPossibleMovieCallback {
  Listeners<> onExpansionPossibleMovieAdDisplayComplete;
  Listeners<> onExpandedMovie;  // opened to full size
};

class ExpansionPossibleMovieAd : public Ad {
 public:
  static void Describe(Fields<ExpansionPossibleMovieAd>& fields);
  static Ref<ExpansionPossibleMovieAd> CreateInstance();

  // Insets from the screen's edges, in pixels.
  virtual void UpdateExpansionPossibleMovieViewFrame(float /*bottom*/, float /*trailing*/) {}

  AdExpansionPossibleMovieCallback expansionPossibleMovieCallback;

 private:
  void OnExpansionPossibleMovieAdDisplayComplete();
  void OnExpandedMovie();
};

class ScreenInfo {
 public:
  static float Width();  // pixels
  static float Height();
  // Pixels in one density-independent point; 1 without the ad plugin.
  static float Scale();
};

}  // namespace jp::co::vesko::ad
