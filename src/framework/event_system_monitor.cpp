#include "framework/event_system_monitor.h"

#include "engine/ui/event_system.h"

namespace EventSystemMonitor {
namespace {

// Remembered, because one that is switched off can no longer be found.
struct Cache {
  Ref<EventSystem> m_EventSystem;
};

}  // namespace

void SetActive(bool active) {
  Ref<EventSystem>& system = World::State<Cache>().m_EventSystem;
  if (!system) system = EventSystem::Current();
  if (system) system->Object().SetActive(active);
}

bool IsActive() { return static_cast<bool>(EventSystem::Current()); }

}  // namespace EventSystemMonitor
