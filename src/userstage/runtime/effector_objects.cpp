/*
 * Gives the area parts their colour, force, arrow and outline. In both effector objects, Init and
 * the setters store new data and then run one update method, which repaints the sprites and passes
 * the force to the engine's effector below. The arrow reads the angle from its AreaEffectorObject
 * in LateUpdate, so a new angle needs no further call.
 */
#include "userstage/runtime/effector_objects.h"

#include "engine/scene/fields.h"
#include "userstage/runtime/physics_parts.h"

namespace jp::co::vesko::physics::craft {
namespace {

constexpr float OUTLINE_WIDTH = 0.05f;
constexpr float ARROW_DEPTH = -1;  // in front of what shares its sorting order
constexpr Rect UNIT_SQUARE = Rect::Around({}, {1, 1});

void Paint(SceneObject& holder, Color color) {
  for (const auto sprite : holder.GetComponentsInChildren<SpriteRenderer>()) {
    // Sprites below a direction display are left out, so that the arrow keeps its own colour.
    if (!sprite->Object().GetComponentInParent<AreaEffectorDirectionDisplay>())
      sprite->SetColor(color);
  }
}

}  // namespace

void PointEffectorObject::Init(const PointEffectorData& settings) {
  data = settings;
  OnUpdatePower();
}

void PointEffectorObject::SetPower(float power) {
  data.Power = power;
  OnUpdatePower();
}

void PointEffectorObject::OnUpdatePower() {
  const Ref<PhysicsParts> part = Object().GetComponentInParent<PhysicsParts>();
  const std::string uuid = part ? part->Uuid() : "";
  const bool pulls = uuid == define::SpecalPartsUUID::PARTS_POINT_EFFECTPOR_A;
  const bool pushes = uuid == define::SpecalPartsUUID::PARTS_POINT_EFFECTPOR_B;
  Paint(Object(), pulls ? NegativeColor : pushes ? PositiveColor : Color::White());
  if (const auto effector = Object().GetComponentInChildren<PointEffector>()) {
    // The sign makes the direction: a Power of 5 becomes -5 on part "434" and stays 5 on "435".
    // With another uuid, or no part, it also stays 5, but the sprites turn white.
    effector->SetForceMagnitude(pulls ? -data.Power : data.Power);
  }
}

void AreaEffectorObject::Init(const AreaEffectorData& settings) {
  data = settings;
  OnUpdate();
  // Runs after the data is stored; until an arrow has its target, its LateUpdate returns at once.
  for (const auto display : Object().GetComponentsInChildren<AreaEffectorDirectionDisplay>()) {
    display->Init(this);
  }
}

void AreaEffectorObject::SetPower(float power) {
  data.Power = power;
  OnUpdate();
}

void AreaEffectorObject::SetAngle(float degrees) {
  data.Angle = degrees;
  OnUpdate();
}

void AreaEffectorObject::OnUpdate() {
  Paint(Object(), Color);
  if (const auto effector = Object().GetComponentInChildren<AreaEffector>()) {
    effector->SetForceMagnitude(data.Power);
    effector->SetForceAngle(data.Angle);
  }
}

void AreaEffectorDirectionDisplay::Describe(Fields<AreaEffectorDirectionDisplay>& fields) {
  fields("scale", &AreaEffectorDirectionDisplay::scale);
  fields("rotator", &AreaEffectorDirectionDisplay::rotator);
}

void AreaEffectorDirectionDisplay::Init(Ref<AreaEffectorObject> shown) {
  target = shown;
  const auto picture = Object().GetComponentInChildren<Renderer>();
  rendererObject = picture ? Ref<SceneObject>(picture->Object()) : nullptr;
}

void AreaEffectorDirectionDisplay::Start() {
  if (rendererObject) rendererObject->SetActive(false);
}

void AreaEffectorDirectionDisplay::LateUpdate() {
  if (!target || !rendererObject || !scale || !rotator) return;
  const Ref<PhysicsParts> part = Object().GetComponentInParent<PhysicsParts>();
  // The search starts at the parent, or the part would find itself and always count as a member.
  const bool is_member = part && part->Object().Parent()->GetComponentInParent<PhysicsParts>();
  const Vec2 stretch = Object().WorldScale();
  // The shorter side sets the size. For a stretch of {4, -2} the side is 2 and the scale set below
  // is {0.5, -1}; multiplied out, that is {2, 2}, square and not mirrored.
  const float side = std::min(std::abs(stretch.x), std::abs(stretch.y));
  // A side of 0 hides the arrow, and the return that follows then keeps the divisions below from
  // dividing by zero.
  rendererObject->SetActive(!is_member && side > 0);
  if (!rendererObject->IsActive()) return;
  // Also undoes a mirroring, which the force does not follow.
  scale->SetLocalScale({side / stretch.x, side / stretch.y, 1});
  rotator->SetLocalAngle(target->Angle());
  const Vec3 at = Object().LocalPosition();
  Object().SetLocalPosition({at.x, at.y, ARROW_DEPTH});
}

void AreaOutline::Paint(Painter& painter) const {
  const auto [low, high] = UNIT_SQUARE;
  std::vector<Vec2> corners = {low, {high.x, low.y}, high, {low.x, high.y}, low};
  // The corners go to world space before the line is drawn, so its width is not stretched with the
  // object. PaintTransform is the identity to match.
  for (Vec2& corner : corners) corner = Object().PointToWorld(corner);
  painter.DrawLine(corners, {OUTLINE_WIDTH, Tint()}, {OUTLINE_WIDTH, Tint()});
}

Rect AreaOutline::LocalBounds() const {
  // In world space like the points in Paint, and grown to take in the width of the line.
  return Object().ToWorld().Bounds(UNIT_SQUARE).Grown(OUTLINE_WIDTH);
}

}  // namespace jp::co::vesko::physics::craft
