// A rigid body. It moves its object, and owns the colliders on that object and below it, down to
// the next body. Units are metres, kilograms, seconds and degrees.
#pragma once

#include <optional>
#include <vector>

#include "engine/scene/component.h"

inline namespace engine {

class Body : public Component {
 public:
  enum class Type { Dynamic, Kinematic, Static };
  friend EnumNames NamesOf(Type) { return {{"dynamic", 0}, {"kinematic", 1}, {"static", 2}}; }

  // "type", "mass", "gravityScale", "drag", "angularDrag", "freezeRotation", "freezeX", "freezeY",
  // "continuous", "centerOfMass", "inertia", "velocity", "angularVelocity"
  static void Describe(Fields<Body>& fields);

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

  std::vector<Ref<Collider>> Colliders() const;
};

}  // namespace engine
