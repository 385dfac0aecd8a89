/*
 * Passes engine callbacks on to the listener lists, one list for each kind of event. With
 * isDelayCollisionEnter set, a collision's entry is first stored in savedCollision, and Update or
 * the next entry delivers it. Exits, triggers and soft-body contacts go out at once. Reset calls
 * its listeners first and then drops the stored entry, so it cannot reach the next attempt.
 */
#include "puzzle/event_target.h"

#include "engine/scene/fields.h"

EnumNames NamesOf(EventTarget::CollisionType) {
  return {{"COLLISION_ENTER", 0}, {"COLLISION_EXIT", 1}, {"TRIGGER_ENTER", 2}, {"TRIGGER_EXIT", 3}};
}

void EventTarget::Describe(Fields<EventTarget>& fields) {
  fields("isDelayCollisionEnter", &EventTarget::isDelayCollisionEnter);
}

void EventTarget::AddOnHitAction(TriggerAction on_enter, TriggerAction on_exit) {
  // Either action may be left empty; an empty one is not added, so the call loop never meets it.
  if (on_enter) onTriggerEnterEvents.Add(std::move(on_enter));
  if (on_exit) onTriggerExitEvents.Add(std::move(on_exit));
}

void EventTarget::AddOnHitAction(CollisionAction on_enter, CollisionAction on_exit) {
  if (on_enter) onCollisionEnterEvents.Add(std::move(on_enter));
  if (on_exit) onCollisionExitEvents.Add(std::move(on_exit));
}

int EventTarget::RemoveCollisionEnterEvent(const CollisionAction& action) {
  return onCollisionEnterEvents.Remove(action);
}

int EventTarget::RemoveCollisionExitEvent(const CollisionAction& action) {
  return onCollisionExitEvents.Remove(action);
}

int EventTarget::RemoveTriggerEnterEvent(const TriggerAction& action) {
  return onTriggerEnterEvents.Remove(action);
}

int EventTarget::RemoveTriggerExitEvent(const TriggerAction& action) {
  return onTriggerExitEvents.Remove(action);
}

void EventTarget::AllDeleteColliderEvents() {
  // The reset and update listeners stay; they have their own calls for deletion.
  onCollisionEnterEvents.Clear();
  onCollisionExitEvents.Clear();
  onTriggerEnterEvents.Clear();
  onTriggerExitEvents.Clear();
}

void EventTarget::Reset() {
  CallEventListeners(onResetEvents, 0);
  savedCollision.reset();
}

void EventTarget::Update() {
  CallEventListeners(onUpdateEvents, frameCounter++);
  // An entry sets the count to 1. The first update sees 1 and lowers it to 0, the second sees 0
  // and delivers. The count is tested last, so it only runs down while an entry is held.
  if (isDelayCollisionEnter && savedCollision && collisionDelayCount-- == 0) DeliverHeldEntry();
}

void EventTarget::DeliverHeldEntry() {
  // The slot is emptied before any listener runs, so a listener that leads back here cannot
  // deliver the same entry twice. The other side may have gone while the entry waited, and then it
  // is dropped.
  const std::optional<Collision> held = std::exchange(savedCollision, std::nullopt);
  if (held && held->other) CallEventListeners(onCollisionEnterEvents, *held);
}

void EventTarget::OnCollisionEnter(const Collision& collision) {
  if (!isDelayCollisionEnter) {
    CallEventListeners(onCollisionEnterEvents, collision);
    return;
  }
  // There is room for one entry, so the earlier one must go out before it is overwritten.
  DeliverHeldEntry();
  savedCollision = collision;
  collisionDelayCount = 1;
}

void EventTarget::OnCollisionExit(const Collision& collision) {
  CallEventListeners(onCollisionExitEvents, collision);
}

void EventTarget::OnTriggerEnter(Collider& other) {
  CallEventListeners(onTriggerEnterEvents, other);
}

void EventTarget::OnTriggerExit(Collider& other) { CallEventListeners(onTriggerExitEvents, other); }

void EventTarget::OnJellyTriggerEnter2D(Collider& other) { OnTriggerEnter(other); }

void EventTarget::OnJellyTriggerExit2D(Collider& other) { OnTriggerExit(other); }

void EventTarget::OnJellyCollisionEnter2D(const Collision& collision) {
  // Calls the list directly, because going through OnCollisionEnter would apply the delay.
  CallEventListeners(onCollisionEnterEvents, collision);
}

void EventTarget::OnJellyCollisionExit2D(const Collision& collision) { OnCollisionExit(collision); }
