/*
 * Settings applied once, when their component starts: one sets a collider's material, the other
 * turns unused walls into FieldController components on its object.
 */
#include "physics/scene_settings.h"

#include "engine/scene/fields.h"
#include "puzzle/field_controller.h"

namespace jp::co::vesko::physics {

namespace {

// Looks for a controller of the same wall on the object and then on each parent, and adds one only
// if there is none. A wall already named by a parent is therefore not named again below it.
void RemoveWall(SceneObject& object, FieldController::FieldType wall) {
  for (Ref<SceneObject> above = object; above; above = above->Parent()) {
    for (const auto& controller : above->GetComponents<FieldController>()) {
      if (controller->field == wall) return;
    }
  }
  object.AddComponent<FieldController>()->field = wall;
}

}  // namespace

void CollierSetting::Describe(Fields<CollierSetting>& fields) {
  fields("bounsiness", &CollierSetting::bounsiness);
  fields("friction", &CollierSetting::friction);
}

void CollierSetting::Start() {
  // The object must have a collider by now, as the result is used unchecked.
  GetComponent<Collider>()->SetMaterial({.friction = friction, .bounciness = bounsiness});
}

void WallSetting::Describe(Fields<WallSetting>& fields) {
  fields("useTop", &WallSetting::useTop);
  fields("useBottom", &WallSetting::useBottom);
  fields("useRight", &WallSetting::useRight);
  fields("useLeft", &WallSetting::useLeft);
}

void WallSetting::Start() {
  if (!useBottom) RemoveWall(Object(), FieldController::FieldType::Bottom);
  if (!useRight) RemoveWall(Object(), FieldController::FieldType::Right);
  if (!useLeft) RemoveWall(Object(), FieldController::FieldType::Left);
}

}  // namespace jp::co::vesko::physics
