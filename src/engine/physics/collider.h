// A collider gives its object an extent. It belongs to the nearest body at or above it; with none
// it is static. Its shape follows the object's world scale.
//
// Contact messages come from comparing the touching pairs of one physics step with the last, and
// are delivered after the step, exits before stays, so handlers may change anything.
//  - Enter, stay and exit are per pair of colliders and go to both sides: to the collider's object
//    and, where that is another object, to its body's. Stay comes every step, also while asleep.
//  - A collision needs one dynamic body. A trigger overlap needs one body of any kind.
//    Colliders of one body never meet.
//  - Switching a body's type or rescaling a shape fakes no exit or entry. A teleport gives real
//    ones at the next step.
//    Surfaces that touch part only once there is a gap of 0.02 between them.
//  - Disabling or destroying a collider sends no exit. Off and on again, even within one call,
//    reports what it overlaps as new entries at the next step.
#pragma once

#include <map>
#include <vector>

#include "engine/physics/body.h"
#include "engine/scene/component.h"
#include "engine/scene/shape.h"

inline namespace engine {

// Two surfaces rub with the geometric mean of their frictions and bounce with the larger
// bounciness.
struct PhysicsMaterial {
  static void Describe(Fields<PhysicsMaterial>& fields);
  bool operator==(const PhysicsMaterial&) const = default;

  float friction = 0.4f;
  float bounciness = 0;
};

class Collider : public Component {
 public:
  // "shape", "trigger", "friction", "bounciness"
  static void Describe(Fields<Collider>& fields);

  Collider();  // a circle of radius 0.5
  explicit Collider(Shape shape, bool trigger = false);

  const Shape& GetShape() const;
  void SetShape(Shape shape);
  // A trigger reports overlaps and stops nothing.
  bool IsTrigger() const;
  void SetTrigger(bool trigger);
  PhysicsMaterial Material() const;
  void SetMaterial(const PhysicsMaterial& material);

  // Empty for a static collider.
  Ref<Body> AttachedBody() const;

  // In world space.
  Rect Bounds() const;
  bool Contains(Vec2 point) const;

  // As of the last physics step.
  bool IsTouching(const Collider& other) const;
  std::vector<Ref<Collider>> Touching() const;

 private:
  friend class Body;
  friend class ContactTable;
  friend class Physics;
  friend class PhysicsWorld;

  // What the fixtures need, in rising order of cost.
  enum class Staleness { None, Pose, Shape, Fixtures };

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnFieldsChanged() override;
  void OnPoseChanged() override;
  void OnParentChanged() override;
  void OnLayerChanged() override;

  void MarkStale(Staleness staleness);
  void Restage();
  b2Body* ChooseHost();
  bool FixturesHaveSurface() const;
  void Build(b2Body& host);
  void DestroyFixtures();
  void DestroyStaticHost();

  Shape m_Shape;
  bool m_Trigger = false;
  float m_Friction = PhysicsMaterial().friction;
  float m_Bounciness = PhysicsMaterial().bounciness;

  std::map<int, Ref<Collider>> m_Ignored;  // by instance id
  int m_Life = 0;                          // rises whenever it leaves the simulation
  Staleness m_Staleness = Staleness::None;

  // As last staged. Box2D's world owns the fixtures and the host.
  Ref<Body> m_Body;
  Affine m_ToHost;
  std::vector<b2Fixture*> m_Fixtures;
  b2Body* m_StaticHost = nullptr;
};

struct ContactPoint {
  Vec2 point;
  Vec2 normal;  // away from the other collider
  float normal_impulse = 0;
  float tangent_impulse = 0;
};

// One solid contact, as one side sees it. It can be copied and kept.
struct Collision {
  // The other collider's object: a dot.
  SceneObject& OtherObject() const { return other->Object(); }
  // The other body's object (the dot's stroke), or the collider's when it is static.
  SceneObject& OtherBodyObject() const { return other_body ? other_body->Object() : OtherObject(); }

  Ref<Collider> own;
  Ref<Collider> other;
  Ref<Body> other_body;
  Vec2 relative_velocity;            // the other's less one's own, before the step
  std::vector<ContactPoint> points;  // none in an exit
};

}  // namespace engine
