/*
 * Chooses the ad unit for a spot and hands out the ad that shows it. Init stores the master and
 * preloads one ad per full-screen unit into the pool of its kind; the Show functions later look
 * the unit up there by identity. The Create functions bypass the pools and make a new ad at each
 * call. A missing master, spot, unit or pooled ad travels through as null and ends as an empty
 * Ref, while a unit of the wrong kind throws DataError.
 */
#include "ads/ad_manager.h"

#include <fmt/format.h>

#include <algorithm>

#include "ads/krandel_native_ad.h"
#include "engine/base/error.h"
#include "framework/debug.h"

namespace jp::co::vesko::ad {
namespace {

// How the manager tells the kinds apart, and what it calls them in messages.
struct KindTraits {
  bool (*serves)(AdType);
  std::string_view name;
  std::string_view pooled_type;
  std::string_view log_name;
  // A development log's lines after each unit and each spot of a preload; none for full screens.
  std::string_view unit_loaded = {};
  std::string_view spot_loaded = {};
};

// The unspecialised version has a null serves, so a kind needs its own entry before Create,
// FindChecked or Preload can use it. Kinds that are never pooled leave pooled_type empty.
template <class Kind>
constexpr KindTraits TRAITS{};
template <>
constexpr KindTraits TRAITS<ViewAd>{AdManager::IsViewAd, "ViewAd"};
template <>
constexpr KindTraits TRAITS<KrandelNativeAd>{
    [](AdType type) { return type == AdType::KrandelNative; }, "KrandelNativeAd"};
template <>
constexpr KindTraits TRAITS<InterstitialAd>{AdManager::IsInterstitialAd, "InterstitialAd",
                                            "AdType.Interstitial", "interstitialAd"};
template <>
constexpr KindTraits TRAITS<MovieRewardAd>{AdManager::IsMovieRewardAd,
                                           "MovieRewardAd",
                                           "AdType.MovieReward",
                                           "movieRewardAd",
                                           "動画リワード広告を初期化しました",
                                           "動画リワード広告をプリロードしました"};
template <>
constexpr KindTraits TRAITS<RectMovieAd>{AdManager::IsRectMovieAd,
                                         "RectMovieAd",
                                         "AdType.RectMovie",
                                         "rectMovieAd",
                                         "レクタングル動画広告を初期化しました",
                                         "レクタングル動画広告をプリロードしました"};
template <>
constexpr KindTraits TRAITS<ExpansionPossibleMovieAd>{
    AdManager::IsExpansionPossibleMovieAd, "ExpansionPossibleMovieAd",
    "AdType.ExpansionPossibleMovie",       "expansionPossibleMovieAd",
    "拡大可能動画広告を初期化しました",    "拡大可能動画広告をプリロードしました"};

// Expects a non-null unit; callers test that first. A Banner unit asked for as a rewarded ad
// yields "Selected AdType was Banner but, MovieRewardAd requires AdType.MovieReward."
void Require(const KindTraits& kind, const AdUnit& unit, std::string_view requirement) {
  if (kind.serves(unit->adType)) return;
  throw DataError(fmt::format("Selected AdType was {} but, {} requires {}.", NameOf(unit->adType),
                              kind.name, requirement));
}

template <class Kind>
Ref<Kind> Create(const AdUnit& unit) {
  if (!unit) return {};
  // Checked before the instance is created, so a throw leaves no scene object behind.
  Require(TRAITS<Kind>, unit, "other type");
  Ref<Kind> ad;
  if constexpr (std::is_same_v<Kind, KrandelNativeAd>) {
    ad = Kind::CreateInstance(*unit);
  } else {
    ad = Kind::CreateInstance();
  }
  ad->Init(unit);
  // Added to the ad's own limit of OWN_RELOADS. The ad is returned without having been loaded:
  // Preload does that for pooled ads, and other callers do it themselves.
  ad->AllowMoreReloads(AdManager::RETRY_COUNT);
  return ad;
}

template <class Kind>
Ref<Kind> Find(const std::vector<Ref<Kind>>& pool, const AdUnit& unit) {
  for (const Ref<Kind>& ad : pool) {
    // Matches the unit object itself, not its content, so callers must pass a unit that came from
    // the master. Empty entries are skipped before they are dereferenced.
    if (ad && ad->Information() == unit) return ad;
  }
  return {};
}

// Tells two failures apart: a unit of another kind throws, while one of the right kind that is not
// in the pool gives an empty Ref.
template <class Kind>
Ref<Kind> FindChecked(const std::vector<Ref<Kind>>& pool, const AdUnit& unit) {
  if (!unit) return {};
  Require(TRAITS<Kind>, unit, TRAITS<Kind>.pooled_type);
  return Find(pool, unit);
}

// The full-screen kind logs a pooled ad that it shows; the others, the unit asked for.
template <class Kind>
Ref<Kind> Show(const AdUnit& unit, Ref<Kind> ad) {
  if constexpr (std::is_same_v<Kind, InterstitialAd>) {
    if (ad) Debug::Log("AdDebug: Five: AdManager:Show:");
  } else if (unit) {
    Debug::Log(fmt::format("Show{} description={}", TRAITS<Kind>.name, unit->description));
  }
  // Shows without loading, relying on the load made earlier. The caller learns from an empty
  // result that nothing was shown.
  if (ad) ad->Show();
  return ad;
}

// Destroys the scene objects as well as dropping the references. Lookups then find nothing, and a
// second Init does not refill the pool because it returns at once.
template <class Kind>
void Clear(std::vector<Ref<Kind>>& pool) {
  for (const Ref<Kind>& ad : pool) {
    if (ad) ad->Object().Destroy();
  }
  pool.clear();
}

}  // namespace

AdManager& AdManager::Instance() { return World::State<AdManager>(); }

// The same three types that the master's check groups into one pool. If the two lists drift apart,
// a spot that passed the check can make Preload throw or be left out of the pool.
bool AdManager::IsInterstitialAd(AdType type) {
  return type == AdType::Interstitial || type == AdType::Fullscreen ||
         type == AdType::InterstitialVideo;
}

void AdManager::Init(Asset<SpotInformationMaster> master) {
  // The flag is set before any work is done, so a first call with a null master, or one that
  // throws, also uses up the only run.
  if (std::exchange(m_IsInitialized, true)) return;
  Debug::Log("AdDebug: AdManager:Init");
  m_MasterData = std::move(master);
  if (!m_MasterData) return;
  // Preload reads m_MasterData, so the master has to be stored by now.
  Preload(m_InterstitialPool);
  Preload(m_MovieRewardPool);
  Preload(m_RectMoviePool);
  Preload(m_ExpansionPossibleMoviePool);
}

template <class Kind>
void AdManager::Preload(Pool<Kind>& pool) {
  const auto is_of_kind = [](const AdUnit& unit) { return TRAITS<Kind>.serves(unit->adType); };
  const auto log = [](std::string_view line) {
    if (!line.empty()) Debug::Log(line);
  };
  for (const SpotInformation& spot : m_MasterData->spotList) {
    // Also true for a spot without units, which is skipped like a spot of another kind. The spot
    // line is logged even then.
    if (std::ranges::none_of(spot.ads, is_of_kind)) {
      log(TRAITS<Kind>.spot_loaded);
      continue;
    }
    // Parse rejects mixed kinds and repeated full-screen units already; these two checks cover a
    // master that was put together in another way.
    if (!std::ranges::all_of(spot.ads, is_of_kind)) {
      throw DataError("Some ad types were mix in same spot. " + spot.identifier);
    }
    for (const AdUnit& unit : spot.ads) {
      if (Find(pool, unit)) throw DataError("An ad unit occurs twice: " + unit->ToString());
      const Ref<Kind> ad = Create<Kind>(unit);
      // Added before Load so that the first failure is logged too, as is each failed reload. The
      // lambda holds its own reference to the unit, and ToString masks the secrets.
      ad->callback.onAdLoadFailed.Add([unit](const std::string& description) {
        Debug::LogError(fmt::format("Can not load {} {} @ {}", TRAITS<Kind>.log_name, description,
                                    unit->ToString()));
      });
      ad->Load();
      pool.push_back(ad);
      log(TRAITS<Kind>.unit_loaded);
    }
    log(TRAITS<Kind>.spot_loaded);
  }
}

// The pointer leads into the stored master and is good only as long as that master is kept. If an
// identifier occurs twice, the first spot wins.
const SpotInformation* AdManager::GetSpotInformationById(std::string_view id) const {
  if (!m_MasterData) return nullptr;
  const auto& spots = m_MasterData->spotList;
  const auto found = std::ranges::find(spots, id, &SpotInformation::identifier);
  return found == spots.end() ? nullptr : &*found;
}

AdUnit AdManager::DrawAdInformation(const SpotInformation& spot) const {
  // Without the lottery the draw is ignored, so a plain 0 will do and no random number is used up.
  return UnitForDraw(spot, spot.useLottery ? Random::Range(0, 100) : 0);
}

AdUnit AdManager::UnitForDraw(const SpotInformation& spot, int draw) {
  if (spot.ads.empty()) return nullptr;
  if (!spot.useLottery) return spot.ads.front();
  if (spot.probabilityTable.size() != spot.ads.size()) {
    throw DataError("Mismatch has occured between Ad amount and Probability table. " +
                    spot.identifier);
  }
  // The first unit also wins the draw 0, and whatever the weights leave over.
  int sum = 0;
  // Weights 0.7 and 0.3 give running sums of 70 and 100: a draw of 70 picks the first unit and 71
  // the second. With 0.5 and 0.25 the sums end at 75, so a draw of 80 leaves the loop and falls to
  // the first unit. A later unit of weight 0 is never picked, because it does not raise the sum.
  for (std::size_t i = 0; i < spot.ads.size(); ++i) {
    sum += Hundredths(spot.probabilityTable[i]);
    if (sum >= draw) return spot.ads[i];
  }
  return spot.ads.front();
}

AdUnit AdManager::DrawForSpot(std::string_view spot_id) const {
  const SpotInformation* spot = GetSpotInformationById(spot_id);
  // Null for an unknown spot and for a spot without units alike; Create and FindChecked both turn
  // it into an empty Ref.
  return spot ? DrawAdInformation(*spot) : nullptr;
}

Ref<ViewAd> AdManager::CreateViewAd(std::string_view spot_id) {
  return Create<ViewAd>(DrawForSpot(spot_id));
}

Ref<KrandelNativeAd> AdManager::CreateKrandelNativeAd(std::string_view spot_id) {
  return Create<KrandelNativeAd>(DrawForSpot(spot_id));
}

// Like the two functions after it, makes an ad outside the pool although its kind is pooled. The
// caller has to load it, and clearing the pool does not destroy it.
Ref<MovieRewardAd> AdManager::CreateMovieRewardAd(std::string_view spot_id) {
  return Create<MovieRewardAd>(DrawForSpot(spot_id));
}

Ref<RectMovieAd> AdManager::CreateRectMovieAd(std::string_view spot_id) {
  return Create<RectMovieAd>(DrawForSpot(spot_id));
}

Ref<ExpansionPossibleMovieAd> AdManager::CreateExpansionPossibleMovieAd(std::string_view spot_id) {
  return Create<ExpansionPossibleMovieAd>(DrawForSpot(spot_id));
}

Ref<InterstitialAd> AdManager::ShowInterstitialAd(std::string_view spot_id) {
  Debug::Log(fmt::format("AdDebug: Five: AdManager:ShowInterstitialAd:spotId[{}]", spot_id));
  // Draws anew on each call, so a spot with a lottery can show a different unit each time. The
  // other Show functions take a unit that the caller has already chosen.
  const AdUnit unit = DrawForSpot(spot_id);
  return Show(unit, FindChecked(m_InterstitialPool, unit));
}

Ref<MovieRewardAd> AdManager::ShowMovieRewardAd(const AdUnit& unit) {
  return Show(unit, FindChecked(m_MovieRewardPool, unit));
}

Ref<RectMovieAd> AdManager::ShowRectMovieAd(const AdUnit& unit) {
  return Show(unit, FindChecked(m_RectMoviePool, unit));
}

Ref<ExpansionPossibleMovieAd> AdManager::ShowExpansionPossibleMovieAd(const AdUnit& unit,
                                                                      float bottom,
                                                                      float trailing) {
  const auto ad = FindChecked(m_ExpansionPossibleMoviePool, unit);
  // The frame is set before Show so that the ad appears in its place from the start.
  if (ad) ad->UpdateExpansionPossibleMovieViewFrame(bottom, trailing);
  return Show(unit, ad);
}

Ref<ExpansionPossibleMovieAd> AdManager::HideExpansionPossibleMovieAd(const AdUnit& unit) {
  const auto ad = FindChecked(m_ExpansionPossibleMoviePool, unit);
  // The ad stays in its pool, so the same unit can be shown again later.
  if (ad) ad->Hide();
  return ad;
}

// Unlike the Show functions, this lookup and the two below do not check the kind: a unit of
// another kind gives an empty Ref and does not throw.
Ref<MovieRewardAd> AdManager::GetMovieRewardAdBySpotInformation(const AdUnit& unit) const {
  return Find(m_MovieRewardPool, unit);
}

Ref<RectMovieAd> AdManager::GetRectMovieAdBySpotInformation(const AdUnit& unit) const {
  return Find(m_RectMoviePool, unit);
}

Ref<ExpansionPossibleMovieAd> AdManager::GetExpansionPossibleMovieAdBySpotInformation(
    const AdUnit& unit) const {
  return Find(m_ExpansionPossibleMoviePool, unit);
}

void AdManager::ClearInterstitialPool() { Clear(m_InterstitialPool); }

void AdManager::ClearRewardMovieAdPool() { Clear(m_MovieRewardPool); }

void AdManager::ClearRectMoviePool() { Clear(m_RectMoviePool); }

void AdManager::ClearExpansionPossibleMovieAdPool() { Clear(m_ExpansionPossibleMoviePool); }

}  // namespace jp::co::vesko::ad
