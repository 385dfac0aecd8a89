/*
 * Reads ad units and the spot master from JSON, checks the master, and writes a unit's parameters
 * out for the plugin or the log. Each unit carries a table of parameters that point at its own
 * fields, and reading, masking, serialising and restoring all walk that one table, so a network's
 * class has only to list its parameters. Parse runs after the units are built and rejects a master
 * that the ad manager could not serve from.
 */
#include "ads/ad_information.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>

#include "ads/ad_networks.h"
#include "engine/base/error.h"
#include "engine/scene/fields.h"
#include "progress/game_data.h"

namespace jp::co::vesko::ad {
namespace {

// The network decides the concrete class and with it the parameter table. A value that matches no
// case falls out of the switch and throws, so the result is never null.
std::shared_ptr<AdInformation> MakeUnit(AdNetwork network) {
  switch (network) {
    case AdNetwork::Nend:
      return std::make_shared<NendAdInformation>();
    case AdNetwork::AmoAd:
      return std::make_shared<AmoAdAdInformation>();
    case AdNetwork::AdMob:
      return std::make_shared<AdMobAdInformation>();
    case AdNetwork::iMobile:
      return std::make_shared<ImobileAdInformation>();
    case AdNetwork::Chartboost:
      return std::make_shared<ChartboostAdInformation>();
    case AdNetwork::Five:
      return std::make_shared<FiveAdInformation>();
    case AdNetwork::Adstir:
      return std::make_shared<AdstirAdInformation>();
    case AdNetwork::Adfuri:
      return std::make_shared<AdfuriAdInformation>();
    case AdNetwork::CaReward:
      return std::make_shared<CaRewardAdInformation>();
    case AdNetwork::Polymo:
      return std::make_shared<PolymoAdInformation>();
    case AdNetwork::Maio:
      return std::make_shared<MaioAdInformation>();
  }
  throw DataError("unknown ad network");
}

// The argument's type picks the NamesOf overload and its value is then searched for. A number
// without a name gives "?", so log messages can be built from it without a failure.
template <class Enum>
std::string_view FindName(Enum value) {
  for (const auto& [name, number] : NamesOf(value)) {
    if (number == static_cast<int>(value)) return name;
  }
  return "?";
}

// The full-screen kinds that the ad manager keeps ready, each in a pool of its own.
enum class Pool { Interstitial, MovieReward, RectMovie, ExpansionPossibleMovie };

// Three ad types share the interstitial pool, so a spot may mix Interstitial with Fullscreen.
// Types without a pool, such as Banner, give nullopt. The grouping has to agree with the Is...
// tests of AdManager, which sort units into the real pools.
std::optional<Pool> PoolOf(AdType type) {
  switch (type) {
    case AdType::Interstitial:
    case AdType::Fullscreen:
    case AdType::InterstitialVideo:
      return Pool::Interstitial;
    case AdType::MovieReward:
      return Pool::MovieReward;
    case AdType::RectMovie:
      return Pool::RectMovie;
    case AdType::ExpansionPossibleMovie:
      return Pool::ExpansionPossibleMovie;
    default:
      return std::nullopt;
  }
}

int ParseDecimal(const std::string& key, const std::string& text) {
  int number = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  // Comparing stop with end rejects trailing characters: "12a" parses as 12 but stops at the a.
  // Empty text and numbers too large for an int come back as an error. The message names the key
  // and leaves the text out.
  if (error != std::errc() || stop != end) throw DataError(key + " is not a decimal integer");
  return number;
}

}  // namespace

// The numbers must equal the enumerators' positions in the header, counted from 0: RectMovie is
// the eighth, hence 7. An enumerator inserted in the middle shifts all those after it.
EnumNames NamesOf(AdType) {
  return {{"Banner", 0},           {"VerticalBanner", 1}, {"Native", 2},
          {"Interstitial", 3},     {"KrandelNative", 4},  {"Fullscreen", 5},
          {"MovieReward", 6},      {"RectMovie", 7},      {"ExpansionPossibleMovie", 8},
          {"InterstitialVideo", 9}};
}

EnumNames NamesOf(AdNetwork) {
  return {{"Nend", 0},       {"AmoAd", 1},  {"AdMob", 2},  {"iMobile", 3},
          {"Chartboost", 4}, {"Five", 5},   {"Adstir", 6}, {"Adfuri", 7},
          {"CaReward", 8},   {"Polymo", 9}, {"Maio", 10}};
}

std::string_view NameOf(AdType type) { return FindName(type); }

std::string_view NameOf(AdNetwork network) { return FindName(network); }

AdUnit AdInformation::Load(const std::string& path) {
  FieldReader reader(path + ":");
  return FromJson(Assets::ReadJson(path), reader);
}

AdUnit AdInformation::FromJson(const Json& value, FieldReader& reader) {
  AdNetwork network{};
  // Has to be read first, because the other keys to expect are known only once the network's class
  // has been made.
  reader.Read("network", value["network"], network);
  const std::shared_ptr<AdInformation> unit = MakeUnit(network);

  std::vector<FieldSlot> slots = {{"network", &network, &FIELD_TYPE<AdNetwork>},
                                  {"adType", &unit->adType, &FIELD_TYPE<AdType>},
                                  {"description", &unit->description, &FIELD_TYPE<std::string>}};
  // The slots point straight into the new unit, so reading fills its fields in place. A UserId
  // parameter gets no slot: its value comes from the game's state, not from the document.
  for (const Parameter& parameter : unit->m_Parameters) {
    if (const auto* text = std::get_if<std::string*>(&parameter.field)) {
      slots.push_back({parameter.key, *text, &FIELD_TYPE<std::string>});
    } else if (const auto* number = std::get_if<int*>(&parameter.field)) {
      slots.push_back({parameter.key, *number, &FIELD_TYPE<int>});
    }
  }
  reader.ReadSlots(slots, value);
  return unit;
}

Json AdInformation::ValueOf(const Parameter& parameter) {
  if (const auto* text = std::get_if<std::string*>(&parameter.field)) return **text;
  if (const auto* number = std::get_if<int*>(&parameter.field)) return **number;
  // Fetched at each call, so a serialised string holds the id as it was at that moment.
  return GameData::State().UserID;
}

std::string AdInformation::ToString() const {
  Json masked;
  for (const Parameter& parameter : m_Parameters) {
    // Masking goes by the secret flag alone. A parameter that must stay out of the log needs the
    // flag, a UserId included; its key is still printed.
    masked.Set(parameter.key, parameter.secret ? Json("***") : ValueOf(parameter));
  }
  return fmt::format("AdInformation[Ad: {} adnet: {} spot: {}]", NameOf(adType), NameOf(m_Network),
                     masked.Dump());
}

std::string AdInformation::SerializeSpotInfoJson() const {
  Json members;
  for (const Parameter& parameter : m_Parameters) members.Set(parameter.key, ValueOf(parameter));
  return members.Dump();
}

// Writes keys and values in turn, in table order: a text zoneId of "a1" and a number slot of 5
// would give "zoneId,a1,slot,5".
std::string AdInformation::SerializeSpotInfoCSV() const {
  std::vector<std::string> cells;
  for (const Parameter& parameter : m_Parameters) {
    const auto* user_id = std::get_if<UserId>(&parameter.field);
    if (user_id && !user_id->in_csv) continue;
    const Json value = ValueOf(parameter);
    cells.push_back(parameter.key);
    // Dump would put JSON quotes around a text, so texts go in as they are and only other values
    // are dumped.
    cells.push_back(value.IsString() ? value.AsString() : value.Dump());
  }
  return fmt::format("{}", fmt::join(cells, ","));
}

// Overwrites the parameter fields from the table and leaves adType and description alone. Entries
// with unknown keys are ignored. A throw comes midway, when the parameters before the faulty one
// have already been replaced.
void AdInformation::RestoreSpotInfo(const std::map<std::string, std::string>& table) {
  for (const Parameter& parameter : m_Parameters) {
    if (std::holds_alternative<UserId>(parameter.field)) continue;
    const auto entry = table.find(parameter.key);
    if (entry == table.end()) throw DataError(parameter.key + " is missing");
    if (const auto* text = std::get_if<std::string*>(&parameter.field)) {
      **text = entry->second;
    } else {
      *std::get<int*>(parameter.field) = ParseDecimal(parameter.key, entry->second);
    }
  }
}

void SpotInformation::Describe(Fields<SpotInformation>& fields) {
  fields("identifier", &SpotInformation::identifier);
  fields("ads", &SpotInformation::ads);
  fields("useLottery", &SpotInformation::useLottery);
  fields("probabilityTable", &SpotInformation::probabilityTable);
}

void SpotInformationMaster::Describe(Fields<SpotInformationMaster>& fields) {
  fields("spotList", &SpotInformationMaster::spotList);
}

Asset<SpotInformationMaster> SpotInformationMaster::Load(const std::string& path) {
  return Parse(Assets::ReadJson(path), path);
}

Asset<SpotInformationMaster> SpotInformationMaster::Parse(const Json& document,
                                                          const std::string& origin) {
  SpotInformationMaster master = ReadData<SpotInformationMaster>(document, origin);
  // The ad manager relies on all of these, and finds a fault only once a screen is up.
  std::set<const AdInformation*> pooled_units;
  for (const SpotInformation& spot : master.spotList) {
    const auto fail = [&](std::string_view problem) {
      throw DataError(fmt::format("{}: the spot {} {}", origin, spot.identifier, problem));
    };
    // Comes first because the checks below dereference every unit.
    if (std::ranges::count(spot.ads, nullptr) > 0) fail("has a null ad unit");
    // A spot without units is valid and serves nothing. Skipping it also keeps front() below from
    // being called on an empty list.
    if (spot.ads.empty()) continue;

    const std::optional<Pool> pool = PoolOf(spot.ads.front()->adType);
    // Two nullopts compare equal, so a spot may mix Banner and Native, whereas Interstitial beside
    // MovieReward fails.
    const auto is_of_pool = [&](const AdUnit& unit) { return PoolOf(unit->adType) == pool; };
    if (!std::ranges::all_of(spot.ads, is_of_pool))
      fail("mixes kinds: all of its units or none must be of one full-screen kind");

    // A rewarded spot's weights also order its fallbacks, with or without the lottery.
    const bool needs_weights = spot.useLottery || pool == Pool::MovieReward;
    if (needs_weights && spot.probabilityTable.size() != spot.ads.size()) {
      fail(fmt::format("has {} weights for {} ad units", spot.probabilityTable.size(),
                       spot.ads.size()));
    }
    // Only pooled units must be unique, since a pool is searched by unit and would find just the
    // first match. Other units get a new ad on each request and may be listed repeatedly.
    if (!pool) continue;
    for (const AdUnit& unit : spot.ads) {
      if (!pooled_units.insert(unit.get()).second) {
        fail("lists a full-screen ad unit that is listed before: " + unit->ToString());
      }
    }
  }
  return std::make_shared<SpotInformationMaster>(std::move(master));
}

}  // namespace jp::co::vesko::ad
