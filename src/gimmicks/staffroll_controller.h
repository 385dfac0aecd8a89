#pragma once

#include "engine/scene/component.h"

// Turns a question into rolling credits. Every "check_target" is a line that slides down. It fades
// away after ten seconds in the "clear_target" area, on leaving that at the bottom, or on landing
// on a stroke. The line named "end" stops in the middle and clears the question; the scene's
// "TopWall" is open until that line comes near. The header and the floor are hidden meanwhile.
class StaffrollController : public Component {
 private:
  void Start() override;
  void OnDisable() override;

  Ref<SceneObject> mFieldBottom;
};
