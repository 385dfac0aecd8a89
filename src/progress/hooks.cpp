/*
 * Finds a page's event through a hook that may be unset, and reduces it to a state.
 */
#include "progress/hooks.h"

#include "progress/game_data.h"

ProgressHooks& ProgressHooks::Current() { return World::State<ProgressHooks>(); }

std::optional<PageEvent> FindEventOfPage(int stage_uid) {
  const auto& find_event = ProgressHooks::Current().find_event;
  return find_event ? find_event(stage_uid) : std::nullopt;
}

PageEvent::State EventStateOfPage(int stage_uid) {
  const std::optional<PageEvent> event = FindEventOfPage(stage_uid);
  if (!event) return PageEvent::State::UNKNOWN;
  // Review mode hides the real state of an event, but a page without one is still UNKNOWN.
  return GameData::State().IsReviewMode ? PageEvent::State::DEFAULT : event->state;
}
