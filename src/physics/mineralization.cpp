/*
 * Turns a body to stone on contact and restores it on reset. A marker component on the body keeps
 * the tags, colours and kinematic flag it had, and its presence also shows that the body is
 * already stone. Release writes back what Init stored, so Init has to come first.
 */
#include "physics/mineralization.h"

#include "engine/graphics/renderer.h"
#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"

namespace jp::co::vesko::physics {

void MineralizatedObject::Init(Color stone) {
  for (const Ref<Collider>& collider : Object().GetComponentsInChildren<Collider>()) {
    const auto sprite = collider->GetComponent<SpriteRenderer>();
    state.push_back({collider->Object(), collider->Tag(), sprite ? sprite->GetColor() : Color()});
  }
  // Tinting waits until every state is recorded, so two colliders on one object both store its
  // earlier colour and not the stone one.
  for (const ChildState& child : state) ExtendUtil::SetColor(child.object, stone);
  const auto body = GetComponent<Body>();
  isKinematic = body->IsKinematic();
  Rigidbody2DUtil::SetIsKinematic(body, true);
}

void MineralizatedObject::Release() {
  for (const ChildState& child : state) {
    if (!child.object) continue;
    child.object->SetTag(child.tag);
    ExtendUtil::SetColor(child.object, child.color);
  }
  Rigidbody2DUtil::SetIsKinematic(GetComponent<Body>(), isKinematic);
}

void Mineralization::Describe(Fields<Mineralization>& fields) {
  fields("stoneColor", &Mineralization::stoneColor);
}

void Mineralization::OnMineralization(Collider& other) {
  const Ref<Body> body = Body::Owning(other.Object());
  // A second marker would record the stone colour as the one to restore.
  if (!body || body->GetComponent<MineralizatedObject>()) return;
  mineralizated.push_back(body->Object().AddComponent<MineralizatedObject>());
  mineralizated.back()->Init(stoneColor);
}

void Mineralization::OnReset() {
  // Taking the list leaves it empty, so a second reset releases nothing twice.
  for (const Ref<MineralizatedObject>& marker : std::exchange(mineralizated, {})) {
    if (!marker) continue;
    marker->Release();
    marker->Destroy();
  }
}

}  // namespace jp::co::vesko::physics
