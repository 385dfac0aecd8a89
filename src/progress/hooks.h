// The few calls that progress makes to folders above it. Each of those folders fills its own
// members of ProgressHooks::Current(); every member may be left empty.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/scene/action.h"

// One entry of the game server's event list.
struct EventInfo {
  int Id = 0;
  int StageLabelId = 0;  // the event page's stageUID
  std::string Name;
  std::string StartTime;
  std::string EndTime;
  std::string ShowTime;
  std::string HideTime;
  std::string CollaboURL;
  int StartUnlockNum = 0;
  int EventStatus = 0;
  int SerialMenuIndex = 0;
  std::optional<std::vector<int>> LinkStageLabelId;
};

// What the unlock rules need of the event that a page belongs to.
struct PageEvent {
  enum class State { DEFAULT, SHOW, OPEN, CLOSE, HIDE, UNKNOWN };

  static bool IsAvailable(State state) {
    return state == State::OPEN || state == State::CLOSE || state == State::HIDE;
  }

  State state = State::UNKNOWN;  // the event's own, whatever the review mode
  int stage_uid = 0;             // of the event's own page, which its linked pages are not
  int start_unlock_num = 0;
  int serial_menu_index = 0;
  Action<> end;  // ends the event for the player
};

struct ProgressHooks {
  static ProgressHooks& Current();

  // Collaborations.
  Action<const EventInfo&> register_event;
  std::function<std::optional<PageEvent>(int stage_uid)> find_event;

  // The user-stage account, {"uuid": text, "mylist": [integers]}, in take-over documents.
  std::function<Json()> save_craft_account;
  std::function<void(const Json&)> load_craft_account;

  // The question select hides its own connecting overlay while the connection-failed dialog is up:
  // called with false when that opens and true when it closes.
  Action<bool> show_screen_connect_view;
};

std::optional<PageEvent> FindEventOfPage(int stage_uid);

// The state of the page's event: UNKNOWN without one, DEFAULT for every event in review mode.
PageEvent::State EventStateOfPage(int stage_uid);
