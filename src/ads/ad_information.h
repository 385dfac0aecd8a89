// The ad spot master. The game asks for a spot, a placement such as the left banner of the stage
// select; the master says which ad units, of which networks, may serve it.
//
//   {"spotList": [{"identifier": "Zindo_Hint_MovieReward", "useLottery": true,
//                  "probabilityTable": [0.7, 0.3],
//                  "ads": [{"network": "Maio", "adType": "MovieReward", "zoneId": "..."}, ...]}]}
//
// A unit's other keys are its network's parameters, as the ad plugin gets them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/assets.h"

namespace jp::co::vesko::ad {

enum class AdType {
  Banner,
  VerticalBanner,
  Native,
  Interstitial,
  KrandelNative,
  Fullscreen,
  MovieReward,
  RectMovie,
  ExpansionPossibleMovie,
  InterstitialVideo,
};

enum class AdNetwork {
  Nend,
  AmoAd,
  AdMob,
  iMobile,
  Chartboost,
  Five,
  Adstir,
  Adfuri,
  CaReward,
  Polymo,
  Maio,
};

EnumNames NamesOf(AdType);
EnumNames NamesOf(AdNetwork);
std::string_view NameOf(AdType type);
std::string_view NameOf(AdNetwork network);

// One ad unit of one network. Units are told apart by identity, not by content.
class AdInformation {
 public:
  static Asset<AdInformation> Load(const std::string& path);
  static Asset<AdInformation> FromJson(const Json& value, FieldReader& reader);

  virtual ~AdInformation() = default;

  AdNetwork GetAdNetwork() const { return m_Network; }
  // Safe to log: keys, tokens and the user id are masked.
  std::string ToString() const;
  // These two hold the keys and tokens. Never log them.
  std::string SerializeSpotInfoJson() const;
  std::string SerializeSpotInfoCSV() const;
  // Throws DataError for a missing key or a malformed number.
  void RestoreSpotInfo(const std::map<std::string, std::string>& table);

  std::string description;
  AdType adType = AdType::Banner;

 protected:
  static constexpr bool SECRET = true;

  // Stands for the player's id on the game server.
  struct UserId {
    bool in_csv;
  };
  struct Parameter {
    std::string key;
    std::variant<std::string*, int*, UserId> field;
    bool secret = false;
  };

  // The parameters point into the derived object.
  AdInformation(AdNetwork network, std::vector<Parameter> parameters)
      : m_Network(network), m_Parameters(std::move(parameters)) {}
  AdInformation(const AdInformation&) = delete;
  AdInformation& operator=(const AdInformation&) = delete;

 private:
  static Json ValueOf(const Parameter& parameter);

  AdNetwork m_Network;
  std::vector<Parameter> m_Parameters;
};

using AdUnit = Asset<AdInformation>;

struct SpotInformation {
  static void Describe(Fields<SpotInformation>& fields);

  std::string identifier;
  std::vector<AdUnit> ads;
  bool useLottery = false;              // without it the first unit always serves
  std::vector<float> probabilityTable;  // one fraction of 1 for each unit
};

struct SpotInformationMaster {
  static void Describe(Fields<SpotInformationMaster>& fields);
  // Both throw DataError.
  static Asset<SpotInformationMaster> Load(const std::string& path);
  static Asset<SpotInformationMaster> Parse(const Json& document, const std::string& origin);

  std::vector<SpotInformation> spotList;
};

// A weight as the lottery counts it: in whole hundredths.
inline int Hundredths(float weight) { return static_cast<int>(weight * 100.0f); }

}  // namespace jp::co::vesko::ad
