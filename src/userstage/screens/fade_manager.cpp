/*
 * Covers a change of scene with a fade that outlives the scene it was made in. StartFadeOut makes
 * the fade, and the end of its animation runs the stored action, which for FadeToScene loads the
 * scene. StartFadeIn then plays the opening half, whose end leads to Release.
 */
#include "userstage/screens/fade_manager.h"

#include "engine/animation/animator.h"
#include "engine/scene/fields.h"
#include "engine/scene/template.h"
#include "framework/event_system_monitor.h"

namespace jp::co::vesko::physics::craft {

void FadeManager::Describe(Fields<FadeManager>& fields) {
  fields.Message("FadeOutAction", &FadeManager::FadeOutAction);
  fields.Message("FadeInAction", &FadeManager::FadeInAction);
}

bool FadeManager::StartFadeOut(Action<> end_action) {
  if (Instance()) return false;
  const auto fade = Instantiate(Assets::Load<Template>("templates/craft/fade.json"));
  fade->KeepAcrossScenes();
  fade->GetComponent<FadeManager>()->m_EndAction = std::move(end_action);
  fade->GetComponent<Animator>()->SetTrigger("FadeOut");
  return true;
}

bool FadeManager::FadeToScene(const std::string& scene) {
  return StartFadeOut([scene] { World::Current().LoadScene(scene); });
}

void FadeManager::StartFadeIn() {
  const auto fade = Instance();
  if (!fade) return;
  // Release turns input on again, so the fade-in animation has to send FadeInAction, or the canvas
  // stays off.
  EventSystemMonitor::SetActive(false);
  fade->GetComponent<Animator>()->SetTrigger("FadeIn");
}

void FadeManager::Release() {
  const auto fade = Instance();
  if (!fade) return;
  // Not in this frame, which may still show the scene that is being left.
  fade->Object().DestroyAfter(Time::DELTA);
  EventSystemMonitor::SetActive(true);
}

}  // namespace jp::co::vesko::physics::craft
