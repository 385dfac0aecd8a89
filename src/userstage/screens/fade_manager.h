#pragma once

#include "engine/scene/component.h"

namespace jp::co::vesko::physics::craft {

// The cover over a change of scene: one scene's fade-out makes it, and the next one's fade-in
// removes it.
class FadeManager : public Component {
 public:
  // The messages "FadeOutAction" and "FadeInAction", for the ends of its animations
  static void Describe(Fields<FadeManager>& fields);

  static Ref<FadeManager> Instance() { return FindComponent<FadeManager>(); }

  // False while there is a fade already, so a double tap cannot change the scene twice.
  static bool StartFadeOut(Action<> end_action);
  static bool FadeToScene(const std::string& scene);
  // Canvas input is off until it ends. Does nothing when nothing has faded out.
  static void StartFadeIn();
  static void Release();

 private:
  void FadeOutAction() { m_EndAction(); }
  void FadeInAction() { Release(); }

  Action<> m_EndAction;
};

}  // namespace jp::co::vesko::physics::craft
