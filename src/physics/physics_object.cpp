/*
 * Relays the contacts of a body's colliders to behaviours on its root, and tints the body's
 * renderers. A behaviour calls ListenToBody, which finds or adds the PhysicsObject beside it; that
 * object puts an observer on the colliders it does not ignore. Each observer then forwards its
 * engine callbacks to its listeners.
 */
#include "physics/physics_object.h"

#include "engine/graphics/renderer.h"
#include "engine/scene/fields.h"
#include "physics/behaviour_util.h"

namespace jp::co::vesko::physics {

void IPhysicsCollisionListener::ListenToBody() {
  for (const auto& observer :
       Object().GetOrAddComponent<PhysicsObject>()->GetCollisionObservers()) {
    observer->AddListener(this);
  }
}

void PhysicsCollisionObserver::RemoveListener(Ref<IPhysicsCollisionListener> listener) {
  // Takes out one entry, so a listener that was added twice still hears contacts once.
  RemoveFirst(listeners, listener);
}

template <class Contact>
void PhysicsCollisionObserver::Tell(void (IPhysicsCollisionListener::*action)(Contact&),
                                    Contact& contact) {
  // The loop walks the list itself, so an action must not add listeners to this observer or remove
  // them. Listeners destroyed since they joined are skipped.
  for (const Ref<IPhysicsCollisionListener>& listener : listeners) {
    if (listener) ((*listener).*action)(contact);
  }
}

void PhysicsCollisionObserver::OnTriggerEnter(Collider& other) {
  Tell(&IPhysicsCollisionListener::OnTriggerEnter2DAction, other);
}

void PhysicsCollisionObserver::OnTriggerStay(Collider& other) {
  Tell(&IPhysicsCollisionListener::OnTriggerStay2DAction, other);
}

void PhysicsCollisionObserver::OnTriggerExit(Collider& other) {
  Tell(&IPhysicsCollisionListener::OnTriggerExit2DAction, other);
}

void PhysicsCollisionObserver::OnCollisionEnter(const Collision& collision) {
  Tell(&IPhysicsCollisionListener::OnCollisionEnter2DAction, collision);
}

void PhysicsCollisionObserver::OnCollisionStay(const Collision& collision) {
  Tell(&IPhysicsCollisionListener::OnCollisionStay2DAction, collision);
}

void PhysicsCollisionObserver::OnCollisionExit(const Collision& collision) {
  Tell(&IPhysicsCollisionListener::OnCollisionExit2DAction, collision);
}

void PhysicsObject::Describe(Fields<PhysicsObject>& fields) {
  fields("attribute", &PhysicsObject::attribute);
  fields("wet", &PhysicsObject::wet);
  fields("ignoreCollisions", &PhysicsObject::ignoreCollisions);
}

// Adds the missing observers as it goes. Two colliders on one object give the same observer twice,
// so ListenToBody then adds its listener to it twice.
std::vector<Ref<PhysicsCollisionObserver>> PhysicsObject::GetCollisionObservers() {
  std::vector<Ref<PhysicsCollisionObserver>> observers;
  for (const Ref<Collider>& collider : Object().GetComponentsInChildren<Collider>()) {
    if (Contains(ignoreCollisions, collider)) continue;
    observers.push_back(collider->Object().GetOrAddComponent<PhysicsCollisionObserver>());
  }
  return observers;
}

void PhysicsObjectRenderer::Describe(Fields<PhysicsObjectRenderer>& fields) {
  fields("color", &PhysicsObjectRenderer::color);
  fields("ignoreTag", &PhysicsObjectRenderer::ignoreTag);
}

void PhysicsObjectRenderer::Start() {
  // Keeps the colour for OnReset; one set before Start therefore becomes the colour that a reset
  // restores.
  startColor = color;
  SetColor(color);
}

void PhysicsObjectRenderer::SetColor(Color tint) {
  color = tint;
  // The stored colour stays as given even where a renderer with the ignored tag is shown clear, so
  // GetColor is unaffected by tags.
  const auto shown = [this](const Renderer& renderer) {
    return renderer.HasTag(ignoreTag) ? Color::Clear() : color;
  };
  for (const auto& sprite : Object().GetComponentsInChildren<SpriteRenderer>()) {
    sprite->SetColor(shown(*sprite));
  }
  for (const auto& line : Object().GetComponentsInChildren<LineRenderer>()) {
    line->SetColors(shown(*line), shown(*line));
  }
}

}  // namespace jp::co::vesko::physics
