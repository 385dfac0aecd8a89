/*
 * Keeps the announced events in a map from page key to event and answers questions about them.
 * OnCreate hooks the class into ProgressHooks, through which announcements come in and a page's
 * event is looked up. Only RegisterCollaboInfo adds to the map, and several keys can share one
 * event, because linked pages point to the event of their main page.
 */
#include "collab/collabo_manager_script.h"

#include <fmt/format.h>

#include <algorithm>

#include "collab/collabo_events.h"
#include "framework/debug.h"
#include "progress/game_data.h"

namespace {

// Also true while there is no composition, so the master data must be there before events are
// registered. Otherwise their keys are tied to the null event.
bool NamesNoPage(int stage_uid) {
  const StageComposition* composition = GameData::Composition();
  return !composition || !composition->FindByUID(stage_uid);
}

std::optional<PageEvent> FindPageEvent(int stage_uid) {
  const Ref<CollaboManagerScript> manager = CollaboManagerScript::Instance();
  const auto event = manager ? manager->GetEventInstance(std::to_string(stage_uid)) : nullptr;
  if (!event) return std::nullopt;
  // The stage_uid is read from the event and not from the argument, since a linked page's key
  // leads to its main page's event. The end callback holds the event by shared pointer and so
  // keeps it alive.
  return PageEvent{.state = event->State,
                   .stage_uid = event->StageLabelId(),
                   .start_unlock_num = event->StartUnlockNum,
                   .serial_menu_index = event->SerialMenuIndex,
                   .end = [event] { event->EndCollabo(); }};
}

}  // namespace

void CollaboManagerScript::OnCreate() {
  // The hooks point to this object, so an instance that fails to claim its place must not set
  // them.
  if (!ClaimInstance()) return;
  ProgressHooks& hooks = ProgressHooks::Current();
  hooks.register_event = {this, &CollaboManagerScript::RegisterCollaboInfo};
  hooks.find_event = FindPageEvent;
}

void CollaboManagerScript::RegisterCollaboInfo(const EventInfo& info) {
  Debug::Log(fmt::format("{} {} {} {} {}", info.Id, info.StageLabelId, info.Name, info.StartTime,
                         info.EndTime));
  const std::string key = std::to_string(info.StageLabelId);
  // The key may also have been taken as a link. If event 35 links page 36, a later announcement
  // for 36 itself is dropped.
  if (m_Collabo.contains(key)) return;
  // Its page is not in this game: it stays unavailable.
  if (NamesNoPage(info.StageLabelId)) {
    m_Collabo.emplace(key, jp::co::vesko::physics::collabo::CollaboFactory::SharedNullCollabo());
    return;
  }

  std::vector<int> links = info.LinkStageLabelId.value_or(std::vector<int>());
  // The event gets the filtered list too, so its own loops over the links meet only pages that
  // exist. A missing list counts as an empty one.
  std::erase_if(links, NamesNoPage);
  EventInfo checked = info;
  checked.LinkStageLabelId = links;

  const auto event = jp::co::vesko::physics::collabo::CollaboFactory::create(checked);
  m_Collabo.emplace(key, event);
  // Label 35 with links 36 and 37 gives three keys for one event. A key that is already present
  // keeps its earlier event, as emplace does not overwrite.
  for (const int linked : links) m_Collabo.emplace(std::to_string(linked), event);
}

CollaboBase::EventState CollaboManagerScript::IsEventState(const std::string& key) const {
  const auto event = GetEventInstance(key);
  if (!event) return CollaboBase::EventState::UNKNOWN;
  return GameData::State().IsReviewMode ? CollaboBase::EventState::DEFAULT : event->State;
}

std::shared_ptr<CollaboBase> CollaboManagerScript::GetEventInstance(const std::string& key) const {
  const auto found = m_Collabo.find(key);
  return found == m_Collabo.end() ? nullptr : found->second;
}

bool CollaboManagerScript::IsDuringEvent() const {
  return std::ranges::any_of(m_Collabo, [](const auto& entry) {
    return entry.second->State == CollaboBase::EventState::OPEN;
  });
}

Asset<Sprite> CollaboManagerScript::ConvertTexture2DtoSprite(Picture picture) {
  return Sprite::FromPicture(std::move(picture));
}

Vec3 CollaboManagerScript::ScaleSpritetoTargetSize(const Sprite& sprite, float width,
                                                   float height) {
  // Each axis is scaled by itself, so the aspect ratio is not kept: a sprite of 1200 × 30 pixels
  // for a target of 600 × 60 gives 0.5 by 2.
  return {width / sprite.PixelSize().x, height / sprite.PixelSize().y, 1};
}
