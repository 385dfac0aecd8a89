/*
 * Changes strokes either through settings on the drawing classes, which reach strokes yet to come,
 * or by finding strokes by tag and treating them one by one. Strokes can appear at any time, so
 * the searches are repeated, and sets of ids keep the collision work from being done twice. A
 * stroke has a Body only once it is finished, which is how the searches tell the two stages apart.
 */
#include "gimmicks/stroke_rules.h"

#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/gimmick_util.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/physics_finger.h"

void DrawObjectMaterialSetter::Describe(Fields<DrawObjectMaterialSetter>& fields) {
  fields("material", &DrawObjectMaterialSetter::material);
}

void DrawObjectMaterialSetter::Update() {
  for (const Ref<SceneObject>& stroke : FindAllWithTag(DRAW_ROOT_TAG)) {
    // The dots get their material while the stroke is being drawn, so finished strokes need no
    // further walk.
    if (stroke->GetComponent<Body>()) continue;
    for (const Ref<Collider>& dot : stroke->GetComponentsInChildren<Collider>()) {
      if (dot->Material() != material) dot->SetMaterial(material);
    }
  }
}

void DrawObjectMaterialSwitch::Describe(Fields<DrawObjectMaterialSwitch>& fields) {
  fields("isSpriteDefault", &DrawObjectMaterialSwitch::m_IsSpriteDefault);
}

void DrawObjectMaterialSwitch::Start() {
  if (!ExtendUtil::IsInGame()) return;
  PhysicsDrawManagerScript::Instance()->SetSpriteDefaultMode(m_IsSpriteDefault);
}

void BounsinessEffector::Start() {
  if (ExtendUtil::IsInGame()) PhysicsDrawManagerScript::Instance()->SetBouncinessMode(true);
}

void IgnoreDrawObject::Update() {
  for (const Ref<SceneObject>& stroke : FindAllWithTag(DRAW_ROOT_TAG)) {
    // The body is tested first: if the id went in while the stroke was unfinished, it would count
    // as handled and dots added later would still collide.
    if (stroke->GetComponent<Body>() && mList.insert(stroke->InstanceId()).second) {
      ExtendUtil::IgnoreChildlenCollisions(stroke, Object());
    }
  }
}

void IgnoreDrawObjectOptimized::Describe(Fields<IgnoreDrawObjectOptimized>& fields) {
  fields("useStrict", &IgnoreDrawObjectOptimized::useStrict);
}

void IgnoreDrawObjectOptimized::Start() {
  // A pair left in the set would be skipped if it turned up again after the retry.
  GimmickUtil::RegisterReset({this, [this] { ignoredList.clear(); }});
}

void IgnoreDrawObjectOptimized::PhysicsUpdate() {
  for (const Ref<SceneObject>& stroke : FindAllWithTag(DRAW_ROOT_TAG)) {
    for (const Ref<SceneObject>& dot : stroke->Children()) Ignore(*stroke, *dot);
  }
}

void IgnoreDrawObjectOptimized::OnCollisionEnter(const Collision& collision) {
  if (!useStrict) return;
  SceneObject& other = collision.OtherObject();
  if (const auto stroke = GimmickUtil::FinishedStrokeOf(other)) Ignore(*stroke, other);
}

void IgnoreDrawObjectOptimized::Ignore(const SceneObject& stroke, SceneObject& dot) {
  // Dot 12 of stroke 7 gets through once. The same dot under stroke 9 is a new pair and is handled
  // again.
  if (ignoredList.emplace(stroke.InstanceId(), dot.InstanceId()).second) {
    ExtendUtil::IgnoreChildlenCollisions(dot, Object());
  }
}

void DrawObjectReleaseArea::OnTriggerEnter(Collider& other) {
  if (const auto stroke = GimmickUtil::FinishedStrokeOf(other.Object())) {
    GimmickUtil::RemoveStroke(*stroke);
  }
}

void MassModifier::Describe(Fields<MassModifier>& fields) { fields("scale", &MassModifier::scale); }

void MassModifier::Start() {
  if (!ExtendUtil::IsInGame()) return;
  PhysicsDrawManagerScript::SetMassScale(scale);
  jp::co::vesko::physics::PhysicsFinger::SetMassScale(scale);
  // The two scales above cover strokes; this covers the bodies that exist now, so at a scale of 2
  // a mass of 3 becomes 6.
  for (const Ref<Body>& body : FindComponents<Body>()) {
    if (!body->GetComponent<MassModifierIgnore>()) body->SetMass(body->Mass() * scale);
  }
}

void MassModifier::OnDestroy() {
  // The scales are static and outlive this component, so they would carry over to later strokes.
  PhysicsDrawManagerScript::SetMassScale(1);
  jp::co::vesko::physics::PhysicsFinger::SetMassScale(1);
}

void IgnoreFieldCollision::Describe(Fields<IgnoreFieldCollision>& fields) {
  fields("ignoreFields", &IgnoreFieldCollision::ignoreFields);
}

void IgnoreFieldCollision::Start() {
  // In the order of FieldType, whose values are the indexes: Bottom is 2.
  constexpr const char* WALL_TAGS[] = {FIELD_LEFT_TAG, FIELD_RIGHT_TAG, FIELD_BOTTOM_TAG};
  for (const FieldType field : ignoreFields) {
    const auto index = static_cast<std::size_t>(field);
    // A value outside the table gives no wall and is passed over; a negative one turns into a huge
    // index and fails the same test.
    const auto wall = index < std::size(WALL_TAGS) ? FindWithTag(WALL_TAGS[index]) : nullptr;
    if (wall) ExtendUtil::IgnoreChildlenCollisions(Object(), wall);
  }
}
