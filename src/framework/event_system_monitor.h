// Switches all canvas input off while an animation or an advertisement must not be interrupted.
// Unlike the input manager's lock it is not counted: one "on" undoes any number of "off".
#pragma once

namespace EventSystemMonitor {

// Does nothing in a scene without an event system.
void SetActive(bool active);
bool IsActive();

}  // namespace EventSystemMonitor
