// The records that the user-stage service sends and takes (userstage/wire.h).
#pragma once

#include "engine/graphics/picture.h"
#include "engine/graphics/sprite.h"
#include "userstage/wire.h"

namespace jp::co::vesko::physics::craft {

struct ThumbnailData {
  static constexpr int MAX_SIDE = 2048;  // pixels

  static ThumbnailData FromPicture(const Picture& picture);

  void Keys(auto& wire) {
    wire.Optional("capture_image", BinaryData);
    wire.Optional("capture_width", ImageWidth);
    wire.Optional("capture_height", ImageHeight);
  }

  // Sized by the picture itself, whatever the record claims. Nothing if it is no picture or too
  // large.
  std::optional<Picture> Decode() const;
  Asset<Sprite> LoadCaptureImage() const;

  std::string BinaryData;  // an image file in Base64
  int ImageWidth = 0;
  int ImageHeight = 0;
};

// The counts that every kind of stage record carries.
struct CraftCounts {
  int PlayedCount = 0;
  int ClearedCount = 0;
  int MylistCount = 0;
  int ThumbsupCount = 0;
  float StarAggregated = 0;  // the voted difficulty, 1 to 5; 0 without votes
};

// A row of a list: a stage, or the place of an advertisement.
struct CraftSummaryData : CraftCounts {
  void ParseFromJSON(const Json& json);

  int CraftID = 0;
  std::string Title;
  int CategoryTagID = 0;
  std::string CreatedAt;
  bool IsAdvertise = false;
  int ReleaseState = 0;
};

struct CraftDetailData : CraftCounts {
  void ParseFromJSON(const Json& json);

  int CraftID = 0;
  std::string Title;
  int CraftUserID = 0;
  std::string CraftUserName;
  int CategoryTagID = 0;
  std::string Description;
  std::string CreatedAt;
  std::string AppVersion;
  std::vector<int> StarCountList;  // votes for one star, two stars...
  bool ThumsupFlag = false;
  bool MylistFlag = false;
  bool ClearFlag = false;
  bool FavoriteFlag = false;
  float StarReviewed = 0;  // the player's own vote
  int ReleaseState = 0;
  bool FollowFlag = false;
};

// An entry of the my list as the device stores it.
struct CraftMylistData : CraftCounts {
  void Keys(auto& wire) {
    wire.Optional("craft_id", CraftID);
    wire.Optional("played_count", PlayedCount);
    wire.Optional("cleared_count", ClearedCount);
    wire.Optional("mylist_count", MylistCount);
    wire.Optional("thumbsup_count", ThumbsupCount);
    wire.Optional("star_aggregated", StarAggregated);
    wire.Optional("release_state", ReleaseState);
    wire.Optional("clear_flag", ClearFlag);
    wire.IfPresent("thumbnail", Thumbnail);
  }
  // Here the rating may also be a whole number.
  void ParseFromJSON(Json json);

  int CraftID = 0;
  int ReleaseState = 0;
  bool ClearFlag = false;
  std::optional<ThumbnailData> Thumbnail;
};

struct ClearData {
  void Keys(auto& wire) {
    wire("draw_count", DrawCount);
    wire("mass", Mass);
  }

  int DrawCount = 0;
  int Mass = 0;
};

struct PlayData {
  void Keys(auto& wire) {
    wire("play_count", PlayCount);
    wire("replay_count", ReplayCount);
    wire.Optional("clear_data", Clear);
  }

  int PlayCount = 0;
  int ReplayCount = 0;
  std::optional<ClearData> Clear;
};

struct CategoryTagData {
  void Keys(auto& wire) {
    wire("tag_id", TagID);
    wire("tag_name", TagName);
    wire("usable_for_create", UsableForCreate);
  }

  int TagID = 0;
  std::string TagName;
  bool UsableForCreate = false;
};

struct SortData {
  static constexpr int ASCENDING = 1;
  static constexpr int DESCENDING = 2;

  void Keys(auto& wire) {
    wire("target_id", TargetID);
    wire("order", Order);
  }

  int TargetID = 0;  // 1 date, 2 plays, 3 clear rate, 4 my-list count, 5 likes
  int Order = 0;
};

// services/user_stage_server.h says what the local service takes each value to mean.
struct FilterData {
  void Keys(auto& wire) {
    wire("target_id", TargetID);
    wire("value", Value);
  }

  int TargetID = 0;  // 1 date, 2 category tag, 3 difficulty, 4 clear rate
  int Value = 0;
};

}  // namespace jp::co::vesko::physics::craft
