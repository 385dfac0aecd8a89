#pragma once

#include "engine/scene/component.h"

// The base of every screen. The screen switcher (layer_manager_script.h) drives it, and
// screen_ports.h has the other things that the framework asks of particular screens.
class LayerBaseScript : public Component {
 public:
  // The screen has just been shown. For one that starts hidden, this comes before its Start.
  virtual void Initialize() {}
  // The screen is about to be hidden. The title gets one before its first Initialize.
  virtual void Dispose() {}
};
