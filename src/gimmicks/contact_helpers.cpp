/*
 * Answers physics contacts in separate ways: keeping a list of what is inside a trigger, telling
 * physics to ignore listed objects, and dropping copies where something hits. Copies are made only
 * while the question is in play, and a reset destroys them.
 */
#include "gimmicks/contact_helpers.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/gimmick_util.h"

bool CollisionContainer::ContainsCollider(std::string_view tag) const {
  return std::ranges::any_of(
      collidedList, [tag](const Ref<Collider>& inside) { return inside && inside->HasTag(tag); });
}

void CollisionContainer::OnTriggerEnter(Collider& other) {
  // A collider that enters again before it has left stays listed once.
  if (std::ranges::count(collidedList, Ref(other)) == 0) collidedList.push_back(other);
}

void CollisionController::Describe(Fields<CollisionController>& fields) {
  fields("ignoreTargets", &CollisionController::ignoreTargets);
}

void CollisionController::IgnoreTargets() {
  for (const Ref<SceneObject>& other : ignoreTargets) {
    ExtendUtil::IgnoreChildlenCollisions(Object(), other);
  }
}

void CreateObjectAtCollision::Describe(Fields<CreateObjectAtCollision>& fields) {
  fields("src", &CreateObjectAtCollision::src);
  fields("target", &CreateObjectAtCollision::target);
}

void CreateObjectAtCollision::OnCollisionEnter(const Collision& collision) {
  // `front` below needs at least one contact point.
  if (!IsInGame() || collision.points.empty()) return;
  if (!GimmickUtil::HasAnyTag(collision.OtherObject(), target)) return;
  const Ref<SceneObject> copy = Instantiate(src, {.parent = Object().Parent(),
                                                  .position = collision.points.front().point,
                                                  .angle = Random::Range(0.0f, 360.0f)});
  copy->SetActive(true);
  instanceList.push_back(copy);
}

void CreateObjectAtCollision::OnReset() {
  // The list is emptied before the loop, and copies that are already gone are skipped.
  for (const Ref<SceneObject>& copy : std::exchange(instanceList, {})) {
    if (copy) copy->Destroy();
  }
}
