// The game never names an ad network. It names a spot, and the manager draws one of the spot's ad
// units and hands back an ad of the right kind.
//
// Full-screen ads are made and loaded once, by Init, and stay in pools so that a show needs no
// load. View ads and native ads are made on request and belong to whoever asked.
//
// An unknown spot or an unpooled unit gives an empty handle. Inconsistent master data throws
// DataError.
#pragma once

#include <string_view>
#include <vector>

#include "ads/ad.h"
#include "ads/ad_information.h"

namespace jp::co::vesko::ad {

class KrandelNativeAd;

class AdManager {
 public:
  // Reloads that the manager grants each of its ads beyond the ad's own.
  static constexpr int RETRY_COUNT = 3;

  static AdManager& Instance();

  static bool IsViewAd(AdType type) { return type < AdType::Interstitial; }
  static bool IsInterstitialAd(AdType type);
  static bool IsMovieRewardAd(AdType type) { return type == AdType::MovieReward; }
  static bool IsRectMovieAd(AdType type) { return type == AdType::RectMovie; }
  static bool IsExpansionPossibleMovieAd(AdType type) {
    return type == AdType::ExpansionPossibleMovie;
  }

  // Only the first call counts. Without a master there are no spots.
  void Init(Asset<SpotInformationMaster> master);

  const SpotInformation* GetSpotInformationById(std::string_view id) const;
  AdUnit DrawAdInformation(const SpotInformation& spot) const;
  // The unit that the lottery gives for a draw from 0 to 99.
  static AdUnit UnitForDraw(const SpotInformation& spot, int draw);

  // None of these loads the new ad.
  Ref<ViewAd> CreateViewAd(std::string_view spot_id);
  Ref<KrandelNativeAd> CreateKrandelNativeAd(std::string_view spot_id);
  Ref<MovieRewardAd> CreateMovieRewardAd(std::string_view spot_id);
  Ref<RectMovieAd> CreateRectMovieAd(std::string_view spot_id);
  Ref<ExpansionPossibleMovieAd> CreateExpansionPossibleMovieAd(std::string_view spot_id);

  Ref<InterstitialAd> ShowInterstitialAd(std::string_view spot_id);
  Ref<MovieRewardAd> ShowMovieRewardAd(const AdUnit& unit);
  Ref<RectMovieAd> ShowRectMovieAd(const AdUnit& unit);
  Ref<ExpansionPossibleMovieAd> ShowExpansionPossibleMovieAd(const AdUnit& unit, float bottom,
                                                             float trailing);
  Ref<ExpansionPossibleMovieAd> HideExpansionPossibleMovieAd(const AdUnit& unit);

  Ref<MovieRewardAd> GetMovieRewardAdBySpotInformation(const AdUnit& unit) const;
  Ref<RectMovieAd> GetRectMovieAdBySpotInformation(const AdUnit& unit) const;
  Ref<ExpansionPossibleMovieAd> GetExpansionPossibleMovieAdBySpotInformation(
      const AdUnit& unit) const;

  void ClearInterstitialPool();
  void ClearRewardMovieAdPool();
  void ClearRectMoviePool();
  void ClearExpansionPossibleMovieAdPool();

 private:
  template <class Kind>
  using Pool = std::vector<Ref<Kind>>;

  AdUnit DrawForSpot(std::string_view spot_id) const;
  template <class Kind>
  void Preload(Pool<Kind>& pool);

  Asset<SpotInformationMaster> m_MasterData;
  Pool<InterstitialAd> m_InterstitialPool;
  Pool<MovieRewardAd> m_MovieRewardPool;
  Pool<RectMovieAd> m_RectMoviePool;
  Pool<ExpansionPossibleMovieAd> m_ExpansionPossibleMoviePool;
  bool m_IsInitialized = false;
};

}  // namespace jp::co::vesko::ad
