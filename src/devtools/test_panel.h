#pragma once

#include <string>

#include "engine/ui/graphic.h"

// The base of a test scene's script: buttons and labels at fixed places. The scene needs an event
// system.
class TestPanel : public Component {
 protected:
  // In pixels, from the top left of the screen.
  struct Place {
    int x, y, width, height;
  };

  // Its object is named after its text.
  void AddButton(const std::string& text, Place place, Action<> on_click);
  Ref<UiLabel> AddLabel(Place place);

 private:
  void Pin(SceneObject& widget, Place place);

  Ref<SceneObject> m_Canvas;
};
