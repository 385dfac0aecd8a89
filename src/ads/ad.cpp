/*
 * Creates the scene objects that ads live on and turns the plugin's replies into callbacks for the
 * game. A reply arrives as a named message, reaches the handler that Describe binds to it and goes
 * out through Raise, which falls silent once m_Destroyed is set. A failed load takes a detour:
 * OnAdLoadFailed starts ReloadAfter, whose Load brings the next reply, until one succeeds or the
 * limit is reached.
 */
#include "ads/ad.h"

#include "ads/bridged_ads.h"
#include "engine/graphics/camera.h"
#include "engine/scene/fields.h"
#include "framework/debug.h"

namespace jp::co::vesko::ad {
namespace {

struct AdRoot {
  Ref<SceneObject> object;
};

}  // namespace

// The strings are the names that incoming messages are matched by. Changing one cuts its handler
// off, while renaming a method has no such effect.
void Ad::Describe(Fields<Ad>& fields) {
  fields.Message("OnAdLoaded", &Ad::OnAdLoaded);
  fields.Message("OnAdLoadFailed", &Ad::OnAdLoadFailed);
  fields.Message("OnAdDisplay", &Ad::OnAdDisplay);
  fields.Message("OnAdDisplayFailed", &Ad::OnAdDisplayFailed);
  fields.Message("OnAdClicked", &Ad::OnAdClicked);
  fields.Message("OnAdClosed", &Ad::OnAdClosed);
}

Ref<SceneObject> Ad::CreateObject(const std::string& base_name) {
  Ref<SceneObject>& root = World::State<AdRoot>().object;
  if (!root) {
    root = SceneObject::Create("VeskoAds");
    root->KeepAcrossScenes();
  }
  const Ref<SceneObject> object = SceneObject::Create(base_name, root);
  // The instance id exists only once the object does, so the unique name is set in a second step.
  // Two ads of the same kind would otherwise share the name that replies are addressed to.
  object->SetName(base_name + std::to_string(object->InstanceId()));
  return object;
}

void Ad::OnDestroy() {
  // Set before DestroyAd, so that whatever the teardown raises is already dropped.
  m_Destroyed = true;
  DestroyAd();
}

void Ad::OnApplicationPause(bool paused) {
  if (paused) {
    PauseAd();
  } else {
    ResumeAd();
  }
}

void Ad::OnAdLoaded() {
  m_Reloads = 0;
  // A reload can still be waiting when a Load from elsewhere succeeds. Left running, it would load
  // again over the ad that has just arrived.
  m_Reload.Stop();
  Raise(callback.onAdLoaded);
}

void Ad::OnAdLoadFailed(const std::string& description) {
  if (m_Destroyed) return;
  // Counts of 0, 1 and 2 give waits of 2, 4 and 8 seconds. A failure during a wait neither starts
  // a second reload nor counts towards the limit. Listeners hear of every failure, also of one
  // that a reload follows.
  if (m_Reloads < m_ReloadLimit && !m_Reload.IsRunning()) {
    m_Reload = StartRoutine(ReloadAfter(std::ldexp(FIRST_RELOAD_DELAY, m_Reloads++)));
  }
  callback.onAdLoadFailed(description);
}

void Ad::OnAdDisplayFailed(const std::string& description) {
  Debug::Log("ShowFaild::" + description);
  Raise(callback.onAdDisplayFailed, description);
}

Routine Ad::ReloadAfter(float seconds) {
  co_await Seconds(seconds);
  // The reply comes after this routine has ended, so another failure finds it no longer running
  // and can start the next.
  Load();
}

Ref<ViewAd> ViewAd::CreateInstance() {
  return CreateObject("ViewAd")->AddComponent<AndroidViewAd>();
}

// Shifts by the difference of opposite margins: top 10 and bottom 30 move the view up by 20
// pixels. The shift is relative, so a repeated call moves it again.
void ViewAd::SetMargins(float top, float left, float bottom, float right) {
  SetPosition(Position() + Vec2(left - right, top - bottom));
}

void ViewAd::SetAlign(VerticalAlign vertical, HorizontalAlign horizontal) {
  // Uses the current scale, so set the scale first. A view 640 wide at scale 1.5 covers 960 of
  // 1080 pixels; the slack of 120 puts Center at 60 and Right at 120.
  const Vec2 slack = Screen::Size() - ScaledSize();
  Vec2 position;
  if (vertical == VerticalAlign::Middle) position.y = slack.y / 2;
  if (vertical == VerticalAlign::Bottom) position.y = slack.y;
  if (horizontal == HorizontalAlign::Center) position.x = slack.x / 2;
  if (horizontal == HorizontalAlign::Right) position.x = slack.x;
  SetPosition(position);
}

Ref<InterstitialAd> InterstitialAd::CreateInstance() {
  return CreateObject("InterstitialAd")->AddComponent<AndroidInterstitialAd>();
}

void MovieRewardAd::Describe(Fields<MovieRewardAd>& fields) {
  fields.Base<Ad>();
  fields.Message("OnMovieRewardAdDisplayComplete", &MovieRewardAd::OnMovieRewardAdDisplayComplete);
}

Ref<MovieRewardAd> MovieRewardAd::CreateInstance() {
  return CreateObject("MovieRewardAd")->AddComponent<AndroidMovieRewardAd>();
}

void MovieRewardAd::OnMovieRewardAdDisplayComplete() {
  Debug::Log("OnMovieRewardAdDisplayComplete start");
  Debug::Log(IsDestroyed() ? "OnMovieRewardAdDisplayComplete destroyed"
                           : "OnMovieRewardAdDisplayComplete callback start");
  Raise(movieRewardCallback.onMovieRewardAdDisplayComplete);
}

void RectMovieAd::Describe(Fields<RectMovieAd>& fields) {
  fields.Base<Ad>();
  fields.Message("OnRectMovieAdDisplayComplete", &RectMovieAd::OnRectMovieAdDisplayComplete);
}

Ref<RectMovieAd> RectMovieAd::CreateInstance() {
  return CreateObject("RectMovieAd")->AddComponent<AndroidRectMovieAd>();
}

void RectMovieAd::OnRectMovieAdDisplayComplete() {
  Raise(rectMovieCallback.onRectMovieAdDisplayComplete);
}

void ExpansionPossibleMovieAd::Describe(Fields<ExpansionPossibleMovieAd>& fields) {
  fields.Base<Ad>();
  fields.Message("OnExpansionPossibleMovieAdDisplayComplete",
                 &ExpansionPossibleMovieAd::OnExpansionPossibleMovieAdDisplayComplete);
  fields.Message("OnExpandedMovie", &ExpansionPossibleMovieAd::OnExpandedMovie);
}

Ref<ExpansionPossibleMovieAd> ExpansionPossibleMovieAd::CreateInstance() {
  return CreateObject("ExpansionPossibleMovieAd")->AddComponent<AndroidExpansionPossibleMovieAd>();
}

void ExpansionPossibleMovieAd::OnExpansionPossibleMovieAdDisplayComplete() {
  Raise(expansionPossibleMovieCallback.onExpansionPossibleMovieAdDisplayComplete);
}

void ExpansionPossibleMovieAd::OnExpandedMovie() {
  Raise(expansionPossibleMovieCallback.onExpandedMovie);
}

float ScreenInfo::Width() { return Screen::Size().x; }

float ScreenInfo::Height() { return Screen::Size().y; }

float ScreenInfo::Scale() {
  const auto bridge = PluginHandle::Bind(AndroidConstants::CLASS_AD_KRANDEL_BRIDGE);
  return bridge ? bridge.Call("getScreenScale").AsFloat() : 1;
}

}  // namespace jp::co::vesko::ad
