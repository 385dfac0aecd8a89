/*
 * Separate components that change what is shown, an object's layer or an answer, driven by a
 * timer, by touch or by what overlaps. Those that follow a condition work it out afresh in each
 * update instead of waiting for a change, so they also pick up changes made elsewhere.
 */
#include "gimmicks/switches.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/gimmick_util.h"

namespace jp::co::vesko::physics::userzindo5 {

namespace {

constexpr float TOGGLE_REST = 0.2f;  // seconds; the dots of one stroke are one touch

}  // namespace

void ObjectSwitcher::Describe(Fields<ObjectSwitcher>& fields) {
  fields("interval", &ObjectSwitcher::interval);
  fields("a", &ObjectSwitcher::a);
  fields("b", &ObjectSwitcher::b);
}

void ObjectSwitcher::OnUpdate() {
  // Tested before this frame's time is added, and Show sets time back to 0. An interval of 0
  // therefore swaps the two every frame once time has begun to count.
  if (time > interval) Show(!flag);
  time += Time::DELTA;
}

void ObjectSwitcher::Show(bool first) {
  time = 0;
  flag = first;
  a->SetActive(first);
  b->SetActive(!first);
}

void PresserCollision::Describe(Fields<PresserCollision>& fields) {
  fields("target", &PresserCollision::target);
}

void RectangleChecker::Describe(Fields<RectangleChecker>& fields) {
  fields("target", &RectangleChecker::target);
  fields("container", &RectangleChecker::container);
}

void RectangleChecker::OnStart() {
  element = CreateQuestionElement();
  element->AllDeleteColliderEvents();
}

bool RectangleChecker::IsSpanned() const {
  const std::size_t count = container.size();
  const auto is_taken = [&](std::size_t i) {
    return container[i % count]->ContainsCollider(target);
  };
  for (std::size_t i = 0; i < count; ++i) {
    // The areas form a ring, and the first one taken decides. With four areas and the target in 0
    // and 3, is_taken(1) fails but is_taken(0 + 4 - 1) holds. Adding count keeps the unsigned
    // index from wrapping below zero. An empty container never gets here and gives false.
    if (is_taken(i)) return is_taken(i + 1) || is_taken(i + count - 1);
  }
  return false;
}

void SortOrderController::Describe(Fields<SortOrderController>& fields) {
  using Self = SortOrderController;
  fields("orderA", &Self::orderA);
  fields("orderB", &Self::orderB);
  fields("layerA", &Self::layerA);
  fields("layerB", &Self::layerB);
  fields("target", &Self::target);
  fields("rect", &Self::rect);
  fields("colliderScale", &Self::colliderScale);
  fields("colliderAnchor", &Self::colliderAnchor);
}

void SortOrderController::OnStart() { GimmickUtil::RenewContacts(*GetComponent<Collider>()); }

void SortOrderController::OnUpdate() {
  const SceneObject& box = rect->Object();
  // With a distance of 0 the cast is a test of what overlaps the box now.
  const auto hits =
      Physics::BoxCast(box.Position().XY(), rect->GetShape().size, box.Angle(), {}, 0);
  const auto is_present = [&](std::string_view tag) {
    return std::ranges::any_of(hits, [tag](const CastHit& hit) {
      return hit.collider->IsTrigger() && hit.collider->HasTag(tag);
    });
  };

  const bool has_item = is_present(QUEST_ITEM_TAG);
  // While a quest item is in the box, the object keeps its side: on layerB the target cannot bring
  // it to layerA, and on layerA the target's absence cannot send it away, as neither branch runs.
  // Without an item, the target alone decides.
  const bool is_blocked = has_item && Object().GetLayer() == layerB;
  if (is_present(target) && !is_blocked) {
    MoveTo(layerA, orderA);
  } else if (!has_item || Object().GetLayer() != layerA) {
    MoveTo(layerB, orderB);
  }
}

void SortOrderController::OnReset() {
  MoveTo(layerA, orderA);
  GimmickUtil::RenewContacts(*GetComponent<Collider>());
}

void SortOrderController::MoveTo(Layer layer, int order) {
  GetComponent<SpriteRenderer>()->SetSortingOrder(order);
  if (Object().GetLayer() != layer) Object().SetLayer(layer);
}

void StandStillColorCheck::Describe(Fields<StandStillColorCheck>& fields) {
  fields("target", &StandStillColorCheck::target);
}

void StandStillColorCheck::LateUpdate() {
  // Comes after the frame's updates, so this alpha wins over one set there; the rest of the colour
  // is kept.
  spriteRenderer->SetColor(spriteRenderer->GetColor().WithAlpha(target->IsKinematic ? 0 : 1));
}

void ToggleBall::OnUpdate() {
  ExtendUtil::SetColor(Object(), element->isClear ? Color::White() : CLEAR_MAGENTA);
  time += Time::DELTA;
}

void ToggleBall::OnCollisionEnter(const Collision& collision) {
  // An ignored touch does not restart the wait. Of touches at 0, 0.1 and 0.25 seconds, the first
  // and third toggle.
  if (!element || !collision.other->HasTag(UNTAGGED_TAG) || time < TOGGLE_REST) return;
  time = 0;
  element->SetClear(!element->isClear);
}

}  // namespace jp::co::vesko::physics::userzindo5
