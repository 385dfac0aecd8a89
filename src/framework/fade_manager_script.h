#pragma once

#include "framework/singleton_script.h"

inline namespace engine {
class UiImage;
}

namespace jp::co::vesko::physics::newui::system {

// Takes the whole screen to black and back, in half a second each way, with the input locked.
// Requests must alternate: one that repeats the last is dropped, and its callback never runs.
class FadeManagerScript : public SingletonScript<FadeManagerScript> {
 public:
  // "image"
  static void Describe(Fields<FadeManagerScript>& fields);

  void RequestFadeIn(Action<> done);  // to black
  void RequestFadeOut(Action<> done);

 private:
  enum class FadeState { IDLE, FADE };

  void OnCreate() override { ClaimInstance(); }
  Routine Fade(float from, float to, Action<> done);

  Ref<UiImage> m_FadeImage;
  FadeState m_State = FadeState::IDLE;
};

}  // namespace jp::co::vesko::physics::newui::system

using jp::co::vesko::physics::newui::system::FadeManagerScript;
