// A rigid body. It moves its object, and owns the colliders on that object and below it, down to
// the next body. Units are metres, kilograms, seconds and degrees.
//
//  - A disabled body is out of the simulation, and so are its colliders.
//  - Deactivating its object stops a body. What is set while it is inactive takes effect later.
//  - Under another body, a dynamic body keeps its own world pose; any other is carried along and
//    does not collide with its carrier.
//  - Values that are no number, or absurdly large, are replaced by the nearest that can be used.
#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"

class b2Body;
class b2Fixture;
class b2Joint;

inline namespace engine {

class Body final : public Component {
 public:
  enum class Type { Dynamic, Kinematic, Static };
  friend EnumNames NamesOf(Type) { return {{"dynamic", 0}, {"kinematic", 1}, {"static", 2}}; }

  // "type", "mass", "gravityScale", "drag", "angularDrag", "freezeRotation", "freezeX", "freezeY",
  // "continuous", "neverSleep", "centerOfMass", "inertia", "velocity", "angularVelocity"
  static void Describe(Fields<Body>& fields);

  // The nearest at or above the object, enabled or not.
  static Ref<Body> Owning(const SceneObject& object);

  // Switching the type fakes no exit or entry.
  Type GetType() const;
  void SetType(Type type);
  bool IsKinematic() const { return GetType() == Type::Kinematic; }
  void SetKinematic(bool kinematic) { SetType(kinematic ? Type::Kinematic : Type::Dynamic); }

  // Set, not derived: 1 unless set, whatever the shapes and the type.
  float Mass() const;
  void SetMass(float mass);
  // These follow the shapes unless set.
  Vec2 LocalCenterOfMass() const;
  void SetLocalCenterOfMass(Vec2 center);
  Vec2 WorldCenterOfMass() const;
  float Inertia() const;
  void SetInertia(float inertia);

  float GravityScale() const;  // 1
  void SetGravityScale(float scale);
  float Drag() const;  // 0
  void SetDrag(float drag);
  float AngularDrag() const;  // 0.05
  void SetAngularDrag(float drag);
  bool IsRotationFrozen() const;
  void FreezeRotation(bool frozen);
  void FreezePosition(bool x, bool y);
  // Keeps a fast body from passing through other moving bodies.
  bool IsContinuous() const;
  void SetContinuous(bool continuous);

  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  float AngularVelocity() const;  // degrees a second
  void SetAngularVelocity(float velocity);
  Vec2 VelocityAt(Vec2 world_point) const;

  // Forces add up until the next physics step and act for that one step.
  void AddForce(Vec2 force);
  void AddForceAt(Vec2 force, Vec2 world_point);
  void AddTorque(float torque);
  void AddImpulse(Vec2 impulse);

  // Travels there during the next step, pushing what is in the way. To teleport, set the object's
  // pose instead.
  void MoveTo(Vec2 position);
  void TurnTo(float degrees);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();
  void SetNeverSleep(bool never);

  // Those it owns that are switched on, depth-first.
  std::vector<Ref<Collider>> Colliders() const;

 private:
  friend class Collider;
  friend class ContactTable;
  friend class Joint;
  friend class PhysicsWorld;

  // How the mass is spread, in the body's frame: the object's position and angle, without scale.
  struct Spread {
    Vec2 center;
    float inertia_per_mass = 0;
  };

  // What is asked of one step.
  struct Orders {
    int step = 0;
    Vec2 force;
    float torque = 0;
    std::optional<Vec2> position;
    std::optional<float> angle;
  };

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnFieldsChanged() override;
  void OnPoseChanged() override;
  void OnParentChanged() override;

  Affine Frame() const;
  Affine WorldToNative() const;
  Spread MeasureSpread() const;
  Spread CurrentSpread() const;
  Orders& NextOrders();
  // Asked of every pair that may collide.
  bool IsCarriedBy(const Body& other) const {
    return m_Type != Type::Dynamic && m_Outer &&
           (m_Outer.Get() == &other || m_Outer->IsCarriedBy(other));
  }

  template <class T>
  void Change(T& setting, const T& value);
  void ApplySettings();
  void RestageColliders();
  void MarkStale();
  void MarkReshaped();
  void Restage();
  void CenterNativeOn(Vec2 world_point);
  void PlaceNative();
  void ApplyMass();
  void ApplyAxisLock();
  void DropAxisLock();

  void BeforeStep(float seconds);
  void Steer(const Orders& orders, float seconds);
  void AfterStep();
  void FollowNative(bool outer_moved);

  Type m_Type = Type::Dynamic;
  float m_Mass = 1;
  float m_GravityScale = 1;
  float m_Drag = 0;
  float m_AngularDrag = 0.05f;
  bool m_FreezeRotation = false;
  bool m_FreezeX = false;
  bool m_FreezeY = false;
  bool m_Continuous = false;
  bool m_NeverSleep = false;
  std::optional<Vec2> m_CenterOfMass;
  std::optional<float> m_Inertia;
  Vec2 m_Velocity;
  float m_AngularVelocity = 0;

  Orders m_Orders;
  Vec2 m_VelocityBeforeStep;
  mutable std::optional<Spread> m_Spread;  // kept while running, until a collider changes

  // Box2D's world owns these. There is a native body while this one runs.
  b2Body* m_Native = nullptr;
  b2Joint* m_AxisLock = nullptr;
  std::vector<b2Fixture*> m_DeadFixtures;  // of disabled colliders; often the body goes first

  Vec2 m_NativeOrigin;  // in the body's frame; near the shapes, for precision
  Vec2 m_Position;      // the object's pose when the native body last agreed with it
  float m_Angle = 0;
  Ref<Body> m_Outer;  // the nearest running body above
  int m_Depth = 0;    // how many of those there are
  bool m_Moved = false;
  bool m_Stale = false;
  bool m_Reshaped = false;
  bool m_MassApplied = false;
  bool m_Destroyed = false;
};

}  // namespace engine
