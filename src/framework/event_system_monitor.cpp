#include "framework/event_system_monitor.h"

#include "engine/ui/event_system.h"

namespace EventSystemMonitor {
namespace {

struct Cache {
  Ref<EventSystem> m_EventSystem;
};

// Also one that the input manager's lock has switched off: a dialog over the connecting view must
// still take its answer.
Ref<EventSystem> FindEventSystem() {
  Ref<EventSystem> system = EventSystem::Current();
  for (const auto root : RootObjects()) {
    if (!system) system = root->GetComponentInChildren<EventSystem>(Include::Inactive);
  }
  return system;
}

}  // namespace

void SetActive(bool active) {
  Ref<EventSystem>& system = World::State<Cache>().m_EventSystem;
  if (!system) system = FindEventSystem();
  if (system) system->Object().SetActive(active);
}

bool IsActive() { return static_cast<bool>(EventSystem::Current()); }

}  // namespace EventSystemMonitor
