/*
 * Lets a drop cling to a target after enough contact, and puts it back on its own body afterwards.
 * Contact time builds up in OnTriggerStay until OnAdhere changes the look, size, parent and
 * collider together. OnReset undoes each of these, both for a retry and when the question is
 * released.
 */
#include "gimmicks/tenpura_element.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/question_base.h"

void TenpuraElement::Describe(Fields<TenpuraElement>& fields) {
  using Self = TenpuraElement;
  fields("normalMaterial", &Self::normalMaterial);
  fields("adheredMaterial", &Self::adheredMaterial);
  fields("normalSize", &Self::normalSize);
  fields("adheredSize", &Self::adheredSize);
  fields("normalColor", &Self::normalColor);
  fields("adheredColor", &Self::adheredColor);
  fields("normalOrder", &Self::normalOrder);
  fields("adhesiveOrder", &Self::adhesiveOrder);
  fields("target", &Self::target);
  fields("adhereTime", &Self::adhereTime);
  fields("ignoreOverlap", &Self::ignoreOverlap);
  fields("changeToTrigger", &Self::changeToTrigger);
  fields("ignoreTarget", &Self::ignoreTarget);
}

void TenpuraElement::OnStart() {
  parent = Body::Owning(Object());
  m_Collider = GetComponent<Collider>();
  baseRadius = m_Collider->GetShape().radius;
  // What it sticks to may outlive the question, as a dot does.
  QuestionBase::Current()->RegisterReleaseDelegate({this, &TenpuraElement::OnReset});
}

void TenpuraElement::OnTriggerStay(Collider& other) {
  if (!m_Collider || isAdhered || !other.HasTag(target)) return;
  // The time is not cleared when contact breaks. Each call adds a step, so two target colliders
  // overlapped at once count double: an `adhereTime` of 0.5 is then reached in 0.25 seconds.
  time += Time::DELTA;
  if (time >= adhereTime) OnAdhere(other);
}

bool TenpuraElement::IsCrowded() const {
  // Half the drop's own radius, so drops may overlap at their edges without counting as crowded.
  const float radius = m_Collider->GetShape().radius * Object().LocalScale().x * 0.5f;
  const auto is_other_drop = [this](const Ref<Collider>& near) {
    return near->HasTag(Tag()) && &near->Object() != &Object();
  };
  return std::ranges::any_of(Physics::OverlapCircleAll(Object().Position().XY(), radius),
                             is_other_drop);
}

void TenpuraElement::OnAdhere(Collider& other) {
  // `time` stays above the threshold here, so the drop tries again at its next contact and sticks
  // once there is room.
  if (ignoreOverlap && IsCrowded()) return;
  isAdhered = true;
  SetLook(adheredMaterial, adheredColor, adhesiveOrder);
  Object().SetLocalScale(adheredSize);
  Object().SetParent(other.Object());
  if (changeToTrigger) m_Collider->SetTrigger(true);
  // Cancels the change of scale. A radius of 0.5 with sizes 1 and 2 becomes 0.25, which at scale 2
  // covers 0.5 again. `adheredSize.x` must not be 0.
  SetRadius(baseRadius * normalSize.x / adheredSize.x);
  if (ignoreTarget) ExtendUtil::IgnoreChildlenCollisions(Object(), ignoreTarget);
}

void TenpuraElement::OnReset() {
  // The parent comes first, because the scale and position below are relative to it.
  Object().SetParent(parent->Object());
  Object().SetLocalScale(normalSize);
  Object().SetLocalPosition({});
  SetLook(normalMaterial, normalColor, normalOrder);
  m_Collider->SetTrigger(false);
  SetRadius(baseRadius);
  time = 0;
  isAdhered = false;
  if (ignoreTarget) ExtendUtil::IgnoreChildlenCollisions(Object(), ignoreTarget, false);
}

void TenpuraElement::SetLook(Color material, Color color, int order) {
  const auto sprite = GetComponent<SpriteRenderer>();
  sprite->SetMaterialColor(material);
  sprite->SetColor(color);
  sprite->SetSortingOrder(order);
}

void TenpuraElement::SetRadius(float radius) {
  Shape circle = m_Collider->GetShape();
  circle.radius = radius;
  m_Collider->SetShape(circle);
}
