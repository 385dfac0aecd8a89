/*
 * Lights an object after tagged colliders have stayed in a trigger long enough, and colours a
 * sprite while a set of elements holds. Both are decided in OnUpdate; the trigger callbacks only
 * keep the list that the timer depends on.
 */
#include "physics/fire_element.h"

#include "engine/scene/fields.h"
#include "physics/behaviour_util.h"

namespace jp::co::vesko::physics {

void FireElement::Describe(Fields<FireElement>& fields) {
  fields("targetTag", &FireElement::targetTag);
  fields("duration", &FireElement::duration);
  fields("fire", &FireElement::fire);
}

void FireElement::OnTriggerEnter(Collider& other) {
  if (other.HasTag(targetTag) && !Contains(collidedList, Ref(other))) collidedList.push_back(other);
}

void FireElement::OnUpdate() {
  if (m_IsLit) return;
  // A flame that is put out or destroyed sends no exit.
  std::erase_if(collidedList,
                [](const Ref<Collider>& flame) { return !flame || !flame->IsRunning(); });
  if (collidedList.empty()) {
    time = 0;
  } else if (time > duration) {
    // The test precedes the addition, so with a step of 0.02 and a duration of 0.05 the time
    // reaches 0.06 on the third update and the fire lights on the fourth.
    m_IsLit = true;
    fire->SetActive(true);
  } else {
    time += Time::DELTA;
  }
}

void FireElement::OnReset() {
  collidedList.clear();
  time = 0;
  m_IsLit = false;
  fire->SetActive(false);
  // The list is empty now, so a flame still inside must enter again to count.
  RenewContacts(GetComponent<Collider>());
}

void MultiElementObserver::Describe(Fields<MultiElementObserver>& fields) {
  fields("spriteRenderer", &MultiElementObserver::spriteRenderer);
  fields("color", &MultiElementObserver::color);
}

void MultiElementObserver::OnUpdate() {
  if (!initial) {
    initial = spriteRenderer->GetColor();
    elements = Object().GetComponentsInChildren<QuestionElement>();
  }
  spriteRenderer->SetColor(AllHold(elements) ? color : *initial);
}

bool AllHold(const std::vector<Ref<QuestionElement>>& elements) {
  // An empty list holds, but an element that is gone does not.
  return std::ranges::all_of(
      elements, [](const Ref<QuestionElement>& element) { return element && element->IsClear(); });
}

}  // namespace jp::co::vesko::physics
