#pragma once

#include "engine/scene/component.h"

// The options screen's live-streaming button, which has no service behind it.
class NicoLiveManagerScript : public Component {
 public:
  static void OnNicoNicoButton(Ref<SceneObject> /*button*/) {}
};

// Ends the game when an exit ad closes, if the player had asked to leave.
class ApplipromotionListener : public Component {
 public:
  static void Describe(Fields<ApplipromotionListener>& fields);

 private:
  void Update() override;
  void OnAdClose();
  void buttonReady() {}

  bool m_IsQuit = false;
};
