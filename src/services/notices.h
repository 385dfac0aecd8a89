// What the game server announces: events and information pages. They are data, in a folder's
// notices.json, with the pages and pictures they point at under files/ beside it:
//
//   {"format": 1,
//    "information": [{"url": "{files}/welcome.html", "priority": 1}],
//    "events": [{"event_id": 1, "stagelabel_id": 27, "name": {"en": "Spring", "ja": "春"},
//                "event_status": 2, "start_unlock_num": 10, "serial_menu_index": 0,
//                "link_stage_list": [{"index": 0, "stage_id": 28}],
//                "info": {"limited": "Until May", "icon_url": "{files}/logo.png",
//                         "banner_url": "{files}/banner.png", "end_message_format": " has
//                         ended"}}],
//    "quiz": {"banner": {"link_url": "", "image_url": ""},
//             "app_induction": {"title": "", "description": "", "induction": ""}}}
//
// A text may be given as {"en", "ja"}, and may begin with "{files}", the address of that
// folder; a picture "{files}/x.png" may be kept as files/x.svg. An event may also have
// "start_time", "end_time", "show_at", "hide_at" (UTC, "2020-04-01 00:00:00") and
// "notification_url". An event that gives times and no "event_status" needs all four, which then
// give its state by the server's clock: hidden until "show_at", shown, open from "start_time",
// closed from "end_time", and over from "hide_at".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/base/json.h"

class Notices {
 public:
  static constexpr char FILE_NAME[] = "notices.json";

  // Throws IoError, or DataError naming the file and the place.
  Notices(const std::filesystem::path& folder, std::string files_url);

  // Each in the form that the game reads. `now` is in seconds since 1970.
  Json EventList(const std::string& language, std::int64_t now) const;
  Json EventInfo(int event_id, const std::string& language) const;  // blank for an unknown event
  Json InformationList(const std::string& language) const;
  Json Quiz() const;

 private:
  Json Resolve(const Json& value, const std::string& language) const;

  std::string m_FilesUrl;
  Json m_Events = Json::Array();
  Json m_Information = Json::Array();
  Json m_Quiz;
};
