#include "userstage/runtime/effector_objects.h"

#include "userstage/runtime/physics_parts.h"

namespace jp::co::vesko::physics::craft {
namespace {

constexpr Color POSITIVE_COLOR = Color::FromBytes(122, 150, 178);
constexpr Color NEGATIVE_COLOR = Color::FromBytes(178, 122, 178);
constexpr Color AREA_COLOR = Color::FromBytes(0, 79, 40);

constexpr float OUTLINE_WIDTH = 0.05f;
constexpr Rect UNIT_SQUARE = Rect::Around({}, {1, 1});

void Paint(SceneObject& holder, Color color) {
  for (const auto sprite : holder.GetComponentsInChildren<SpriteRenderer>()) {
    if (!sprite->Object().GetComponentInParent<AreaEffectorDirectionDisplay>())
      sprite->SetColor(color);
  }
}

}  // namespace

void SetUpPointEffector(SceneObject& holder, std::string_view uuid, const PointEffectorData& data) {
  const bool pulls = uuid == define::SpecalPartsUUID::PARTS_POINT_EFFECTPOR_A;
  const bool pushes = uuid == define::SpecalPartsUUID::PARTS_POINT_EFFECTPOR_B;
  Paint(holder, pulls ? NEGATIVE_COLOR : pushes ? POSITIVE_COLOR : Color::White());
  if (const auto effector = holder.GetComponentInChildren<PointEffector>()) {
    effector->SetForceMagnitude(pulls ? -data.Power : data.Power);
  }
}

void SetUpAreaEffector(SceneObject& holder, const AreaEffectorData& data) {
  Paint(holder, AREA_COLOR);
  if (const auto effector = holder.GetComponentInChildren<AreaEffector>()) {
    effector->SetForceMagnitude(data.Power);
    effector->SetForceAngle(data.Angle);
  }
}

void AreaEffectorDirectionDisplay::Describe(Fields<AreaEffectorDirectionDisplay>& fields) {
  fields("target", &AreaEffectorDirectionDisplay::target);
  fields("scale", &AreaEffectorDirectionDisplay::scale);
  fields("rotator", &AreaEffectorDirectionDisplay::rotator);
}

void AreaEffectorDirectionDisplay::LateUpdate() {
  const Ref<PhysicsParts> part = Object().GetComponentInParent<PhysicsParts>();
  const bool is_member = part && part->Object().Parent()->GetComponentInParent<PhysicsParts>();
  const Vec2 stretch = Object().WorldScale();
  const float side = std::min(std::abs(stretch.x), std::abs(stretch.y));
  rotator->SetActive(!is_member && side > 0);
  if (!rotator->IsActive()) return;
  // Also undoes a mirroring, which the force does not follow.
  scale->SetLocalScale({side / stretch.x, side / stretch.y, 1});
  rotator->SetLocalAngle(target->ForceAngle());
}

void AreaOutline::Paint(Painter& painter) const {
  const auto [low, high] = UNIT_SQUARE;
  std::vector<Vec2> corners = {low, {high.x, low.y}, high, {low.x, high.y}, low};
  for (Vec2& corner : corners) corner = Object().PointToWorld(corner);
  painter.DrawLine(corners, {OUTLINE_WIDTH, Tint()}, {OUTLINE_WIDTH, Tint()});
}

Rect AreaOutline::LocalBounds() const {
  return Object().ToWorld().Bounds(UNIT_SQUARE).Grown(OUTLINE_WIDTH);
}

}  // namespace jp::co::vesko::physics::craft
