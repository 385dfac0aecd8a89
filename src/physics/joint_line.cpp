/*
 * Draws a line from its object to the target each frame and can lay a box collider along it. Start
 * settles the collider once, by removing, adopting or creating it, and Update then moves, turns
 * and resizes it with the line.
 */
#include "physics/joint_line.h"

#include "engine/physics/physics.h"
#include "engine/scene/fields.h"
#include "puzzle/vocabulary.h"

namespace jp::co::vesko::physics {

namespace {

constexpr float COLLIDER_WIDTH = 0.35f;

}  // namespace

void JointLine::Describe(Fields<JointLine>& fields) {
  fields("useCollision", &JointLine::useCollision);
  fields("target", &JointLine::target);
  fields("lineCollider", &JointLine::lineCollider);
}

void JointLine::Start() {
  if (!useCollision) {
    if (lineCollider) lineCollider->Object().Destroy();
    return;
  }
  if (!lineCollider) {
    const auto object = SceneObject::Create("LineCollider", Object().Parent());
    object->SetLayer(QUESTION_LAYER);
    lineCollider = object->AddComponent<Collider>(Shape::Box({COLLIDER_WIDTH, COLLIDER_WIDTH}));
  }
  for (const Ref<SceneObject>& parent : {Object().Parent(), target->Parent()}) {
    if (!parent) continue;
    for (const Ref<Collider>& collider : parent->GetComponentsInChildren<Collider>()) {
      // A created collider hangs under the first of these parents, so the search finds it as well
      // and must skip it.
      if (collider != lineCollider) Physics::IgnoreCollision(*lineCollider, *collider);
    }
  }
  Update();  // or the first physics step would meet the collider where it was made
}

void JointLine::Update() {
  if (!lineRenderer || !target) return;
  const Vec2 start = Object().Position().XY();
  const Vec2 end = target->Position().XY();
  lineRenderer->SetPoints({start, end});
  if (!useCollision) return;
  lineCollider->Object().SetPosition((start + end) / 2);
  // The box is long along its own y axis, hence the quarter turn: a line pointing right has angle
  // 0 and needs -90.
  lineCollider->Object().SetAngle((end - start).Angle() - 90);
  lineCollider->SetShape(Shape::Box({COLLIDER_WIDTH, Distance(start, end) / 2}));
}

}  // namespace jp::co::vesko::physics
