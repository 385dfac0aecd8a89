// An effector pushes the dynamic bodies that overlap the trigger colliders on its object.
//
//   "shape": {"box": [2, 6], "trigger": true}, "AreaEffector": {"force": 15, "angle": 90}
//
// It acts on each overlapping collider, so a body feels it once for each that is inside.
#pragma once

#include "engine/physics/collider.h"

inline namespace engine {

class Effector : public Component {
 public:
  // "layers" (of the colliders it acts on), "drag", "angularDrag"
  static void Describe(Fields<Effector>& fields);

 protected:
  explicit Effector(float drag = 0) : m_Drag(drag), m_AngularDrag(drag) {}

 private:
  void PhysicsUpdate() final;
  bool Reaches(const Collider& collider) const;

  // Returns how much of the collider, from 0 to 1, feels the drag.
  virtual float Push(const Collider& collider, Body& body) = 0;
  // The velocity that the drag works towards.
  virtual Vec2 Flow() const { return {}; }

  LayerMask m_Layers = LayerMask::All();
  float m_Drag;  // as a body's own, when all its colliders are inside
  float m_AngularDrag;
};

// Pushes in one direction, like a wind.
class AreaEffector : public Effector {
 public:
  // Adds "force", "angle", "globalAngle"
  static void Describe(Fields<AreaEffector>& fields);

  float ForceMagnitude() const { return m_Force; }
  void SetForceMagnitude(float force) { m_Force = force; }
  // Degrees from the object's x axis, or with "globalAngle" from the world's.
  float ForceAngle() const { return m_Angle; }
  void SetForceAngle(float degrees) { m_Angle = degrees; }

 private:
  float Push(const Collider& collider, Body& body) override;

  float m_Force = 0;
  float m_Angle = 0;
  bool m_GlobalAngle = false;
};

// Pushes away from its object's position, equally at any distance; a negative force pulls.
class PointEffector : public Effector {
 public:
  // Adds "force"
  static void Describe(Fields<PointEffector>& fields);

  float ForceMagnitude() const { return m_Force; }
  void SetForceMagnitude(float force) { m_Force = force; }

 private:
  float Push(const Collider& collider, Body& body) override;

  float m_Force = 0;
};

// Water with a level surface. A body floats when it is lighter than the water it can displace.
class BuoyancyEffector : public Effector {
 public:
  // Adds "density", "surface" (its local y; the top of the triggers unless set), "flow" (velocity)
  static void Describe(Fields<BuoyancyEffector>& fields);

  BuoyancyEffector() : Effector(2) {}

  // Kilograms a square metre.
  float Density() const { return m_Density; }
  void SetDensity(float density) { m_Density = density; }

 private:
  float Push(const Collider& collider, Body& body) override;
  Vec2 Flow() const override { return m_Flow; }
  float SurfaceHeight() const;

  float m_Density = 2;
  std::optional<float> m_Surface;
  Vec2 m_Flow;
};

}  // namespace engine
