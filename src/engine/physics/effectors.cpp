/*
 * Applies forces and drag to dynamic bodies inside the trigger areas of an object. The shared
 * PhysicsUpdate gathers what the areas touched in the last step, drops what does not qualify, and
 * calls the derived effector's Push for each collider. Push applies the force and returns how much
 * of the collider is immersed; these shares are summed by body and scale the drag, which follows
 * after all the pushes.
 */
#include "engine/physics/effectors.h"

#include <map>

#include "engine/physics/physics.h"
#include "engine/physics/pieces.h"
#include "engine/scene/fields.h"

inline namespace engine {

void Effector::Describe(Fields<Effector>& fields) {
  fields("layers", &Effector::m_Layers);
  fields("drag", &Effector::m_Drag);
  fields("angularDrag", &Effector::m_AngularDrag);
}

void Effector::PhysicsUpdate() {
  std::map<int, Ref<Collider>> inside;  // by instance id, so that each counts once
  for (const Ref<Collider>& area : Object().GetComponents<Collider>()) {
    if (!area->IsTrigger()) continue;
    for (const Ref<Collider>& other : area->Touching()) inside[other->InstanceId()] = other;
  }

  struct Immersion {
    Ref<Body> body;
    // The sum of what Push returned: 1.5 with one collider fully inside and another half.
    float colliders = 0;
  };
  std::map<int, Immersion> immersions;
  for (const auto& [id, collider] : inside) {
    const Ref<Body> body = collider->AttachedBody();
    if (!body || body->GetType() != Body::Type::Dynamic || collider->IsTrigger()) continue;
    // The overlap is the last step's, and the body may have been put elsewhere since.
    if (!m_Layers.Contains(collider->Object().GetLayer()) || !Reaches(*collider)) continue;
    Immersion& immersion = immersions[body->InstanceId()];
    immersion.body = body;
    immersion.colliders += Push(*collider, *body);
  }

  if (m_Drag <= 0 && m_AngularDrag <= 0) return;
  for (const auto& [id, immersion] : immersions) {
    Body& body = *immersion.body;
    // Partial immersion shortens the time that drag acts: with a step of 0.02, two of four
    // colliders inside count as 0.01 seconds.
    const float seconds = Time::PhysicsStep() * immersion.colliders / body.Colliders().size();
    // Dividing cannot overshoot, however large the drag: a drag of 2 over 0.5 seconds halves the
    // difference from the flow.
    body.SetVelocity(Flow() + (body.Velocity() - Flow()) / (1 + m_Drag * seconds));
    body.SetAngularVelocity(body.AngularVelocity() / (1 + m_AngularDrag * seconds));
  }
}

// Compares boxes only, but at the present pose. The margin is the skin Box2D keeps around two
// polygons, so shapes that barely touch still count.
bool Effector::Reaches(const Collider& collider) const {
  const Rect bounds = collider.Bounds().Grown(2 * b2_polygonRadius);
  return std::ranges::any_of(Object().GetComponents<Collider>(), [&](Ref<Collider> area) {
    return area->IsTrigger() && area->Bounds().Overlaps(bounds);
  });
}

void AreaEffector::Describe(Fields<AreaEffector>& fields) {
  fields.Base<Effector>();
  fields("force", &AreaEffector::m_Force);
  fields("angle", &AreaEffector::m_Angle);
  fields("globalAngle", &AreaEffector::m_GlobalAngle);
}

float AreaEffector::Push(const Collider&, Body& body) {
  body.AddForce(Vec2::FromAngle(m_Angle + (m_GlobalAngle ? 0 : Object().Angle())) * m_Force);
  return 1;
}

void PointEffector::Describe(Fields<PointEffector>& fields) {
  fields.Base<Effector>();
  fields("force", &PointEffector::m_Force);
}

float PointEffector::Push(const Collider& collider, Body& body) {
  const Vec2 center = collider.Bounds().Center();
  body.AddForceAt((center - Object().Position().XY()).Normalized() * m_Force, center);
  return 1;
}

void BuoyancyEffector::Describe(Fields<BuoyancyEffector>& fields) {
  fields.Base<Effector>();
  fields("density", &BuoyancyEffector::m_Density);
  fields("surface", &BuoyancyEffector::m_Surface);
  fields("flow", &BuoyancyEffector::m_Flow);
}

float BuoyancyEffector::SurfaceHeight() const {
  // The object's rotation is left out, as the water stays level. At y 3 with surface 0.5 and scale
  // 2 the height is 4.
  if (m_Surface) return Object().Position().y + *m_Surface * Object().WorldScale().y;
  float top = -MAX_COORDINATE;
  for (const Ref<Collider>& area : Object().GetComponents<Collider>()) {
    if (area->IsTrigger()) top = std::max(top, area->Bounds().max.y);
  }
  return top;
}

float BuoyancyEffector::Push(const Collider& collider, Body& body) {
  const float surface = SurfaceHeight();
  const Vec2 lift = Physics::Gravity() * (-m_Density * body.GravityScale());
  float wet_area = 0;
  float whole_area = 0;
  for (const Piece& piece : CutIntoPieces(collider.GetShape(), collider.Object().ToWorld())) {
    const Region wet = RegionBelow(piece, surface);
    // Lift acts at the middle of the submerged part, so a tilted body is also turned.
    body.AddForceAt(lift * wet.area, wet.center);
    wet_area += wet.area;
    whole_area += RegionBelow(piece, MAX_COORDINATE).area;
  }
  // A shape without area feels no drag, and nothing is divided by zero.
  return whole_area > 0 ? wet_area / whole_area : 0;
}

}  // namespace engine
