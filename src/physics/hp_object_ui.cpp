/*
 * Shows an HPObject's remaining share as a scaled bar and throws off a number for each reported
 * hit. HPObjectUI creates a number, sets its value and starts it; the number then moves and
 * colours itself, and raises a flag when its time is up. Destroying it is left to the Update of
 * HPObjectUI, which owns the list.
 */
#include "physics/hp_object_ui.h"

#include "engine/physics/physics.h"
#include "engine/scene/fields.h"

namespace jp::co::vesko::physics {

void HPObjectDamageDisplay::Describe(Fields<HPObjectDamageDisplay>& fields) {
  using Self = HPObjectDamageDisplay;
  fields("duration", &Self::duration);
  fields("velocity", &Self::velocity);
  fields("start", &Self::start);
  fields("end", &Self::end);
  fields("sortingOrder", &Self::sortingOrder);
}

void HPObjectDamageDisplay::SetNumber(float damage) {
  constexpr float LARGEST = 999999999;
  // Rounded up, so a damage of 0.2 shows as 1. The cap comes before the cast because a float
  // beyond the range of int has no defined conversion.
  GetComponent<SpriteLabel>()->SetValue(static_cast<int>(std::min(std::ceil(damage), LARGEST)));
}

void HPObjectDamageDisplay::Play() {
  isFinished = false;
  display = GetComponent<SpriteLabel>();
  display->order = sortingOrder;
}

void HPObjectDamageDisplay::Update() {
  if (!display) return;
  if (time > duration) isFinished = true;
  velocity += Physics::Gravity() * Time::DELTA;
  Object().SetPosition(Object().Position().XY() + velocity * Time::DELTA);
  // A duration of zero skips the division and goes straight to the end colour.
  display->color = Lerp(start, end, duration > 0 ? Clamp01(time / duration) : 1);
  time += Time::DELTA;
}

void HPObjectUI::Describe(Fields<HPObjectUI>& fields) {
  fields("gauge", &HPObjectUI::gauge);
  fields("damageDisplay", &HPObjectUI::damageDisplay);
}

void HPObjectUI::UpdateHPGauge(float ratio) {
  if (gauge) gauge->SetLocalScale({Clamp01(ratio), 1, 1});
}

void HPObjectUI::ShowDamageDisplay(float damage, Vec2 position) {
  if (!damageDisplay) return;
  // For a gauge placed directly under the HPObject, this parent is the HPObject's own parent. The
  // number therefore neither follows the object nor fades with it.
  const auto number = Instantiate(
      damageDisplay, {.parent = Object().Parent()->Parent(), .position = position, .angle = 0});
  number->SetActive(true);
  const auto display = number->GetComponent<HPObjectDamageDisplay>();
  damageDisplayList.push_back(display);
  display->SetNumber(damage);
  display->Play();
}

void HPObjectUI::Update() {
  std::erase_if(damageDisplayList, [](const Ref<HPObjectDamageDisplay>& display) {
    if (display && display->IsFinished()) display->Object().Destroy();
    return !display || display->IsFinished();
  });
}

void HPObjectUI::Reset() {
  for (const Ref<HPObjectDamageDisplay>& display : std::exchange(damageDisplayList, {})) {
    if (display) display->Object().Destroy();
  }
}

}  // namespace jp::co::vesko::physics
