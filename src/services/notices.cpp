/*
 * Reads notices.json once, in the constructor, and keeps its entries checked and filled up with
 * defaults, so that the queries can read members without testing for them. A query works on a
 * copy: Resolve picks the language and puts in the address of the files, and EventList adds what
 * depends on the time. Nothing stored changes after construction, and an entry with an unknown
 * member or a wrong type makes the constructor throw.
 */
#include "services/notices.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

#include "engine/base/error.h"
#include "engine/io/file.h"

namespace {

constexpr std::string_view FILES_PLACEHOLDER = "{files}";

// Every member that an entry can have, with its default.
constexpr std::string_view DEFAULTS = R"({
  "file": {"format": 0, "information": [], "events": [], "quiz": {
    "banner": {"link_url": "", "image_url": ""},
    "app_induction": {"title": "", "description": "", "induction": ""}}},
  "information": {"url": "", "priority": 0},
  "event": {
    "event_id": 0, "stagelabel_id": 0, "name": "", "start_time": "", "end_time": "", "show_at": "",
    "hide_at": "", "notification_url": "", "start_unlock_num": 0, "event_status": 0,
    "serial_menu_index": 0, "link_stage_list": [],
    "info": {"limited": "", "icon_url": "", "banner_url": "", "end_message_format": ""}}})";

// The order carries meaning: the constructor demands times that do not go back in this order, and
// StateAt takes the number of times reached as the state.
constexpr const char* EVENT_TIMES[] = {"show_at", "start_time", "end_time", "hide_at"};

// Seconds since 1970 of "2020-04-01 00:00:00", in UTC.
std::optional<std::int64_t> ParseTime(const std::string& text) {
  std::tm fields{};
  // Takes whatever follows the seconds. A text that ends there gives 6 conversions, while
  // "2020-04-01 00:00:00Z" gives 7 and is refused.
  char end = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &fields.tm_year, &fields.tm_mon,
                  &fields.tm_mday, &fields.tm_hour, &fields.tm_min, &fields.tm_sec, &end) != 6) {
    return std::nullopt;
  }
  // A tm counts years from 1900 and months from 0: April 2020 is 120 and 3.
  fields.tm_year -= 1900;
  fields.tm_mon -= 1;
  const std::tm written = fields;
  const std::time_t seconds = timegm(&fields);
  // timegm carries a day that does not exist, such as 31 April, into the next month.
  if (fields.tm_mday != written.tm_mday || fields.tm_mon != written.tm_mon) return std::nullopt;
  return seconds;
}

// The states of the game's events, in order: DEFAULT, SHOW, OPEN, CLOSE, HIDE.
int StateAt(const Json& event, std::int64_t now) {
  // With show_at and start_time reached and end_time still to come, the sum is 2, OPEN. The times
  // parse here, as the constructor has tried them for every event that it leaves without
  // event_status.
  int state = 0;
  for (const char* time : EVENT_TIMES) state += now >= *ParseTime(event[time].AsString());
  return state;
}

bool IsTranslated(const Json& value) { return value["en"].IsString(); }

bool IsOfKind(const Json& value, const Json& model) {
  if (model.IsString()) return value.IsString() || IsTranslated(value);
  if (model.IsInteger()) return value.IsInteger();
  return model.IsArray() ? value.IsArray() : value.IsObject();
}

// `written` with the members that it leaves out. Throws for one that `defaults` has not.
Json Completed(const Json& written, const Json& defaults, const std::string& place) {
  if (!IsOfKind(written, defaults)) throw DataError(place + ": has the wrong type");
  // An array is taken whole, its elements unchecked; the constructor therefore completes events
  // and pages one by one.
  if (!defaults.IsObject()) return written;

  Json result = defaults;
  for (const auto& [key, value] : written.AsObject()) {
    const std::string member_place = fmt::format("{}: {}", place, key);
    if (!defaults.Has(key)) throw DataError(member_place + ": is unknown");
    // Goes down into objects, so an "info" that gives only "limited" keeps the other defaults.
    result.Set(key, Completed(value, defaults[key], member_place));
  }
  return result;
}

}  // namespace

Notices::Notices(const std::filesystem::path& folder, std::string files_url)
    : m_FilesUrl(std::move(files_url)) {
  const Json defaults = Json::Parse(DEFAULTS);
  const std::string origin = (folder / FILE_NAME).string();
  const Json file = Completed(Json::Parse(ReadFile(origin), origin), defaults["file"], origin);
  // The default is 0, so a file that leaves the format out is refused too.
  if (file["format"].AsInt64() != 1) throw DataError(origin + ": format: must be 1");

  for (const Json& event : file["events"].AsArray()) {
    const std::string place = fmt::format("{}: events: {}", origin, m_Events.Size());
    Json completed = Completed(event, defaults["event"], place);
    // Asks the event as written, since the completed one has every member.
    const bool is_timed =
        event.IsObject() && !event.Has("event_status") &&
        std::ranges::any_of(EVENT_TIMES, [&](const char* time) { return event.Has(time); });
    if (is_timed) {
      std::optional<std::int64_t> previous;
      for (const char* time : EVENT_TIMES) {
        const std::optional<std::int64_t> at = ParseTime(completed[time].AsString());
        // A time left out is "" and does not parse, so one given time calls for all four. Equal
        // neighbours pass.
        if (!at || (previous && *at < *previous)) {
          throw DataError(fmt::format(
              "{}: {}: must be a time such as \"2020-04-01 00:00:00\", and none earlier than "
              "the one before, in an event without event_status",
              place, time));
        }
        previous = at;
      }
      // Its absence tells EventList to work out the state at each request.
      completed.Erase("event_status");
    }
    m_Events.Append(std::move(completed));
  }
  for (const Json& page : file["information"].AsArray()) {
    const std::string place = fmt::format("{}: information: {}", origin, m_Information.Size());
    m_Information.Append(Completed(page, defaults["information"], place));
  }
  m_Quiz = file["quiz"];
}

Json Notices::EventList(const std::string& language, std::int64_t now) const {
  Json events = Resolve(m_Events, language);
  for (Json& event : events.AsArray()) {
    event.Erase("info");
    if (!event.Has("event_status")) event.Set("event_status", StateAt(event, now));
    if (event["link_stage_list"].Size() == 0) event.Set("link_stage_list", Json());
  }
  return events;
}

Json Notices::EventInfo(int event_id, const std::string& language) const {
  // When two events share an id, the first in the file answers.
  for (const Json& event : m_Events.AsArray()) {
    if (event["event_id"].AsInt64() == event_id) return Resolve(event["info"], language);
  }
  return Json::Parse(DEFAULTS)["event"]["info"];
}

Json Notices::InformationList(const std::string& language) const {
  return Resolve(m_Information, language);
}

// The quiz's request names no language, and its screen is Japanese.
Json Notices::Quiz() const { return Resolve(m_Quiz, "ja"); }

Json Notices::Resolve(const Json& value, const std::string& language) const {
  // The chosen text is resolved again, as it may itself begin with the placeholder.
  if (IsTranslated(value)) return Resolve(value[value.Has(language) ? language : "en"], language);
  if (value.IsString() && value.AsString().starts_with(FILES_PLACEHOLDER)) {
    return m_FilesUrl + value.AsString().substr(FILES_PLACEHOLDER.size());
  }
  Json result = value;
  if (result.IsArray()) {
    for (Json& element : result.AsArray()) element = Resolve(element, language);
  } else if (result.IsObject()) {
    for (auto& [key, member] : result.AsObject()) member = Resolve(member, language);
  }
  return result;
}
