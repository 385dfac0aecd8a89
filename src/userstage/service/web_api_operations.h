// The operations of the user-stage service: each is a path, a request record and a response record.
#pragma once

#include "userstage/runtime/parts_storage_manager.h"
#include "userstage/service/craft_records.h"
#include "userstage/service/web_api.h"

namespace jp::co::vesko::physics::craft::webapi {

// Works in both directions: as a request it adds nothing to the common fields, and as a response
// it reads nothing, so only the status and the session of the reply matter.
struct NoKeys {
  void Keys(auto&) {}
};

struct LoginRequest {
  // Without a UUID the key is still written, as null, because the writer leaves out empty values
  // only through IfPresent.
  void Keys(auto& wire) { wire("uu_id", UUID); }

  std::optional<std::string> UUID;
};

// Both keys must be in the reply, or reading throws. A null display_id is accepted and becomes an
// empty string.
struct AccountResponse {
  void Keys(auto& wire) {
    wire("user_id", UserID);
    wire("display_id", DisplayID);
  }

  int UserID = 0;
  std::string DisplayID;
};

struct NewAccountResponse : AccountResponse {
  void Keys(auto& wire) {
    wire("uu_id", UUID);
    // This Keys hides the one of the base, which must therefore be called by name. Without the
    // call, user_id and display_id would be ignored and keep their defaults.
    AccountResponse::Keys(wire);
  }

  std::string UUID;
};

struct CategoryTagResponse {
  void Keys(auto& wire) {
    wire("tag_data_list_count", TagDataListCount);
    wire("tag_data_list", TagDataList);
  }

  // The count as the reply states it. It is not compared with the list, so go by the size of
  // TagDataList when walking it.
  int TagDataListCount = 0;
  std::vector<CategoryTagData> TagDataList;
};

// One page of a list.
struct ListRequest {
  void Keys(auto& wire) {
    wire("offset", Offset);
    wire("limit", Limit);
    wire("sort", Sort);
    wire("origine_time", OrigineTime);
  }

  int Offset = 0;
  int Limit = 0;
  SortData Sort;
  std::int64_t OrigineTime = 0;  // milliseconds since 1970; the same for all pages of a list
};

struct SearchRequest {
  void Keys(auto& wire) {
    wire("target_id_list", TargetIDList);
    wire("target_list", TargetList);
    // Puts the page's four keys directly into this object, between target_list and filter_list.
    // Passing Page under a key would nest them in an object of their own.
    Page.Keys(wire);
    wire("filter_list", FilterList);
  }

  std::vector<int> TargetIDList;        // where to look
  std::vector<std::string> TargetList;  // the words
  ListRequest Page;
  // An empty list is still written, as [], and so are the two lists above.
  std::vector<FilterData> FilterList;
};

// Shared by the ranking, search and other list operations. One summary that cannot be read fails
// the whole reply with ERROR_PARSE_RESPONSE, and the call's Response keeps what it held before.
struct ListResponse {
  void Keys(auto& wire) { wire("craft_summary_data_list", CraftSummaryDataList); }

  std::vector<CraftSummaryData> CraftSummaryDataList;
};

// Serves the operations that name a single stage, from download to report; the path alone says
// what happens to it.
struct StageRequest {
  void Keys(auto& wire) { wire("craft_id", CraftID); }

  int CraftID = 0;
};

// For the operations that take several stages at once. A single stage goes out as a list of one,
// such as [7].
struct StagesRequest {
  void Keys(auto& wire) { wire("craft_id_list", CraftIDList); }

  std::vector<int> CraftIDList;
};

// Nothing checks the list against the ids that were asked for, so a caller has to allow for a
// stage without an entry.
struct DetailResponse {
  void Keys(auto& wire) { wire("craft_detail_data_list", CraftDetailDataList); }

  std::vector<CraftDetailData> CraftDetailDataList;
};

struct DownloadResponse {
  void Keys(auto& wire) { wire("craft_data", CraftData); }

  PartsStorageManager CraftData;
};

// Both thumbnail operations answer with this record, so the type does not tell which of the two
// was asked.
struct ThumbnailResponse {
  void Keys(auto& wire) { wire("thumbnail", Thumbnail); }

  ThumbnailData Thumbnail;
};

struct PlayRequest {
  void Keys(auto& wire) {
    wire("craft_id", CraftID);
    // Nested under its own key, unlike the page of a SearchRequest, which is written flat.
    wire("play_data", Play);
  }

  int CraftID = 0;
  PlayData Play;
};

struct ReviewRequest {
  void Keys(auto& wire) {
    wire("craft_id", CraftID);
    wire("star", Star);
  }

  int CraftID = 0;
  // Sent as it stands: no range is checked here, and a star that was never set goes out as 0.
  int Star = 0;
};

struct MylistResponse {
  // As the service keeps it. The device has a record of its own, craft::CraftMylistData.
  struct CraftMylistData : CraftCounts {
    // The fields from StarAggregated to MylistCount come from CraftCounts, the others are declared
    // below. Every key is required, so one entry that lacks a key fails the whole list.
    void Keys(auto& wire) {
      wire("craft_id", CraftId);
      wire("title", Title);
      wire("category_tag_id", CategoryTagId);
      wire("created_at", CreatedAt);
      wire("clear_flag", ClearFlag);
      wire("star_aggregated", StarAggregated);
      wire("played_count", PlayedCount);
      wire("cleared_count", ClearedCount);
      wire("thumbsup_count", ThumbsupCount);
      wire("mylist_count", MylistCount);
      wire("thumbnail", Thumbnail);
    }

    int CraftId = 0;
    std::string Title;
    int CategoryTagId = 0;
    // Kept as the text that was sent; no date is parsed here, and null becomes an empty string.
    std::string CreatedAt;
    bool ClearFlag = false;
    ThumbnailData Thumbnail;
  };

  void Keys(auto& wire) { wire("craft_data_list", CraftMylistDataList); }

  std::vector<CraftMylistData> CraftMylistDataList;
};

// Following and unfollowing send the same record and differ only in the path.
struct FollowRequest {
  void Keys(auto& wire) { wire("target_user_id", TargetUserId); }

  int TargetUserId = 0;
};

using ZindoCraftWebApiAuthUserAccount = WebApi<"/user/login", LoginRequest, AccountResponse>;
using ZindoCraftWebApiRegisterUserAccount = WebApi<"/user/create", NoKeys, NewAccountResponse>;
using ZindoCraftWebApiGetCategoryTag = WebApi<"/master/categorytag", NoKeys, CategoryTagResponse>;
using ZindoCraftWebApiGetFeaturing = WebApi<"/craft/featuring", ListRequest, ListResponse>;
using ZindoCraftWebApiGetNewArrival = WebApi<"/craft/newarrival", ListRequest, ListResponse>;
using ZindoCraftWebApiGetRanking = WebApi<"/craft/ranking", ListRequest, ListResponse>;
using ZindoCraftWebApiUserFollowTimeline =
    WebApi<"/user/follow/timeline", ListRequest, ListResponse>;
using ZindoCraftWebApiGetSearch = WebApi<"/craft/search", SearchRequest, ListResponse>;
using ZindoCraftWebApiGetCraftDetailData = WebApi<"/craft/detail", StagesRequest, DetailResponse>;
using ZindoCraftWebApiDownloadCraftData = WebApi<"/craft/download", StageRequest, DownloadResponse>;
using ZindoCraftWebApiGetThumbnail = WebApi<"/craft/thumbnail", StageRequest, ThumbnailResponse>;
using ZindoCraftWebApiGetThumbnailLarge =
    WebApi<"/craft/thumbnaillarge", StageRequest, ThumbnailResponse>;
using ZindoCraftWebApiSendPlayData = WebApi<"/craft/playdata", PlayRequest, NoKeys>;
using ZindoCraftWebApiSendReview = WebApi<"/craft/review", ReviewRequest, NoKeys>;
using ZindoCraftWebApiSendReport = WebApi<"/craft/report", StageRequest, NoKeys>;
using ZindoCraftWebApiSendThumbsup = WebApi<"/craft/thumbsup", StageRequest, NoKeys>;
using ZindoCraftWebApiGetMylist = WebApi<"/user/mylist2", NoKeys, MylistResponse>;
using ZindoCraftWebApiRegisterMylist = WebApi<"/user/mylist/register", StageRequest, NoKeys>;
using ZindoCraftWebApiDeleteMylist = WebApi<"/user/mylist/delete", StagesRequest, NoKeys>;
using ZindoCraftWebApiUserFollowRegister = WebApi<"/user/follow/register", FollowRequest, NoKeys>;
using ZindoCraftWebApiUserFollowDelete = WebApi<"/user/follow/delete", FollowRequest, NoKeys>;

}  // namespace jp::co::vesko::physics::craft::webapi
