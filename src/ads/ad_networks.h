// The ad unit of each network, with its parameters in the order that the ad plugin expects.
#pragma once

#include "ads/ad_information.h"

namespace jp::co::vesko::ad {

// Each entry pairs a parameter's key with the address of the field that holds its value. The two
// names are independent: "fbSpotId" is filled from fallbackSpotId, so renaming a field leaves the
// key as it was.
struct NendAdInformation : AdInformation {
  // The base is constructed before the fields below, so this list may take their addresses but
  // must not read their values. The addresses are those of this very object: a table carried over
  // into a copy would still point at the original's fields.
  NendAdInformation()
      : AdInformation(AdNetwork::Nend, {{"spotId", &spotId},
                                        {"apiKey", &apiKey, SECRET},
                                        {"fbSpotId", &fallbackSpotId},
                                        {"fbApiKey", &fallbackApiKey, SECRET},
                                        {"userId", UserId{.in_csv = false}, SECRET}}) {}
  // An integer, while the "spotId" of iMobile, Five and Adstir is text.
  int spotId = 0;
  std::string apiKey;
  int fallbackSpotId = 0;
  std::string fallbackApiKey;
};

struct AmoAdAdInformation : AdInformation {
  AmoAdAdInformation() : AdInformation(AdNetwork::AmoAd, {{"sid", &sid}}) {}
  std::string sid;
};

struct AdMobAdInformation : AdInformation {
  AdMobAdInformation() : AdInformation(AdNetwork::AdMob, {{"unitId", &unitId}}) {}
  std::string unitId;
};

struct ImobileAdInformation : AdInformation {
  ImobileAdInformation()
      : AdInformation(AdNetwork::iMobile,
                      {{"publisherId", &publisherId}, {"mediaId", &mediaId}, {"spotId", &spotId}}) {
  }
  std::string publisherId;
  std::string mediaId;
  std::string spotId;
};

// Of the two entries only appSignature carries SECRET.
struct ChartboostAdInformation : AdInformation {
  ChartboostAdInformation()
      : AdInformation(AdNetwork::Chartboost,
                      {{"appId", &appId}, {"appSignature", &appSignature, SECRET}}) {}
  std::string appId;
  std::string appSignature;
};

struct FiveAdInformation : AdInformation {
  FiveAdInformation()
      : AdInformation(AdNetwork::Five, {{"applicationId", &applicationId}, {"spotId", &spotId}}) {}
  std::string applicationId;
  std::string spotId;
};

// availableSpotIds is held as one string; nothing here splits it.
struct AdstirAdInformation : AdInformation {
  AdstirAdInformation()
      : AdInformation(
            AdNetwork::Adstir,
            {{"mediaId", &mediaId}, {"spotId", &spotId}, {"availableSpotIds", &availableSpotIds}}) {
  }
  std::string mediaId;
  std::string spotId;
  std::string availableSpotIds;
};

struct AdfuriAdInformation : AdInformation {
  AdfuriAdInformation() : AdInformation(AdNetwork::Adfuri, {{"appId", &appId}}) {}
  std::string appId;
};

// As in the Nend unit, userId is an entry without a field in the struct. Here it has in_csv =
// true, where Nend's has false.
struct CaRewardAdInformation : AdInformation {
  CaRewardAdInformation()
      : AdInformation(AdNetwork::CaReward, {{"mediaOwnerId", &mediaOwnerId},
                                            {"mediaId", &mediaId},
                                            {"userId", UserId{.in_csv = true}, SECRET},
                                            {"apiKey", &apiKey, SECRET},
                                            {"sdkToken", &sdkToken, SECRET}}) {}
  std::string mediaOwnerId;
  std::string mediaId;
  std::string apiKey;
  std::string sdkToken;
};

// It has the same key and field as the AdMob unit, so the network given to the base is what
// separates their parameters.
struct PolymoAdInformation : AdInformation {
  PolymoAdInformation() : AdInformation(AdNetwork::Polymo, {{"unitId", &unitId}}) {}
  std::string unitId;
};

struct MaioAdInformation : AdInformation {
  MaioAdInformation()
      : AdInformation(AdNetwork::Maio, {{"mediaId", &mediaId}, {"zoneId", &zoneId}}) {}
  std::string mediaId;
  std::string zoneId;
};

}  // namespace jp::co::vesko::ad
