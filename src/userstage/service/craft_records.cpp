/*
 * Converts between JSON or picture data and the user stage's records. A picture is packed as a
 * Base64 PNG, and on the way back Decode turns a DataError into an empty result, which
 * LoadCaptureImage passes on as a null sprite. The parsers read by key and adjust the few values
 * whose form on the wire differs from the record's.
 */
#include "userstage/service/craft_records.h"

#include "engine/io/encoding.h"

namespace jp::co::vesko::physics::craft {
namespace {

struct StarCount {
  void Keys(auto& wire) {
    wire.Optional("star_num", stars);
    wire.Optional("count", count);
  }

  int stars = 0;
  std::optional<int> count;
};

}  // namespace

ThumbnailData ThumbnailData::FromPicture(const Picture& picture) {
  return {ToBase64(picture.EncodePng()), picture.Width(), picture.Height()};
}

std::optional<Picture> ThumbnailData::Decode() const {
  try {
    // Invalid Base64 goes on as empty input, which leaves a single place to judge bad data.
    return Picture::Decode(FromBase64(BinaryData).value_or(""), "thumbnail", MAX_SIDE);
  } catch (const DataError&) {
    return std::nullopt;
  }
}

Asset<Sprite> ThumbnailData::LoadCaptureImage() const {
  std::optional<Picture> picture = Decode();
  return picture ? Sprite::FromPicture(std::move(*picture)) : nullptr;
}

void CraftSummaryData::ParseFromJSON(const Json& json) {
  const WireReader wire(json);
  wire.Optional("is_advertise", IsAdvertise);
  // An advertisement is no stage, so reading stops before the keys that are not optional. CraftID
  // keeps its 0 in a fresh record.
  if (IsAdvertise) return;
  wire("craft_id", CraftID);
  wire("title", Title);
  wire("category_tag_id", CategoryTagID);
  wire("created_at", CreatedAt);
  wire("played_count", PlayedCount);
  wire("cleared_count", ClearedCount);
  wire("mylist_count", MylistCount);
  wire("thumbsup_count", ThumbsupCount);
  wire("star_aggregated", StarAggregated);
  wire.Optional("release_state", ReleaseState);
}

void CraftDetailData::ParseFromJSON(const Json& json) {
  const WireReader wire(json);
  wire.Optional("craft_id", CraftID);
  wire.Optional("title", Title);
  wire.Optional("craft_user_id", CraftUserID);
  wire.Optional("craft_user_name", CraftUserName);
  wire.Optional("category_tag_id", CategoryTagID);
  wire.Optional("description", Description);
  wire.Optional("app_version", AppVersion);
  wire.Optional("created_at", CreatedAt);
  // Fills the same member as "app_version" above; being read later, this key wins when a record
  // has both.
  wire.Optional("craft_app_version", AppVersion);
  wire.Optional("star_aggregated", StarAggregated);
  wire.Optional("played_count", PlayedCount);
  wire.Optional("cleared_count", ClearedCount);
  wire.Optional("thumbsup_count", ThumbsupCount);
  wire.Optional("mylist_count", MylistCount);
  wire.Optional("thumbsup_flag", ThumsupFlag);
  wire.Optional("mylist_flag", MylistFlag);
  wire.Optional("clear_flag", ClearFlag);
  wire.Optional("favorite_flag", FavoriteFlag);
  wire.Optional("star", StarReviewed);
  wire.Optional("follow_flag", FollowFlag);
  wire.Optional("release_state", ReleaseState);

  std::vector<StarCount> votes;
  wire.Optional("star_count_list", votes);
  // One slot per entry, filled by star number and not by position: entries for 3 stars with 7
  // votes, 1 with 2 and 2 with 0 give [2, 0, 7]. An entry without a count, or with a number that
  // has no slot, is skipped; of two with the same number the later one counts.
  StarCountList.assign(votes.size(), 0);
  for (const auto& [stars, count] : votes) {
    if (count && stars >= 1 && stars <= std::ssize(votes)) StarCountList[stars - 1] = *count;
  }
}

void CraftMylistData::ParseFromJSON(Json json) {
  // Turns a whole number such as 4 into 4.0 before the fields are read. The parameter is a copy,
  // so the caller's JSON does not change.
  if (Json* star = json.Find("star_aggregated")) *star = star->AsDouble();
  const WireReader reader(json);
  // Keys serves both directions, so the names read here are the names written by SaveMylist.
  Keys(reader);
}

}  // namespace jp::co::vesko::physics::craft
