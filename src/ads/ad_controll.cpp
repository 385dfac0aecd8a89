/*
 * Keeps one view per spot name and forwards each operation to the view found under that name. Init
 * fills the map, and everything else goes through GetViewAd, whose empty result turns the call
 * into a no-op. Calls made before a successful Init are therefore lost, callback registrations
 * included.
 */
#include "ads/ad_controll.h"

#include "ads/ad_manager.h"
#include "framework/debug.h"
#include "framework/utility_manager_script.h"

namespace jp::co::vesko::ad {

// Looks up with find, not operator[], so asking for an unknown spot adds no empty entry to the
// map.
Ref<ViewAd> AdControll::GetViewAd(const std::string& spot) const {
  const auto found = m_ViewAdDoc.find(spot);
  return found == m_ViewAdDoc.end() ? Ref<ViewAd>() : found->second;
}

void AdControll::SetScale(const std::string& spot, Vec2 scale) {
  if (const auto view = GetViewAd(spot)) view->SetScale(scale);
}

void AdControll::SetAlign(const std::string& spot, ViewAd::VerticalAlign vertical,
                          ViewAd::HorizontalAlign horizontal) {
  if (const auto view = GetViewAd(spot)) view->SetAlign(vertical, horizontal);
}

void AdControll::SetMargins(const std::string& spot, float top, float left, float bottom,
                            float right) {
  if (const auto view = GetViewAd(spot)) view->SetMargins(top, left, bottom, right);
}

void AdControll::SetPosition(const std::string& spot, Vec2 position) {
  if (const auto view = GetViewAd(spot)) view->SetPosition(position);
}

void AdControll::SetSize(const std::string& spot, Vec2 size) {
  if (const auto view = GetViewAd(spot)) view->SetSize(size);
}

void AdControll::Hide(const std::string& spot) {
  if (const auto view = GetViewAd(spot)) view->Hide();
}

void AdControll::Show(const std::string& spot) {
  if (const auto view = GetViewAd(spot)) {
    // The load is requested before the show and its reply comes later, so Show is called while the
    // new load is still under way.
    view->Load();
    view->Show();
  }
}

void AdControll::ShowALL() {
  // Show looks each view up again by name but leaves the map unchanged, so the iteration stays
  // valid.
  for (const auto& [spot, view] : m_ViewAdDoc) Show(spot);
}

void AdControll::HideALL() {
  for (const auto& [spot, view] : m_ViewAdDoc) Hide(spot);
}

// The action is attached to the view, not to the spot's name, so the view has to exist by now. It
// is raised for each successful load, hence also for the loads that later calls of Show start.
void AdControll::RegisterCallbackOnAdLoaded(const std::string& spot, Action<> action) {
  if (const auto view = GetViewAd(spot)) view->callback.onAdLoaded.Add(std::move(action));
}

// Raised for each failed attempt, including those after which the ad reloads by itself, so one
// call does not mean that the ad has given up.
void AdControll::RegisterCallbackOnAdLoadFailed(const std::string& spot, FailureAction action) {
  if (const auto view = GetViewAd(spot)) view->callback.onAdLoadFailed.Add(std::move(action));
}

void AdControll::RegisterCallbackOnAdDisplay(const std::string& spot, Action<> action) {
  if (const auto view = GetViewAd(spot)) view->callback.onAdDisplay.Add(std::move(action));
}

void AdControll::RegisterCallbackOnAdDisplayFailed(const std::string& spot, FailureAction action) {
  if (const auto view = GetViewAd(spot)) view->callback.onAdDisplayFailed.Add(std::move(action));
}

void AdControll::RegisterCallbackOnAdClicked(const std::string& spot, Action<> action) {
  if (const auto view = GetViewAd(spot)) view->callback.onAdClicked.Add(std::move(action));
}

void AdControll::RegisterCallbackOnAdClosed(const std::string& spot, Action<> action) {
  if (const auto view = GetViewAd(spot)) view->callback.onAdClosed.Add(std::move(action));
}

bool AdBannerControll::Init(const std::string& spot, bool needs_16x9) {
  Debug::Log("!!!!!! [AdBannerControll Init Start] : " + spot);
  // True does not promise a banner: it also covers a screen that fails the 16:9 test, where none
  // is made and later calls on the spot do nothing.
  if (GetViewAd(spot) || (needs_16x9 && !UtilityManagerScript::IsiPhone5())) return true;
  Debug::Log("!!!!!! [AdBannerControll Create Banner] : " + spot);
  const Ref<ViewAd> view = AdManager::Instance().CreateViewAd(spot);
  // Nothing is stored on failure, so the map holds no empty view and a later Init tries again.
  if (!view) return false;
  Debug::Log("!!!!!! [AdBannerControll Init End] : " + spot);
  // The unit was drawn when the view was created. The spot keeps that unit however often it is
  // shown, since a repeated Init returns early.
  m_ViewAdDoc[spot] = view;
  return true;
}

}  // namespace jp::co::vesko::ad
