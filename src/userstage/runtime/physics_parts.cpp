/*
 * Carries one placed part or group from its record to its removal. Settings must come first, since
 * the later steps work on the picture and the values it stores. ApplySettingsObjects then attaches
 * the optional behaviours, and LetGo hands the stored values to the body. During play, Update
 * destroys the object once it counts as lost.
 */
#include "userstage/runtime/physics_parts.h"

#include <algorithm>

#include "engine/physics/joints.h"
#include "puzzle/vocabulary.h"
#include "userstage/runtime/craft_rigidbody_util.h"
#include "userstage/runtime/effector_objects.h"
#include "userstage/runtime/elastic_cord_object.h"
#include "userstage/runtime/hit_action_object.h"
#include "userstage/runtime/physics_draw_manager.h"

namespace jp::co::vesko::physics::craft {
namespace {

using namespace define::Tag;

}  // namespace

void PhysicsParts::Settings(Ref<SceneObject> prefab, Color color, const DeployParts& record) {
  m_PrefabParts = prefab;
  m_Uuid = record.CatalogueUuid();
  m_Color = color;
  m_IsKinematic = record.IsKinematic;
  m_Weight = record.Weight();
  m_GravityScale = record.GravityScale();
  m_IsHinge = record.IsHinge;
  m_HingeAnchor = record.CenterPoint().XY();
  m_IsGroup = record.PartsTag == TAG_GROUP;
  // The tag has to be in place before ChangeColor below, which picks the tint by it.
  if (!record.PartsTag.empty()) Object().SetTag(record.PartsTag);
  if (!prefab) return;

  // Turned over about one axis, it is mirrored along the other.
  prefab->SetLocalScale({record.IsReversalY ? -1.0f : 1.0f, record.IsReversalX ? -1.0f : 1.0f, 1});
  if (const auto sprite = prefab->GetComponent<SpriteRenderer>()) sprite->SetMaterialColor(color);
  ChangeColor();
}

// Each settings object is decoded just before its component is added, so a malformed one throws
// DataError with the earlier components already attached.
void PhysicsParts::ApplySettingsObjects(const DeployParts& record) {
  if (!record.HitAction.IsNull()) {
    Object().AddComponent<HitActionObject>(FromWire<HitActionData>(record.HitAction));
  }
  if (!record.ElasticCord.IsNull()) {
    Object().AddComponent<ElasticCordObject>(FromWire<ElasticCordData>(record.ElasticCord));
    if (m_PrefabParts) m_PrefabParts->SetActive(false);
  }
  if (!record.PointEffectorData.IsNull()) {
    Object().GetOrAddComponent<PointEffectorObject>()->Init(
        FromWire<PointEffectorData>(record.PointEffectorData));
  }
  if (!record.AreaEffectorData.IsNull()) {
    Object().GetOrAddComponent<AreaEffectorObject>()->Init(
        FromWire<AreaEffectorData>(record.AreaEffectorData));
  }
  // This runs without a material in the record too: the defaults then replace whatever the
  // colliders had.
  const auto material = FromWire<PhysicsMaterialData>(record.PhysicsMaterialInfo);
  for (const auto collider : Object().GetComponentsInChildren<Collider>()) {
    collider->SetMaterial(material);
  }
}

void PhysicsParts::LetGo() {
  const Ref<Body> body = GetComponent<Body>();
  if (!body) return;
  // A hinge overrides the kinematic flag, because a kinematic body would not swing.
  CraftRigidbodyUtil::SetIsKinematic(body, m_IsKinematic && !m_IsHinge);
  body->SetMass(m_Weight);
  body->SetGravityScale(m_GravityScale);
  if (m_IsHinge) AddHingeAxis();
}

// The axis goes under the part's parent, not under the part, so it does not move along with it.
// The anchor is local to the part: for an unturned, unscaled part at (3, 2), an anchor of (1, 0)
// puts the axis at (4, 2).
void PhysicsParts::AddHingeAxis() {
  const Ref<SceneObject> axis =
      Instantiate(Assets::Load<Template>(define::CraftPrefabPath::HINGE_AXIS),
                  {.parent = Object().Parent(), .position = Object().PointToWorld(m_HingeAnchor)});
  axis->SetName(Name() + "_Axis");
  const auto hinge = Object().AddComponent<HingeJoint>();
  hinge->SetAnchor(m_HingeAnchor);
  hinge->SetConnectedBody(axis->GetComponent<Body>());
}

void PhysicsParts::ChangeColor() {
  const auto action = GetComponent<HitActionObject>();
  // An armed hit action keeps the colour that the part has now.
  if (action && action->IsUse()) return;
  if (HasTag(TAG_CLEAR_TARGET)) Tint(CLEAR_MAGENTA);
  if (HasTag(TAG_PARTS)) Tint(Color::White());
}

void PhysicsParts::Tint(Color color) {
  const auto sprite = m_PrefabParts ? m_PrefabParts->GetComponent<SpriteRenderer>() : nullptr;
  if (!sprite) return;
  sprite->SetColor(color);
  // The part's own colour shows only under a white tint; with any other, the material turns white
  // so that the two do not mix.
  sprite->SetMaterialColor(color == Color::White() ? m_Color : Color::White());
}

bool PhysicsParts::IsWaitingForHit() const {
  const auto action = GetComponent<HitActionObject>();
  return action && action->IsUse() && !action->IsExplode();
}

void PhysicsParts::Update() {
  if (!CraftStateManager::IsPhysics() || !IsLost()) return;
  // A part with a cord at or below it stays, however far away it is.
  if (!Object().GetComponentInChildren<ElasticCordObject>()) Object().Destroy();
}

bool PhysicsParts::IsLost() const {
  // A group goes when its last member has gone, and one that never had members is lost at once.
  if (m_IsGroup) return std::ranges::none_of(m_GroupList, &Ref<SceneObject>::Get);
  if (!m_PrefabParts) return true;
  // A goal target with a picture is never lost, wherever it falls. Other parts must be both out of
  // the field and out of sight.
  if (HasTag(TAG_CLEAR_TARGET) || !IsOutOfField(Object().Position())) return false;
  const auto picture = m_PrefabParts->GetComponent<Renderer>();
  return picture && !picture->IsVisible();
}

}  // namespace jp::co::vesko::physics::craft
