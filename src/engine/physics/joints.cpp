/*
 * Keeps Box2D joints in step with the joint components. BeforeStep creates a native joint once the
 * component's body has a native one, by way of Connect, and for anchored joints Measure and Join,
 * ending in Create; then Tune copies motor, spring and target values into it at each call. Values
 * fixed at creation are changed by dropping the native joint, which the next BeforeStep builds
 * again. Drop keeps the measured anchors, angles and distances, while the overrides of Forget
 * clear them to be taken anew.
 */
#include "engine/physics/joints.h"

#include "engine/physics/physics_world.h"
#include "engine/scene/fields.h"

inline namespace engine {
namespace {

constexpr float MAX_FREQUENCY = 1000;  // far stiffer than a step can show
constexpr float MIN_FREQUENCY = 1e-3f;

// Box2D's springs are in newtons, so they follow the masses.
template <class Native>
void TuneSpring(Native& native, float frequency, float damping_ratio) {
  float stiffness = 0;
  float damping = 0;
  // A frequency of zero or less means as stiff as allowed, not slack. Positive ones are held
  // between 0.001 and 1000.
  b2LinearStiffness(
      stiffness, damping,
      frequency > 0 ? Limited(frequency, MIN_FREQUENCY, MAX_FREQUENCY) : MAX_FREQUENCY,
      Limited(damping_ratio, 0, MAX_FACTOR), native.GetBodyA(), native.GetBodyB());
  native.SetStiffness(stiffness);
  native.SetDamping(damping);
}

template <class Native>
void TuneMotor(Native& native, const MotorJoint& joint) {
  native.EnableMotor(joint.UsesMotor());
  // The sign flips because Box2D counts counterclockwise turns of body B, the joint's own, as
  // positive. A motor speed of 90 therefore turns the body clockwise by 90 degrees a second.
  native.SetMotorSpeed(-Limited(joint.MotorSpeed(), MAX_SPEED) * DEG_TO_RAD);
  native.SetMaxMotorTorque(Limited(joint.MaxMotorTorque(), 0, MAX_FORCE));
}

template <class Definition>
Definition Between(Vec2 own_anchor, Vec2 other_anchor, bool collide) {
  Definition definition;
  // A is the other end and B the joint's own, the same order in which Create assigns the bodies.
  definition.localAnchorA = ToNative(other_anchor);
  definition.localAnchorB = ToNative(own_anchor);
  definition.collideConnected = collide;
  return definition;
}

}  // namespace

// Joint

void Joint::Describe(Fields<Joint>& fields) { fields("anchor", &Joint::m_Anchor); }

void Joint::SetAnchor(Vec2 anchor) {
  // The measured values depend on the anchor, so they go too. Setting the same anchor again
  // changes nothing.
  if (std::exchange(m_Anchor, anchor) != anchor) Forget();
}

Joint::End Joint::EndOn(Ref<Body> body, Vec2 world_anchor) {
  // No body means the ground, where world coordinates serve as local ones.
  if (!body) return {&PhysicsWorld::Current().Ground(), Limited(world_anchor, MAX_COORDINATE)};
  return {body->m_Native, Limited(body->WorldToNative().Point(world_anchor), MAX_EXTENT)};
}

void Joint::Create(b2JointDef& definition, const End& own, const End& other) {
  // With no dynamic body there is nothing to pull. m_Native stays null, so BeforeStep tries again
  // each time and the joint appears once either body turns dynamic.
  if (own.body->GetType() != b2_dynamicBody && other.body->GetType() != b2_dynamicBody) return;
  definition.bodyA = other.body;
  definition.bodyB = own.body;
  definition.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  m_Native = PhysicsWorld::Current().Native().CreateJoint(&definition);
  // Box2D does not wake bodies for a new joint, and sleeping ones would not feel it.
  WakeBodies();
}

void Joint::Drop() {
  if (!m_Native) return;
  PhysicsWorld& world = PhysicsWorld::Current();
  const bool kept_apart =
      !m_Native->GetCollideConnected() && m_Native->GetBodyA() != &world.Ground();
  // The joint may have kept its bodies from touching, so their contacts need filtering again. One
  // body is enough, as such a contact involves both. This must come first because the body is read
  // from the joint that is about to be destroyed.
  if (kept_apart) world.Refilter(*m_Native->GetBodyB());
  world.Native().DestroyJoint(std::exchange(m_Native, nullptr));
}

void Joint::WakeBodies() {
  if (!m_Native) return;
  m_Native->GetBodyA()->SetAwake(true);
  m_Native->GetBodyB()->SetAwake(true);
}

void Joint::OnEnable() { PhysicsWorld::Current().Add(*this); }

void Joint::OnDisable() {
  Drop();
  PhysicsWorld::Current().Remove(*this);
}

void Joint::BeforeStep() {
  if (!m_Native) {
    const Ref<Body> body = AttachedBody();
    if (body && body->m_Native) Connect(EndOn(body, WorldAnchor()));
  }
  // Tested again, not in an else, so that a joint just created is tuned before its first step, and
  // one that Connect could not make is passed over.
  if (m_Native) Tune(*m_Native);
}

// AnchoredJoint

void AnchoredJoint::Describe(Fields<AnchoredJoint>& fields) {
  fields.Base<Joint>();
  fields("connected", &AnchoredJoint::m_Connected);
  fields("connectedAnchor", &AnchoredJoint::m_ConnectedAnchor);
  fields("collideConnected", &AnchoredJoint::m_CollideConnected);
}

void AnchoredJoint::SetConnectedBody(Ref<Body> body) {
  m_Connected = body;
  // Remembers that a body was named. If that body is later destroyed, m_Connected is empty, and
  // without this flag Connect would pin the joint to the world instead.
  m_HasConnected = static_cast<bool>(body);
  Forget();
}

Vec2 AnchoredJoint::ConnectedAnchor() const {
  // A set anchor wins over a measured one, and that over the default. Without the measured one, a
  // rebuilt joint would take its anchor from wherever the bodies have drifted to.
  if (m_ConnectedAnchor) return *m_ConnectedAnchor;
  return m_MeasuredAnchor ? *m_MeasuredAnchor : DefaultConnectedAnchor();
}

void AnchoredJoint::SetConnectedAnchor(Vec2 anchor) {
  if (std::exchange(m_ConnectedAnchor, anchor) != anchor) Drop();
}

Vec2 AnchoredJoint::WorldConnectedAnchor() const {
  return m_Connected ? m_Connected->Object().PointToWorld(ConnectedAnchor()) : ConnectedAnchor();
}

Vec2 AnchoredJoint::DefaultConnectedAnchor() const {
  return m_Connected ? m_Connected->Object().PointToLocal(WorldAnchor()) : WorldAnchor();
}

void AnchoredJoint::SetCollideConnected(bool collide) {
  if (std::exchange(m_CollideConnected, collide) != collide) Drop();
}

void AnchoredJoint::Forget() {
  m_MeasuredAnchor.reset();
  Joint::Forget();
}

void AnchoredJoint::OnCreate() { m_HasConnected = m_HasConnected || m_Connected; }

void AnchoredJoint::OnFieldsChanged() {
  // Raised but not lowered here, since an empty m_Connected may be a body that is gone.
  m_HasConnected = m_HasConnected || m_Connected;
  Drop();
}

void AnchoredJoint::Connect(const End& own) {
  if (m_HasConnected && !m_Connected) return;
  // Settled before Measure, which for a length joint needs the anchor's place in the world.
  m_MeasuredAnchor = ConnectedAnchor();
  Measure();
  const End other = EndOn(m_Connected, WorldConnectedAnchor());
  // Box2D cannot join a body to itself. If the other body has no native one yet, the next
  // BeforeStep tries again.
  if (other.body && other.body != own.body) Join(own, other, m_CollideConnected);
}

// Hinges and wheels

void MotorJoint::Describe(Fields<MotorJoint>& fields) {
  fields.Base<AnchoredJoint>();
  fields("useMotor", &MotorJoint::m_UseMotor);
  fields("motorSpeed", &MotorJoint::m_MotorSpeed);
  fields("maxMotorTorque", &MotorJoint::m_MaxMotorTorque);
}

void HingeJoint::Describe(Fields<HingeJoint>& fields) {
  fields.Base<MotorJoint>();
  fields("limits", &HingeJoint::m_Limits);
}

void HingeJoint::Forget() {
  m_StartAngle.reset();
  AnchoredJoint::Forget();
}

void HingeJoint::Measure() {
  // Measured once and kept through a Drop, so a rebuilt hinge keeps its limits relative to the
  // first pose.
  if (m_StartAngle) return;
  const float base = ConnectedBody() ? ConnectedBody()->Object().Angle() : 0;
  m_StartAngle = Limited(AttachedBody()->Object().Angle() - base, 360);
}

void HingeJoint::Join(const End& own, const End& other, bool collide) {
  auto hinge = Between<b2RevoluteJointDef>(own.anchor, other.anchor, collide);
  if (m_Limits) {
    const Vec2 limits = Limited(*m_Limits, MAX_FACTOR);
    hinge.enableLimit = true;
    // The two limits may be given in either order.
    hinge.lowerAngle = std::min(limits.x, limits.y) * DEG_TO_RAD;
    hinge.upperAngle = std::max(limits.x, limits.y) * DEG_TO_RAD;
    // Native angles count whole turns: take the turn in which the body is nearest its limits.
    const float now = (own.body->GetAngle() - other.body->GetAngle()) * RAD_TO_DEG;
    // Starting at 0 with limits of -30 and 30, a body now at 370 gives round(370 / 360) = 1 and a
    // reference of 360. The hinge then reads 10, within its limits, instead of being wound back a
    // whole turn.
    const float middle = *m_StartAngle + (limits.x + limits.y) / 2;
    hinge.referenceAngle = (*m_StartAngle + 360 * std::round((now - middle) / 360)) * DEG_TO_RAD;
  }
  Create(hinge, own, other);
}

void HingeJoint::Tune(b2Joint& native) { TuneMotor(static_cast<b2RevoluteJoint&>(native), *this); }

void WheelJoint::Describe(Fields<WheelJoint>& fields) {
  fields.Base<MotorJoint>();
  fields("frequency", &WheelJoint::m_Frequency);
  fields("dampingRatio", &WheelJoint::m_DampingRatio);
  fields("suspensionAngle", &WheelJoint::m_SuspensionAngle);
}

void WheelJoint::Join(const End& own, const End& other, bool collide) {
  auto wheel = Between<b2WheelJointDef>(own.anchor, other.anchor, collide);
  // The axis is fixed in body A, so the suspension turns with the connected body.
  wheel.localAxisA = ToNative(Vec2::FromAngle(Limited(m_SuspensionAngle, MAX_FACTOR)));
  Create(wheel, own, other);
}

void WheelJoint::Tune(b2Joint& native) {
  auto& wheel = static_cast<b2WheelJoint&>(native);
  TuneMotor(wheel, *this);
  TuneSpring(wheel, m_Frequency, m_DampingRatio);
}

// Rods, ropes and springs

void LengthJoint::Describe(Fields<LengthJoint>& fields) {
  fields.Base<AnchoredJoint>();
  fields("distance", &LengthJoint::m_Distance);
}

float LengthJoint::Distance() const {
  if (m_Distance) return *m_Distance;
  return m_MeasuredDistance.value_or(engine::Distance(WorldAnchor(), WorldConnectedAnchor()));
}

void LengthJoint::SetDistance(float distance) {
  if (std::exchange(m_Distance, distance) != distance) Drop();
}

void LengthJoint::Forget() {
  m_MeasuredDistance.reset();
  AnchoredJoint::Forget();
}

// The first call takes the actual gap, unless a distance is set. Later calls get the stored value
// back, so a rebuilt joint does not adopt a stretched length.
void LengthJoint::Measure() { m_MeasuredDistance = Distance(); }

Vec2 LengthJoint::DefaultConnectedAnchor() const {
  // The connected object's origin, unlike other joints: with the base's default both anchors would
  // coincide and the measured distance would be 0.
  return ConnectedBody() ? Vec2() : WorldAnchor();
}

void LengthJoint::JoinWithin(float shortest, float longest, const End& own, const End& other,
                             bool collide) {
  auto link = Between<b2DistanceJointDef>(own.anchor, other.anchor, collide);
  link.length = Limited(Distance(), 0, MAX_EXTENT);
  link.minLength = Limited(shortest, 0, MAX_EXTENT);
  link.maxLength = Limited(longest, 0, MAX_EXTENT);
  Create(link, own, other);
}

void DistanceJoint::Describe(Fields<DistanceJoint>& fields) {
  fields.Base<LengthJoint>();
  fields("maxDistanceOnly", &DistanceJoint::m_MaxDistanceOnly);
}

void DistanceJoint::SetMaxDistanceOnly(bool only) {
  if (std::exchange(m_MaxDistanceOnly, only) != only) Drop();
}

void DistanceJoint::Join(const End& own, const End& other, bool collide) {
  // Equal bounds make a stiff rod; a lower bound of 0 makes a rope that may go slack.
  JoinWithin(m_MaxDistanceOnly ? 0 : Distance(), Distance(), own, other, collide);
}

void SpringJoint::Describe(Fields<SpringJoint>& fields) {
  fields.Base<LengthJoint>();
  fields("frequency", &SpringJoint::m_Frequency);
  fields("dampingRatio", &SpringJoint::m_DampingRatio);
}

void SpringJoint::SetFrequency(float frequency) {
  // No rebuild is needed, as Tune passes the value on, but a sleeping body would not respond to
  // it.
  if (std::exchange(m_Frequency, frequency) != frequency) WakeBodies();
}

void SpringJoint::Join(const End& own, const End& other, bool collide) {
  // The bounds are left wide so that the spring set in Tune alone holds the length.
  JoinWithin(0, MAX_EXTENT, own, other, collide);
}

void SpringJoint::Tune(b2Joint& native) {
  TuneSpring(static_cast<b2DistanceJoint&>(native), m_Frequency, m_DampingRatio);
}

// TargetJoint

void TargetJoint::Describe(Fields<TargetJoint>& fields) {
  fields.Base<Joint>();
  fields("target", &TargetJoint::m_Target);
  fields("frequency", &TargetJoint::m_Frequency);
  fields("dampingRatio", &TargetJoint::m_DampingRatio);
  fields("maxForce", &TargetJoint::m_MaxForce);
}

void TargetJoint::Connect(const End& own) {
  m_MeasuredTarget = Target();
  b2MouseJointDef pull;
  // This only picks the spot on the body. Given the wanted target here, Box2D would hold the body
  // by whatever point lies there and pull nothing; Tune sets the real target right afterwards.
  pull.target = own.body->GetWorldPoint(ToNative(own.anchor));  // Box2D grabs the body here
  Create(pull, own, EndOn({}, {}));
}

void TargetJoint::Tune(b2Joint& native) {
  auto& pull = static_cast<b2MouseJoint&>(native);
  // Box2D wakes the body when the target changes, so one that has arrived may sleep.
  pull.SetTarget(ToNative(Limited(Target(), MAX_COORDINATE)));
  pull.SetMaxForce(Limited(m_MaxForce, 0, MAX_FORCE));
  TuneSpring(pull, m_Frequency, m_DampingRatio);
}

}  // namespace engine
