/*
 * Each request flips the state before it starts the routine, so a repeat is recognised even while
 * the first fade is still running, and the routine then steps the alpha of one black image, frame
 * by frame.
 */
#include "framework/fade_manager_script.h"

#include "engine/scene/fields.h"
#include "engine/ui/graphic.h"
#include "framework/input_manager_script.h"

namespace jp::co::vesko::physics::newui::system {
namespace {

constexpr int FADE_FRAMES = Time::FRAME_RATE / 2;

}  // namespace

void FadeManagerScript::Describe(Fields<FadeManagerScript>& fields) {
  fields("image", &FadeManagerScript::m_FadeImage);
}

void FadeManagerScript::RequestFadeIn(Action<> done) {
  if (std::exchange(m_State, FadeState::FADE) == FadeState::FADE) return;
  StartRoutine(Fade(0, 1, std::move(done)));
}

void FadeManagerScript::RequestFadeOut(Action<> done) {
  if (std::exchange(m_State, FadeState::IDLE) == FadeState::IDLE) return;
  StartRoutine(Fade(1, 0, std::move(done)));
}

Routine FadeManagerScript::Fade(float from, float to, Action<> done) {
  InputManagerScript::Instance()->ChangeInvalidMode(true);
  for (int step = 1; step <= FADE_FRAMES; ++step) {
    const float alpha = Lerp(from, to, static_cast<float>(step) / FADE_FRAMES);
    m_FadeImage->SetColor(Color::Black().WithAlpha(alpha));
    // No wait after the last step: there the fraction is 1, so the alpha is `to`, and the lock and
    // the callback follow without another frame.
    if (step < FADE_FRAMES) co_await NextFrame();
  }
  InputManagerScript::Instance()->ChangeInvalidMode(false);
  done();
}

}  // namespace jp::co::vesko::physics::newui::system
