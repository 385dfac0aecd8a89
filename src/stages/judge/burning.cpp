/*
 * Ties a fire object's active state to its effect: activated before playing, deactivated after the
 * effect is stopped.
 */
#include "stages/judge/burning.h"

#include "gimmicks/timed_props.h"

void Ignite(Ref<SceneObject> fire, Action<> burnt, float seconds) {
  fire->SetActive(true);
  fire->GetComponent<FireEffect>()->Play(seconds, std::move(burnt));
}

void PutOut(Ref<SceneObject> fire) {
  if (const Ref<FireEffect> effect = fire->GetComponent<FireEffect>()) effect->Stop();
  fire->SetActive(false);
}
