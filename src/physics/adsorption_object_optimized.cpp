#include "physics/adsorption_object_optimized.h"

#include "puzzle/rigidbody_2d_util.h"

namespace jp::co::vesko::physics {

void AdsorptionObjectOptimized::OnStart() {
  body = Body::Owning(Object());
  isKinematic = body && body->IsKinematic();
}

void AdsorptionObjectOptimized::OnTriggerEnter(Collider& other) {
  if (other.IsTrigger() || !IsInGame()) return;
  StopAllRoutines();
  StartRoutine(Adsorb(other));
}

Routine AdsorptionObjectOptimized::Adsorb(Ref<Collider> other) {
  co_await NextFrame();
  if (!other) co_return;
  if (const Ref<Body> touched = Body::Owning(other->Object())) {
    TakeIn(*touched);
  } else if (!GimmickUtil::IsStrokeDot(other->Object())) {
    Stick();
  }
}

void AdsorptionObjectOptimized::TakeIn(Body& other) {
  if (Ref(other) == body || std::ranges::count(targetList, Ref(other), &Taken::body) > 0) return;
  const bool is_stroke = other.HasTag(DRAW_ROOT_TAG);
  Taken taken{.body = other, .anchor = SceneObject::Create("Anchor")};
  if (is_stroke) taken.anchor->SetTag(DRAW_ROOT_TAG);
  taken.anchor->SetParent(Object());
  for (const Ref<SceneObject>& child : other.Object().Children()) {
    if (!is_stroke) taken.children.emplace_back(*child);
    child->SetParent(taken.anchor);
  }
  targetList.push_back(std::move(taken));
  if (other.IsKinematic()) Stick();
}

void AdsorptionObjectOptimized::Stick() {
  if (body) Rigidbody2DUtil::SetIsKinematic(body, true);
}

void AdsorptionObjectOptimized::OnReset() {
  StopAllRoutines();
  // Each piece goes back to its place on its body, which the retry has put back at its start: left
  // where it was held, the piece would stay apart from its body in every later attempt.
  for (const Taken& taken : std::exchange(targetList, {})) {
    for (const PiecePlace& child : taken.children) child.Restore();
    if (taken.anchor && !taken.anchor->HasTag(DRAW_ROOT_TAG)) taken.anchor->Destroy();
  }
  if (body) Rigidbody2DUtil::SetIsKinematic(body, isKinematic);
}

}  // namespace jp::co::vesko::physics
