// What the device knows of one user stage. Every screen holds the same object for the same stage
// (CraftDataManager), fills it by merging the service's records, and lets it fetch what is heavy.
#pragma once

#include <ctime>
#include <memory>

#include "engine/scene/action.h"
#include "userstage/runtime/parts_storage_manager.h"
#include "userstage/service/craft_records.h"

namespace jp::co::vesko::physics::craft {

namespace DateTimeExtention {

// The calendar's time as the service counts it: milliseconds since 1970.
std::int64_t NowUnixTime();
// From "2026-12-26T08:30:00Z" and the like, local time unless it names a zone. 0 for any other
// text.
std::int64_t ParseUnixTime(const std::string& text);
std::tm UnixTimeToDateTime(std::int64_t milliseconds);  // local
const char* GetDayOfWeekJP(const std::tm& date);

}  // namespace DateTimeExtention

class CraftDataInfo : public CraftCounts, public std::enable_shared_from_this<CraftDataInfo> {
 public:
  static constexpr int STAR_LEVELS = 5;
  // Of ReleaseStateCurrent. Only a published stage can be played.
  static constexpr int PUBLISHED = 1;
  static constexpr int DELETED = 2;
  static constexpr int PENDING_REVIEW = 3;

  explicit CraftDataInfo(int craft_id) : CraftID(craft_id) {}

  // Each takes only what its record carries. The first two ask for the small thumbnail.
  void UpdateFromSummaryData(const CraftSummaryData& row);
  void UpdateFromDetailData(const CraftDetailData& detail);
  void UpdateFromMylistData(const CraftMylistData& entry);
  CraftMylistData GetMylistData() const;

  std::string CraftTitle() const { return m_CraftTitle.empty() ? "No Title" : m_CraftTitle; }
  std::string GetTagName() const;
  float GetClearRate() const;  // percent
  int ReleaseStateCurrent() const { return m_ReleaseState / 10'000'000; }

  // Answers at once when the document is here. The second argument is the status code.
  void LoadCraftData(Action<bool, int> callback);
  void LoadDetailData(Action<bool> callback);

  // These start a request if one is needed; the sprite turns up later, or never.
  void GetThumbnail();
  void GetThumbnailLarge();
  void ReleaseThumbnailLarge();

  const int CraftID;
  int CraftUserID = 0;
  std::string CraftUserName;
  int CategoryTagID = 0;
  std::string Description;
  std::int64_t CreatedAt = 0;  // milliseconds since 1970
  std::string CraftAppVersion;
  std::vector<int> StarCountList = std::vector<int>(STAR_LEVELS);  // never shorter than that

  // The player's own.
  bool ThumbsUpFlag = false;
  bool MylistFlag = false;
  bool ClearFlag = false;
  bool FavoriteFlag = false;
  bool FollowFlag = false;
  int UserPlayCount = 0;  // not yet reported
  int UserReplayCount = 0;

  std::shared_ptr<const PartsStorageManager> CraftData;
  Asset<Sprite> Thumbnail;
  Asset<Sprite> ThumbnailLarge;
  ThumbnailData ThumbnailLargeData;  // for sharing

 private:
  void OnLoadedThumbnail(const ThumbnailData& data);

  std::string m_CraftTitle;
  int m_ReleaseState = 0;  // decimal groups: current, worker (2), previous (2), parameter (3)
  std::optional<ThumbnailData> m_ThumbnailData;
  bool m_IsLoadingThumbnail = false;
  bool m_IsLoadingThumbnailLarge = false;
};

using CraftInfo = std::shared_ptr<CraftDataInfo>;

}  // namespace jp::co::vesko::physics::craft
