// Hands its object's contacts, its frames and its resets to lists of listeners.
//
// A listener added during a call of its list is first called the next time. One that removes itself
// makes the listener after it miss that call.
#pragma once

#include <optional>

#include "engine/physics/collider.h"
#include "engine/physics/soft_body_listener.h"
#include "engine/scene/component.h"

class EventTarget : public Component, public SoftBodyListener {
 public:
  enum class CollisionType { COLLISION_ENTER, COLLISION_EXIT, TRIGGER_ENTER, TRIGGER_EXIT };
  friend EnumNames NamesOf(CollisionType);

  using CollisionAction = Action<const Collision&>;
  using TriggerAction = Action<Collider&>;

  static void Describe(Fields<EventTarget>& fields);

  void AddOnHitAction(TriggerAction on_enter, TriggerAction on_exit = {});
  void AddOnHitAction(CollisionAction on_enter, CollisionAction on_exit = {});
  // Called with 0.
  void AddOnResetAction(Action<int> action) { onResetEvents.Add(std::move(action)); }
  // Called with the number of frames this component has seen before.
  void AddOnUpdateDelegate(Action<int> action) { onUpdateEvents.Add(std::move(action)); }

  // Each returns where the listener was, or -1.
  int RemoveCollisionEnterEvent(const CollisionAction& action);
  int RemoveCollisionExitEvent(const CollisionAction& action);
  int RemoveTriggerEnterEvent(const TriggerAction& action);
  int RemoveTriggerExitEvent(const TriggerAction& action);
  int RemoveOnRestEvent(const Action<int>& action) { return onResetEvents.Remove(action); }
  int RemoveOnUpdateEvent(const Action<int>& action) { return onUpdateEvents.Remove(action); }

  virtual void AllDeleteColliderEvents();
  void AllDeleteOnResetEvents() { onResetEvents.Clear(); }
  void AllDeleteOnUpdateEvents() { onUpdateEvents.Clear(); }

  // Calls the reset listeners and drops a held entry. A retry does this only to a judge's elements.
  virtual void Reset();

  // For a soft body to pass on the contacts of its parts. These are never delayed.
  void OnJellyTriggerEnter2D(Collider& other) override;
  void OnJellyTriggerExit2D(Collider& other) override;
  void OnJellyCollisionEnter2D(const Collision& collision) override;
  void OnJellyCollisionExit2D(const Collision& collision) override;

  // Holds a collision's entry back until the second update after it, or until the next entry.
  bool isDelayCollisionEnter = false;

 protected:
  template <class Argument>
  static void CallEventListeners(const Listeners<Argument>& listeners,
                                 std::type_identity_t<Argument> argument) {
    const std::size_t count = listeners.Size();
    for (std::size_t i = 0; i < count && i < listeners.Size(); ++i) listeners[i](argument);
  }

  void Update() override;

 private:
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionExit(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void DeliverHeldEntry();

  Listeners<const Collision&> onCollisionEnterEvents;
  Listeners<const Collision&> onCollisionExitEvents;
  Listeners<Collider&> onTriggerEnterEvents;
  Listeners<Collider&> onTriggerExitEvents;
  Listeners<int> onResetEvents;
  Listeners<int> onUpdateEvents;
  std::optional<Collision> savedCollision;
  int collisionDelayCount = 0;  // updates until it is delivered
  int frameCounter = 0;
};
