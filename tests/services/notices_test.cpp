/*
 * Checks how Notices turns an event's four times into the state it reports, which flawed times it
 * refuses, and that the shipped event list is on. The first two tests build events as Json, write
 * them to a temporary folder and load them from there; the last loads the real content. The time
 * is passed to EventList as an argument, so one loaded Notices can be asked about many moments.
 */
#include "services/notices.h"

#include <gmock/gmock.h>

#include <ctime>

#include "app/install.h"
#include "engine/base/error.h"
#include "support/engine_fixture.h"

namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Seconds since 1970, in the order an event's times must keep; the gaps leave room for a moment
// one second before each.
constexpr std::int64_t SHOWN = 1'000'000;
constexpr std::int64_t STARTS = 2'000'000;
constexpr std::int64_t ENDS = 3'000'000;
constexpr std::int64_t HIDDEN = 4'000'000;

// "1970-01-12 13:46:40" for a million seconds.
std::string TimeText(std::int64_t seconds) {
  const std::time_t time = seconds;
  std::tm fields{};
  // UTC, so the text does not shift with the time zone of the machine that runs the test.
  gmtime_r(&time, &fields);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &fields);
  return text;
}

Json TimedEvent(std::int64_t show, std::int64_t start, std::int64_t end, std::int64_t hide) {
  return Json::Object{{"event_id", 1},
                      {"stagelabel_id", 27},
                      {"show_at", TimeText(show)},
                      {"start_time", TimeText(start)},
                      {"end_time", TimeText(end)},
                      {"hide_at", TimeText(hide)}};
}

Notices NoticesOf(const TempFolder& folder, const Json& events) {
  folder.Write(Notices::FILE_NAME, Json(Json::Object{{"format", 1}, {"events", events}}).Dump());
  return Notices(folder.Path(), "http://notices");
}

TEST(Notices, AnEventWithTimesFollowsTheServersClock) {
  const TempFolder folder;
  const Notices notices = NoticesOf(folder, Json::Array{TimedEvent(SHOWN, STARTS, ENDS, HIDDEN)});
  // Each time belongs to the state it begins: 1'999'999 still gives 1 and 2'000'000 gives 2.
  const std::pair<std::int64_t, int> states[] = {{SHOWN - 1, 0},  {SHOWN, 1},    {STARTS - 1, 1},
                                                 {STARTS, 2},     {ENDS - 1, 2}, {ENDS, 3},
                                                 {HIDDEN - 1, 3}, {HIDDEN, 4}};
  for (const auto& [now, state] : states) {
    EXPECT_EQ(notices.EventList("en", now)[0]["event_status"].AsInt(), state) << TimeText(now);
  }

  // A written state stands, whatever the times say, and an event without either is hidden.
  Json written = TimedEvent(SHOWN, STARTS, ENDS, HIDDEN);
  // At STARTS the times alone would give 2, so reading 4 shows which one wins.
  written.Set("event_status", 4);
  const Notices fixed = NoticesOf(folder, Json::Array{written, Json::Object{{"event_id", 2}}});
  EXPECT_EQ(fixed.EventList("en", STARTS)[0]["event_status"].AsInt(), 4);
  EXPECT_EQ(fixed.EventList("en", STARTS)[1]["event_status"].AsInt(), 0);
}

TEST(Notices, AnEventsTimesMustBeWholeAndInOrder) {
  const TempFolder folder;
  Json half = TimedEvent(SHOWN, STARTS, ENDS, HIDDEN);
  half.Erase("hide_at");
  Json misspelt = TimedEvent(SHOWN, STARTS, ENDS, HIDDEN);
  // Right in form, but no such day; a parser that rolls dates over would take it for 2 March.
  misspelt.Set("start_time", "1970-02-30 00:00:00");
  const Json flawed[] = {half, misspelt, TimedEvent(SHOWN, ENDS, STARTS, HIDDEN)};
  for (const Json& event : flawed) {
    EXPECT_THAT([&] { NoticesOf(folder, Json::Array{event}); },
                ThrowsMessage<DataError>(HasSubstr("events: 0: ")))
        << event.Dump();
  }
}

// Pages 27, 30, 31 and 35 are event pages, and the local server has them on now, and on the
// clock that tests give it.
TEST(Notices, TheShippedEventsAreOnForEveryEventPage) {
  const Notices notices(ContentFolder() / "notices", "http://notices");
  // The second moment is the real clock, so this fails once a shipped event's end has passed.
  for (const std::int64_t now : {std::int64_t{1'700'000'000}, std::int64_t{std::time(nullptr)}}) {
    std::vector<int> pages;
    const Json events = notices.EventList("ja", now);
    for (const Json& event : events.AsArray()) {
      pages.push_back(event["stagelabel_id"].AsInt());
      EXPECT_EQ(event["event_status"].AsInt(), 2) << event.Dump();
      EXPECT_FALSE(event["name"].AsString().empty());
      EXPECT_GE(event["start_unlock_num"].AsInt(), 1);
      EXPECT_LT(event["serial_menu_index"].AsInt(), event["start_unlock_num"].AsInt());
    }
    EXPECT_THAT(pages, testing::ElementsAre(27, 30, 31, 35));
  }
}

}  // namespace
