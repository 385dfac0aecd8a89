/*
 * Plays a rewarded movie for one spot by walking a list of units, one unit per failed attempt.
 * Init draws a unit and lines up the fallbacks behind it; Play shows the unit at m_Attempt and
 * listens to its ad. The ad's events end in Report, which stops listening and then calls the
 * result action. A failure moves m_Attempt on, but the next unit is tried only when the caller
 * plays again.
 */
#include "ads/ad_play_objects.h"

#include <map>

#include "engine/base/error.h"
#include "framework/debug.h"
#include "framework/system_language_manager.h"

namespace jp::co::vesko::ad {
namespace {

std::string NotReadyText() {
  return SystemLanguageManager::GetText(
      SystemLanguageManager::TextIndex::HINT_DIALOG_NOT_READY_MSG);
}

// The spot's other units that have a weight, heaviest first.
std::vector<AdUnit> Fallbacks(const SpotInformation& spot, const AdUnit& drawn) {
  // A longer table is accepted, but a shorter one would be read past its end below: three units
  // with two weights throw.
  if (spot.probabilityTable.size() < spot.ads.size()) {
    throw DataError("A rewarded spot needs a weight for each unit. " + spot.identifier);
  }
  // Sorted by falling weight, and equal weights keep the spot's order. With A 20, B 50 and C 20,
  // and none of them drawn, the result is B, A, C.
  std::multimap<int, AdUnit, std::greater<>> by_weight;
  for (std::size_t i = 0; i < spot.ads.size(); ++i) {
    const float weight = spot.probabilityTable[i];
    if (spot.ads[i] != drawn && weight > 0) by_weight.emplace(Hundredths(weight), spot.ads[i]);
  }
  std::vector<AdUnit> units;
  for (const auto& [weight, unit] : by_weight) units.push_back(unit);
  return units;
}

}  // namespace

// Without a spot or a drawn unit the list stays empty, so IsImpossibleMoviePlay is true at once
// and Play reports a failure without using the manager.
void AdMovieRewardPlayObject::Init(const std::string& spot_id, AdManager& manager) {
  m_Manager = &manager;
  m_IsSuccess = false;
  m_Attempt = 0;
  m_Units.clear();
  const SpotInformation* spot = manager.GetSpotInformationById(spot_id);
  const AdUnit drawn = spot ? manager.DrawAdInformation(*spot) : nullptr;
  if (!drawn) {
    Debug::Log("AdManagerよりSpotInformationを取得できません");
    return;
  }
  m_Units = Fallbacks(*spot, drawn);
  // The drawn unit goes first, whatever its weight, so that attempt 0 plays it.
  m_Units.insert(m_Units.begin(), drawn);
}

void AdMovieRewardPlayObject::Play(Result result) {
  onMovieRewardAdCallbackDelete();
  // Stored before anything can fail, because the paths below may report before Play returns.
  m_Callback = std::move(result);
  if (IsImpossibleMoviePlay()) {
    Report(false, NotReadyText());
    return;
  }
  m_MovieRewardAd = m_Manager->ShowMovieRewardAd(m_Units[m_Attempt]);
  // An unpooled unit counts as a failed attempt, so the next Play moves on to the following unit.
  if (!m_MovieRewardAd) {
    OnFailed("not pooled");
    return;
  }
  AdCallback& events = m_MovieRewardAd->callback;
  // These four pairs must match the ones removed in onMovieRewardAdCallbackDelete. The ad stays in
  // the manager's pool, so a listener left behind could be called after this object is gone.
  events.onAdLoadFailed.Add({this, &AdMovieRewardPlayObject::OnFailed});
  events.onAdDisplayFailed.Add({this, &AdMovieRewardPlayObject::OnFailed});
  events.onAdClosed.Add({this, &AdMovieRewardPlayObject::OnClosed});
  m_MovieRewardAd->movieRewardCallback.onMovieRewardAdDisplayComplete.Add(
      {this, &AdMovieRewardPlayObject::OnWatched});
}

bool AdMovieRewardPlayObject::IsImpossibleMoviePlay() const { return m_Attempt >= m_Units.size(); }

void AdMovieRewardPlayObject::onMovieRewardAdCallbackDelete() {
  // Emptying the member first makes a repeated call do nothing, and the local handle holds the ad
  // while its listeners are removed.
  const Ref<MovieRewardAd> ad = std::exchange(m_MovieRewardAd, {});
  if (!ad) return;
  ad->callback.onAdLoadFailed.Remove({this, &AdMovieRewardPlayObject::OnFailed});
  ad->callback.onAdDisplayFailed.Remove({this, &AdMovieRewardPlayObject::OnFailed});
  ad->callback.onAdClosed.Remove({this, &AdMovieRewardPlayObject::OnClosed});
  ad->movieRewardCallback.onMovieRewardAdDisplayComplete.Remove(
      {this, &AdMovieRewardPlayObject::OnWatched});
}

void AdMovieRewardPlayObject::OnFailed(const std::string& /*description*/) {
  // After a full view a late failure is ignored, and the close still reports success.
  if (m_IsSuccess) return;
  ++m_Attempt;
  Report(false, NotReadyText());
}

// Only notes the full view; the report waits for the close.
void AdMovieRewardPlayObject::OnWatched() { m_IsSuccess = true; }

// Leaving early does not advance m_Attempt, so another Play shows the same unit again.
void AdMovieRewardPlayObject::OnClosed() { Report(m_IsSuccess, m_IsSuccess ? "" : CANCEL); }

// Nothing may touch this object after the call.
void AdMovieRewardPlayObject::Report(bool success, const std::string& message) {
  // Must come before the action, which may call Play and attach to an ad: detaching afterwards
  // would cut off that new ad, or touch a destroyed object.
  onMovieRewardAdCallbackDelete();
  m_Callback(success, message);
}

}  // namespace jp::co::vesko::ad
