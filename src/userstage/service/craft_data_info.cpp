/*
 * Merges the service's records into a stage's model, fetches the heavier parts on demand and
 * converts the service's dates. Each update overwrites just the fields its record carries, so the
 * others keep what an earlier record gave them. Summary and detail updates also ask
 * ThumbnailManager for the small picture, while the document, the details and the large picture
 * come through CraftConnectManager. Pending callbacks hold the model by shared_from_this, so it
 * must already be owned by a shared_ptr when an update or a load is called.
 */
#include "userstage/service/craft_data_info.h"

#include <cstdio>

#include "userstage/service/category_tag_manager.h"
#include "userstage/service/craft_connect_manager.h"
#include "userstage/service/thumbnail_manager.h"

namespace jp::co::vesko::physics::craft {
namespace {

// Seconds east of Greenwich, from the "Z", "+09:00" or "-0330" after a time of day.
std::optional<int> ZoneOffset(const std::string& text) {
  // Searching from the first colon keeps the dashes of the date from being taken for a sign: in
  // "2026-12-26T08:30:00-0330" the last dash is found. Text without a colon has no time of day and
  // so yields no zone.
  const std::size_t mark = text.find_first_of("Z+-", text.find(':'));
  if (mark == std::string::npos) return std::nullopt;
  std::string digits = text.substr(mark + 1);
  std::erase(digits, ':');
  int hours = 0;
  int minutes = 0;
  // "+09:00" has become "0900", read as 9 and 0, which gives 60 * 540 = 32400 seconds; "-0330"
  // gives -12600. After "Z" there is nothing to read, so both numbers stay 0.
  std::sscanf(digits.c_str(), "%2d%2d", &hours, &minutes);
  return (text[mark] == '-' ? -60 : 60) * (60 * hours + minutes);
}

}  // namespace

std::int64_t DateTimeExtention::NowUnixTime() {
  return static_cast<std::int64_t>(Time::UnixNow() * 1000);
}

std::int64_t DateTimeExtention::ParseUnixTime(const std::string& text) {
  // The -1 leaves it to mktime to work out whether daylight saving time applies on that date.
  std::tm date{.tm_isdst = -1};
  const int fields =
      std::sscanf(text.c_str(), "%4d%*[-/]%2d%*[-/]%2d%*[T ]%2d:%2d:%2d", &date.tm_year,
                  &date.tm_mon, &date.tm_mday, &date.tm_hour, &date.tm_min, &date.tm_sec);
  // The separators are matched but not counted, so 3 means a full date. "2026-12-26" alone passes,
  // with the time left at midnight.
  if (fields < 3) return 0;
  // std::tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11.
  date.tm_year -= 1900;
  date.tm_mon -= 1;
  const std::optional<int> zone = ZoneOffset(text);
  // timegm reads the fields as UTC, so the offset is subtracted: 08:30 at +09:00 is 23:30 UTC on
  // the day before. mktime reads them as local time.
  return std::int64_t{1000} * (zone ? timegm(&date) - *zone : std::mktime(&date));
}

std::tm DateTimeExtention::UnixTimeToDateTime(std::int64_t milliseconds) {
  const std::time_t seconds = milliseconds / 1000;
  std::tm date{};
  localtime_r(&seconds, &date);
  return date;
}

const char* DateTimeExtention::GetDayOfWeekJP(const std::tm& date) {
  constexpr const char* DAY_OF_WEEK[] = {"日", "月", "火", "水", "木", "金", "土"};
  // tm_wday runs from 0 for Sunday to 6, which fixes the table's order. The date must have that
  // field filled in, as UnixTimeToDateTime does.
  return DAY_OF_WEEK[date.tm_wday];
}

void CraftDataInfo::UpdateFromSummaryData(const CraftSummaryData& row) {
  // Assigns the base part alone, which replaces the five counts and leaves the model's other
  // members as they are.
  static_cast<CraftCounts&>(*this) = row;
  m_CraftTitle = row.Title;
  CategoryTagID = row.CategoryTagID;
  CreatedAt = DateTimeExtention::ParseUnixTime(row.CreatedAt);
  m_ReleaseState = row.ReleaseState;
  GetThumbnail();
}

void CraftDataInfo::UpdateFromDetailData(const CraftDetailData& detail) {
  static_cast<CraftCounts&>(*this) = detail;
  m_CraftTitle = detail.Title;
  CraftUserID = detail.CraftUserID;
  CraftUserName = detail.CraftUserName;
  CategoryTagID = detail.CategoryTagID;
  Description = detail.Description;
  CreatedAt = DateTimeExtention::ParseUnixTime(detail.CreatedAt);
  CraftAppVersion = detail.AppVersion;
  StarCountList = detail.StarCountList;
  // Fills up missing levels with zeros, so [4, 2] becomes [4, 2, 0, 0, 0]. A longer list is kept
  // whole.
  if (std::ssize(StarCountList) < STAR_LEVELS) StarCountList.resize(STAR_LEVELS);
  ThumbsUpFlag = detail.ThumsupFlag;
  ClearFlag = detail.ClearFlag;
  MylistFlag = detail.MylistFlag;
  FavoriteFlag = detail.FavoriteFlag;
  FollowFlag = detail.FollowFlag;
  m_ReleaseState = detail.ReleaseState;
  GetThumbnail();
}

void CraftDataInfo::UpdateFromMylistData(const CraftMylistData& entry) {
  static_cast<CraftCounts&>(*this) = entry;
  m_ReleaseState = entry.ReleaseState;
  ClearFlag = entry.ClearFlag;
  if (!entry.Thumbnail) return;
  // The flag falls only if CancelQueue returns true. Otherwise it stays set until the callback
  // from GetThumbnail clears it, which holds back a second request.
  if (m_IsLoadingThumbnail) m_IsLoadingThumbnail = !ThumbnailManager::CancelQueue(CraftID);
  OnLoadedThumbnail(*entry.Thumbnail);
}

CraftMylistData CraftDataInfo::GetMylistData() const {
  // Filled by position: the counts from the base, then the members in the order CraftMylistData
  // declares them. Reordering them there means reordering them here.
  return {*this, CraftID, m_ReleaseState, ClearFlag, m_ThumbnailData};
}

std::string CraftDataInfo::GetTagName() const {
  return CategoryTagManager::GetCategoryTagName(CategoryTagID);
}

float CraftDataInfo::GetClearRate() const {
  // A stage without plays gets 0 instead of a division by zero. 3 clears in 8 plays give 37.5.
  return PlayedCount == 0 ? 0 : ClearedCount * 100.0f / PlayedCount;
}

void CraftDataInfo::LoadCraftData(Action<bool, int> callback) {
  if (CraftData) return callback(true, webapi::ZindoCraftWebApiErrorCode::OK);
  CraftConnectManager::Instance()->DownloadCraftData(
      CraftID,
      [self = shared_from_this(), callback](const PartsStorageManager* document, int code) {
        // The document belongs to the response, so the model keeps its own copy. After a failure
        // CraftData stays null and the next call asks again.
        if (document) self->CraftData = std::make_shared<PartsStorageManager>(*document);
        callback(document != nullptr, code);
      });
}

void CraftDataInfo::LoadDetailData(Action<bool> callback) {
  CraftConnectManager::Instance()->GetDetail(
      {CraftID},
      [self = shared_from_this(), callback](const std::vector<CraftDetailData>* details) {
        // An answer can arrive and still be empty, which counts as not found.
        const bool found = details && !details->empty();
        if (found) self->UpdateFromDetailData(details->front());
        callback(found);
      });
}

void CraftDataInfo::GetThumbnail() {
  if (Thumbnail || m_IsLoadingThumbnail) return;
  // Set before queuing, since a callback that ran inside AddQueue would otherwise have its reset
  // overwritten.
  m_IsLoadingThumbnail = true;
  ThumbnailManager::AddQueue(CraftID, [self = shared_from_this()](const ThumbnailData* data) {
    // Cleared after a failure too, so that a later update can ask again.
    self->m_IsLoadingThumbnail = false;
    if (data) self->OnLoadedThumbnail(*data);
  });
}

void CraftDataInfo::GetThumbnailLarge() {
  if (ThumbnailLarge || m_IsLoadingThumbnailLarge) return;
  m_IsLoadingThumbnailLarge = true;
  CraftConnectManager::Instance()->GetThumbnailLarge(
      CraftID, [self = shared_from_this()](const ThumbnailData* data) {
        self->m_IsLoadingThumbnailLarge = false;
        if (!data) return;
        self->ThumbnailLargeData = *data;
        self->ThumbnailLarge = data->LoadCaptureImage();
      });
}

void CraftDataInfo::ReleaseThumbnailLarge() {
  // GetThumbnailLarge tests this sprite, so clearing it allows a new request.
  ThumbnailLarge = nullptr;
  ThumbnailLargeData = {};
}

void CraftDataInfo::OnLoadedThumbnail(const ThumbnailData& data) {
  const Asset<Sprite> sprite = data.LoadCaptureImage();
  // A picture that cannot be decoded leaves the earlier one in place, so GetMylistData hands out
  // only data that once gave a sprite.
  if (!sprite) return;
  m_ThumbnailData = data;
  Thumbnail = sprite;
}

}  // namespace jp::co::vesko::physics::craft
