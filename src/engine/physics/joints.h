// Joints tie a body (the nearest at or above their object) to another, or to the world.
//
//   "HingeJoint": {"anchor": [-1, 0]}                     pinned to the world at its left end
//   "SpringJoint": {"connected": "Hook", "frequency": 2}  hangs at its present distance
//   "WheelJoint": {"connected": "Cart"}                   on the wheel
//
// What the data leaves out is measured at the joint's first step, and kept when it is switched off
// and on. A joint holds nothing while either body is inactive, or once either is destroyed.
#pragma once

#include <optional>

#include "engine/physics/body.h"

struct b2JointDef;

inline namespace engine {

class Joint : public Component {
 public:
  // "anchor"
  static void Describe(Fields<Joint>& fields);

  Ref<Body> AttachedBody() const { return Body::Owning(Object()); }

  // In the object's coordinates.
  Vec2 Anchor() const { return m_Anchor; }
  void SetAnchor(Vec2 anchor);
  Vec2 WorldAnchor() const { return Object().PointToWorld(m_Anchor); }

 protected:
  // One side of the joint as Box2D knows it.
  struct End {
    b2Body* body = nullptr;
    Vec2 anchor;
  };

  // The world's if there is no body.
  static End EndOn(Ref<Body> body, Vec2 world_anchor);
  // Makes the native joint, with the own end as its B.
  void Create(b2JointDef& definition, const End& own, const End& other);
  // The native joint is made anew before the next step.
  void Drop();
  void WakeBodies();

  // Drops what was measured, and the native joint.
  virtual void Forget() { Drop(); }
  void OnFieldsChanged() override { Drop(); }

 private:
  friend class PhysicsWorld;

  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override { Drop(); }
  void BeforeStep();

  // Calls Create, if there is something to hold.
  virtual void Connect(const End& own) = 0;
  // Before each step: passes on the settings that may change all the time.
  virtual void Tune(b2Joint& native) = 0;

  Vec2 m_Anchor;
  b2Joint* m_Native = nullptr;  // Box2D's world owns it
};

// A joint between two anchors.
class AnchoredJoint : public Joint {
 public:
  // "anchor", "connected", "connectedAnchor", "collideConnected"
  static void Describe(Fields<AnchoredJoint>& fields);

  // Empty for the world.
  Ref<Body> ConnectedBody() const { return m_Connected; }
  void SetConnectedBody(Ref<Body> body);

  // In the connected body's object's coordinates, or the world's. Unless set, it is where the
  // anchor is; for a spring or a distance joint with a connected body, that body's position.
  Vec2 ConnectedAnchor() const;
  void SetConnectedAnchor(Vec2 anchor);
  Vec2 WorldConnectedAnchor() const;

  // The two bodies pass through each other unless set.
  void SetCollideConnected(bool collide);

 protected:
  void Forget() override;

 private:
  void OnCreate() override;
  void OnFieldsChanged() override;
  void Connect(const End& own) final;

  virtual Vec2 DefaultConnectedAnchor() const;
  // Fixes what the data leaves open, at the first step.
  virtual void Measure() {}
  virtual void Join(const End& own, const End& other, bool collide) = 0;

  Ref<Body> m_Connected;
  std::optional<Vec2> m_ConnectedAnchor;
  bool m_CollideConnected = false;

  std::optional<Vec2> m_MeasuredAnchor;
  bool m_HasConnected = false;  // tells a destroyed body from none
};

// A joint about which its body turns, perhaps under power.
class MotorJoint : public AnchoredJoint {
 public:
  // Adds "useMotor", "motorSpeed", "maxMotorTorque"
  static void Describe(Fields<MotorJoint>& fields);

  bool UsesMotor() const { return m_UseMotor; }
  void SetUseMotor(bool use) { m_UseMotor = use; }
  // Degrees a second, clockwise: a positive speed drives a wheel to the right.
  float MotorSpeed() const { return m_MotorSpeed; }
  void SetMotorSpeed(float speed) { m_MotorSpeed = speed; }
  float MaxMotorTorque() const { return m_MaxMotorTorque; }
  void SetMaxMotorTorque(float torque) { m_MaxMotorTorque = torque; }

 private:
  bool m_UseMotor = false;
  float m_MotorSpeed = 0;
  float m_MaxMotorTorque = 10000;
};

class HingeJoint : public MotorJoint {
 public:
  // Adds "limits": [lower, upper], in degrees counter-clockwise from how the body starts.
  static void Describe(Fields<HingeJoint>& fields);

 private:
  void Forget() override;
  void Measure() override;
  void Join(const End& own, const End& other, bool collide) override;
  void Tune(b2Joint& native) override;

  std::optional<Vec2> m_Limits;
  std::optional<float> m_StartAngle;  // against the connected body
};

// Goes on the wheel, and is connected to what the wheel carries.
class WheelJoint : public MotorJoint {
 public:
  // Adds the suspension's "frequency", "dampingRatio" and "suspensionAngle".
  static void Describe(Fields<WheelJoint>& fields);

 private:
  void Join(const End& own, const End& other, bool collide) override;
  void Tune(b2Joint& native) override;

  float m_Frequency = 8;  // hertz, for the wheel's own mass; 0 is rigid
  float m_DampingRatio = 0.7f;
  float m_SuspensionAngle = 90;  // on the connected body
};

// A joint that keeps its anchors some way apart.
class LengthJoint : public AnchoredJoint {
 public:
  // Adds "distance"
  static void Describe(Fields<LengthJoint>& fields);

  // Unless set, how far apart the anchors start.
  float Distance() const;
  void SetDistance(float distance);

 protected:
  // Lets the length vary between the two; the wanted distance pulls only if Tune adds a spring.
  void JoinWithin(float shortest, float longest, const End& own, const End& other, bool collide);

 private:
  void Forget() override;
  void Measure() override;
  Vec2 DefaultConnectedAnchor() const override;

  std::optional<float> m_Distance;
  std::optional<float> m_MeasuredDistance;
};

// A rod, or with "maxDistanceOnly" a rope.
class DistanceJoint : public LengthJoint {
 public:
  static void Describe(Fields<DistanceJoint>& fields);

  void SetMaxDistanceOnly(bool only);

 private:
  void Join(const End& own, const End& other, bool collide) override;
  void Tune(b2Joint&) override {}

  bool m_MaxDistanceOnly = false;
};

class SpringJoint : public LengthJoint {
 public:
  // Adds "frequency", "dampingRatio"
  static void Describe(Fields<SpringJoint>& fields);

  // Hertz; 0 is rigid.
  float Frequency() const { return m_Frequency; }
  void SetFrequency(float frequency);
  // 1 just stops it from swinging past.
  float DampingRatio() const { return m_DampingRatio; }
  void SetDampingRatio(float ratio) { m_DampingRatio = ratio; }

 private:
  void Join(const End& own, const End& other, bool collide) override;
  void Tune(b2Joint& native) override;

  float m_Frequency = 1;
  float m_DampingRatio = 0;
};

// Pulls its anchor towards a point of the world, as on a spring.
class TargetJoint : public Joint {
 public:
  // "anchor", "target", "frequency", "dampingRatio", "maxForce"
  static void Describe(Fields<TargetJoint>& fields);

  // Unless set, where the anchor starts.
  Vec2 Target() const { return m_Target.value_or(m_MeasuredTarget.value_or(WorldAnchor())); }
  void SetTarget(Vec2 target) { m_Target = target; }
  float Frequency() const { return m_Frequency; }
  void SetFrequency(float frequency) { m_Frequency = frequency; }
  void SetDampingRatio(float ratio) { m_DampingRatio = ratio; }
  void SetMaxForce(float force) { m_MaxForce = force; }

 private:
  void Connect(const End& own) override;
  void Tune(b2Joint& native) override;

  std::optional<Vec2> m_Target;
  float m_Frequency = 5;  // hertz
  float m_DampingRatio = 1;
  float m_MaxForce = 1000;

  std::optional<Vec2> m_MeasuredTarget;
};

}  // namespace engine
