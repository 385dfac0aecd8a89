/*
 * Joins a scene object to a Box2D body and keeps the two in agreement. Settings are written
 * through at once, while pose and collider changes only mark the body stale until Restage.
 * BeforeStep hands velocities and one-step orders to Box2D, and AfterStep brings the resulting
 * pose back to the object. Between steps the velocity fields here are the ones that count; the
 * native ones may lag behind. Mass is measured from the owned colliders when first needed and
 * applied just before a step. The native origin can lie away from the object's, so poses are
 * converted through m_NativeOrigin.
 */
#include "engine/physics/body.h"

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "engine/physics/pieces.h"
#include "engine/scene/fields.h"

inline namespace engine {
namespace {

constexpr float MIN_MASS = 1e-4f;
constexpr float MAX_MASS = 1e6f;
constexpr float MIN_INERTIA_PER_MASS = 1e-6f;
constexpr float SHAPELESS_INERTIA_PER_MASS = 0.125f;  // a disc of radius 0.5
constexpr float NEAR_ORIGIN = 1;
// A teleport that turns further may leave a hinge a whole turn outside its limits.
constexpr float JOINT_SAFE_TURN = 45;

b2BodyType NativeType(Body::Type type) {
  if (type == Body::Type::Dynamic) return b2_dynamicBody;
  return type == Body::Type::Kinematic ? b2_kinematicBody : b2_staticBody;
}

// Depth-first. A child whose nearest body is another one ends the descent there, even if that body
// is disabled, so its colliders are never claimed by the body above.
void CollectColliders(const SceneObject& object, const Body& body,
                      std::vector<Ref<Collider>>& found) {
  for (Component* component : object.ComponentView()) {
    auto* collider = dynamic_cast<Collider*>(component);
    if (collider && collider->IsEnabled()) found.push_back(collider);
  }
  for (const SceneObject* child : object.ChildView()) {
    if (child->IsActiveSelf() && Body::Owning(*child).Get() == &body) {
      CollectColliders(*child, body, found);
    }
  }
}

// Sums areas and their moments. Doubles, as a stroke's dots can be far from its origin.
class AreaSum {
 public:
  // Taken by value, since the piece is moved. With density 1 the mass is the area, and the
  // offset's share is added back in doubles: an area of 2 centred at x = 3 adds 2 * 9 = 18 to its
  // own inertia.
  void Add(Piece piece) {
    // Box2D gives the inertia about the origin, where single precision would drown a small piece's.
    const Vec2 center = std::visit([](auto& shape) { return MoveToOrigin(shape); }, piece);
    b2MassData data;
    ShapeOf(piece).ComputeMass(&data, 1);
    const double area = data.mass;
    m_Area += area;
    m_X += area * center.x;
    m_Y += area * center.y;
    m_Inertia += data.I + area * center.x * center.x + area * center.y * center.y;
  }

  bool IsEmpty() const { return m_Area == 0; }
  Vec2 Center() const { return Vec2(m_X / m_Area, m_Y / m_Area); }
  // About the common centre, not the origin. Two tiny pieces of area 1 at x = 0 and x = 2 give (4
  // - 2 * 2 / 2) / 2 = 1, as each lies 1 from the middle. Like Center, this divides by the area,
  // so IsEmpty must be asked first.
  float InertiaPerArea() const { return (m_Inertia - (m_X * m_X + m_Y * m_Y) / m_Area) / m_Area; }

 private:
  static Vec2 MoveToOrigin(b2CircleShape& circle) {
    return FromNative(std::exchange(circle.m_p, b2Vec2_zero));
  }
  static Vec2 MoveToOrigin(b2PolygonShape& polygon) {
    // The vertices need the old centroid, so it is cleared only after this loop.
    for (int i = 0; i < polygon.m_count; ++i) polygon.m_vertices[i] -= polygon.m_centroid;
    return FromNative(std::exchange(polygon.m_centroid, b2Vec2_zero));
  }

  double m_Area = 0;
  double m_X = 0;
  double m_Y = 0;
  double m_Inertia = 0;
};

}  // namespace

void Body::Describe(Fields<Body>& fields) {
  fields("type", &Body::m_Type);
  fields("mass", &Body::m_Mass);
  fields("gravityScale", &Body::m_GravityScale);
  fields("drag", &Body::m_Drag);
  fields("angularDrag", &Body::m_AngularDrag);
  fields("freezeRotation", &Body::m_FreezeRotation);
  fields("freezeX", &Body::m_FreezeX);
  fields("freezeY", &Body::m_FreezeY);
  fields("continuous", &Body::m_Continuous);
  fields("neverSleep", &Body::m_NeverSleep);
  fields("centerOfMass", &Body::m_CenterOfMass);
  fields("inertia", &Body::m_Inertia);
  fields("velocity", &Body::m_Velocity);
  fields("angularVelocity", &Body::m_AngularVelocity);
}

// A body being destroyed is passed over, so its colliders find the next one up; a disabled body
// still counts as the owner.
Ref<Body> Body::Owning(const SceneObject& object) {
  for (const SceneObject* each = &object; each; each = each->Parent().Get()) {
    for (Component* component : each->ComponentView()) {
      // Nothing derives from a body, and this is asked of every collider at every change.
      if (typeid(*component) != typeid(Body)) continue;
      auto* body = static_cast<Body*>(component);
      if (!body->m_Destroyed) return body;
    }
  }
  return {};
}

std::vector<Ref<Collider>> Body::Colliders() const {
  std::vector<Ref<Collider>> found;
  CollectColliders(Object(), *this, found);
  return found;
}

// Settings

template <class T>
void Body::Change(T& setting, const T& value) {
  // Setting an equal value does nothing, so a setter may be called every frame without disturbing
  // the native body.
  if (std::exchange(setting, value) != value) ApplySettings();
}

Body::Type Body::GetType() const { return m_Type; }
void Body::SetType(Type type) { Change(m_Type, type); }
// The limits apply on reading and the field keeps what was set. The result is never zero, so
// others may divide by it.
float Body::Mass() const { return Limited(m_Mass, MIN_MASS, MAX_MASS); }
void Body::SetMass(float mass) { Change(m_Mass, mass); }
void Body::SetLocalCenterOfMass(Vec2 center) { Change(m_CenterOfMass, {center}); }
void Body::SetInertia(float inertia) { Change(m_Inertia, {inertia}); }
float Body::GravityScale() const { return m_GravityScale; }
void Body::SetGravityScale(float scale) { Change(m_GravityScale, scale); }
float Body::Drag() const { return m_Drag; }
void Body::SetDrag(float drag) { Change(m_Drag, drag); }
float Body::AngularDrag() const { return m_AngularDrag; }
void Body::SetAngularDrag(float drag) { Change(m_AngularDrag, drag); }
bool Body::IsRotationFrozen() const { return m_FreezeRotation; }
void Body::FreezeRotation(bool frozen) { Change(m_FreezeRotation, frozen); }
bool Body::IsContinuous() const { return m_Continuous; }
void Body::SetContinuous(bool continuous) { Change(m_Continuous, continuous); }
void Body::SetNeverSleep(bool never) { Change(m_NeverSleep, never); }

void Body::FreezePosition(bool x, bool y) {
  Change(m_FreezeX, x);
  Change(m_FreezeY, y);
}

// Velocities go through their setters again because the type or the freezing may have changed: a
// body made static loses both, and a dynamic one with frozen rotation loses its spin. This holds
// without a native body too.
void Body::ApplySettings() {
  SetVelocity(m_Velocity);
  SetAngularVelocity(m_AngularVelocity);
  if (!m_Native) return;
  // Without this check, a mere change of drag would drop the joints.
  if (m_Native->GetType() != NativeType(m_Type)) {
    PhysicsWorld::Current().DropJoints(*m_Native);
    m_Native->SetType(NativeType(m_Type));
  }
  m_Native->SetGravityScale(Limited(m_GravityScale, MAX_FACTOR));
  m_Native->SetLinearDamping(Limited(m_Drag, 0, MAX_FORCE));
  m_Native->SetAngularDamping(Limited(m_AngularDrag, 0, MAX_FORCE));
  m_Native->SetFixedRotation(m_FreezeRotation);
  m_Native->SetBullet(m_Continuous);
  m_Native->SetSleepingAllowed(!m_NeverSleep);
  // Changing the type or the fixed rotation makes Box2D reset its mass data, so the mass must be
  // written again. BeforeStep does that once, however many settings changed.
  m_MassApplied = false;
  PhysicsWorld::Current().Disturb(*m_Native);
}

// Mass

Vec2 Body::LocalCenterOfMass() const {
  // A centre that was set is in the object's space, with scale. A measured one is in the frame,
  // which has no scale, so it has to go by way of the world.
  return m_CenterOfMass ? *m_CenterOfMass : Object().PointToLocal(WorldCenterOfMass());
}

Vec2 Body::WorldCenterOfMass() const {
  if (m_CenterOfMass) return Object().PointToWorld(*m_CenterOfMass);
  return Frame().Point(CurrentSpread().center);
}

float Body::Inertia() const {
  // Without any shape, a body of mass 2 gets 2 * 0.125 = 0.25.
  const float inertia = m_Inertia ? *m_Inertia : Mass() * CurrentSpread().inertia_per_mass;
  return Limited(inertia, Mass() * MIN_INERTIA_PER_MASS, Mass() * MAX_FORCE);
}

Body::Spread Body::CurrentSpread() const {
  if (!m_Native) return MeasureSpread();
  // Collider changes still waiting must be worked in first, as they are what clears m_Spread
  // through MarkReshaped. Without a native body nothing is kept and each call measures afresh.
  PhysicsWorld::Current().Restage();
  if (!m_Spread) m_Spread = MeasureSpread();
  return *m_Spread;
}

// Triggers count only when there is nothing solid.
Body::Spread Body::MeasureSpread() const {
  const Affine to_frame = Frame().Inverse();
  AreaSum solids;
  AreaSum triggers;
  for (const Ref<Collider>& collider : Colliders()) {
    // The frame leaves out scale, so the scale of the collider's object stays in this map and the
    // pieces are measured at their true size.
    const Affine map = to_frame * collider->Object().ToWorld();
    for (const Piece& piece : CutIntoPieces(collider->GetShape(), map)) {
      (collider->IsTrigger() ? triggers : solids).Add(piece);
    }
  }
  const AreaSum& sum = solids.IsEmpty() ? triggers : solids;
  if (sum.IsEmpty()) return {{}, SHAPELESS_INERTIA_PER_MASS};
  return {sum.Center(), sum.InertiaPerArea()};
}

// The axis lock is anchored at the old centre of mass, so it is dropped here, and BeforeStep
// builds it again at the new one.
void Body::ApplyMass() {
  m_MassApplied = true;
  if (m_Type == Type::Dynamic) {
    const Vec2 in_frame =
        m_CenterOfMass ? Frame().Inverse().Point(WorldCenterOfMass()) : CurrentSpread().center;
    const Vec2 center = Limited(in_frame - m_NativeOrigin, MAX_EXTENT);
    // Box2D takes the offset's share off again, and asserts that something is left.
    const float offset_share = Mass() * center.LengthSquared();
    // With mass 1 and a centre 10 from the native origin, the share is 100 and the inertia is
    // raised to at least 0.001, or it could be lost in rounding beside the 100.
    const b2MassData data{Mass(), ToNative(center),
                          std::max(Inertia(), offset_share * 1e-5f) + offset_share};
    m_Native->SetMassData(&data);
  }
  DropAxisLock();
}

// Box2D cannot freeze an axis, so the centre of mass is pinned or put on a rail.
void Body::ApplyAxisLock() {
  // A lock that exists is kept as it is, so whatever moves the body or its centre of mass must
  // call DropAxisLock first.
  if (m_AxisLock || !(m_FreezeX || m_FreezeY)) return;
  PhysicsWorld& world = PhysicsWorld::Current();
  if (m_FreezeX && m_FreezeY) {
    b2RevoluteJointDef pin;
    pin.Initialize(&world.Ground(), m_Native, m_Native->GetWorldCenter());
    m_AxisLock = world.Native().CreateJoint(&pin);
  } else {
    // A wheel joint lets the body slide along its axis and turn freely. The axis given is the free
    // one: y when x is frozen.
    b2WheelJointDef rail;
    rail.Initialize(&world.Ground(), m_Native, m_Native->GetWorldCenter(),
                    m_FreezeX ? b2Vec2(0, 1) : b2Vec2(1, 0));
    m_AxisLock = world.Native().CreateJoint(&rail);
  }
}

void Body::DropAxisLock() {
  if (m_AxisLock) m_Native->GetWorld()->DestroyJoint(std::exchange(m_AxisLock, nullptr));
}

// Motion

Vec2 Body::Velocity() const { return m_Velocity; }

// Changes only the field; BeforeStep writes it to the native body.
void Body::SetVelocity(Vec2 velocity) {
  m_Velocity = m_Type == Type::Static ? Vec2() : Limited(velocity, MAX_SPEED);
}

float Body::AngularVelocity() const { return m_AngularVelocity; }

void Body::SetAngularVelocity(float velocity) {
  // Frozen rotation stops only a dynamic body; a kinematic one may still be turned by its angular
  // velocity.
  const bool fixed = m_Type == Type::Static || (m_Type == Type::Dynamic && m_FreezeRotation);
  m_AngularVelocity = fixed ? 0 : Limited(velocity, MAX_SPEED);
}

Vec2 Body::VelocityAt(Vec2 world_point) const {
  // A dynamic body turns about its centre of mass, any other about its object's position. At 90
  // degrees a second, a point 1 to the right of the pivot gains about 1.57 upwards.
  const Vec2 pivot = m_Type == Type::Dynamic ? WorldCenterOfMass() : Object().Position().XY();
  const Vec2 arm = world_point - pivot;
  return m_Velocity + Vec2(-arm.y, arm.x) * (m_AngularVelocity * DEG_TO_RAD);
}

// Orders carry the number of their step. The first call after the count has moved on starts an
// empty set, which is how forces and moves end after one step without being cleared.
Body::Orders& Body::NextOrders() {
  const int step = PhysicsWorld::Current().StepCount();
  if (m_Orders.step != step) m_Orders = {.step = step};
  return m_Orders;
}

void Body::AddForce(Vec2 force) { NextOrders().force += Limited(force, MAX_FORCE); }

void Body::AddForceAt(Vec2 force, Vec2 world_point) {
  AddForce(force);
  // The force itself acts at the centre of mass, so its lever becomes a torque: 10 upwards, 2 to
  // the right of the centre, gives 20.
  AddTorque(Cross(world_point - WorldCenterOfMass(), force));
}

void Body::AddTorque(float torque) { NextOrders().torque += Limited(torque, MAX_FORCE); }

// Acts on the velocity at once instead of waiting for the step: an impulse of 6 on a mass of 2
// adds 3.
void Body::AddImpulse(Vec2 impulse) {
  if (m_Type == Type::Dynamic) SetVelocity(m_Velocity + Limited(impulse, MAX_FORCE) / Mass());
}

// The last call before a step wins, whereas forces add up.
void Body::MoveTo(Vec2 position) { NextOrders().position = Limited(position, MAX_COORDINATE); }

void Body::TurnTo(float degrees) { NextOrders().angle = Limited(degrees, MAX_COORDINATE); }

bool Body::IsSleeping() const {
  if (!m_Native) return false;
  PhysicsWorld::Current().Restage();
  // The native body alone does not tell: a velocity set since the last step is still only in the
  // fields.
  return !m_Native->IsAwake() && m_Velocity == Vec2() && m_AngularVelocity == 0;
}

void Body::Sleep() {
  m_Velocity = {};
  m_AngularVelocity = 0;
  m_Orders = {};
  if (!m_Native) return;
  PhysicsWorld::Current().Restage();  // or what changed before this call would wake it afterwards
  m_Native->SetAwake(false);
}

void Body::WakeUp() {
  if (m_Native) m_Native->SetAwake(true);
}

// Life

void Body::OnCreate() { RestageColliders(); }

// The native body must exist before ApplySettings and PlaceNative write to it. Colliders that had
// no host while the body was off are marked last and build their fixtures when restaged.
void Body::OnEnable() {
  PhysicsWorld& world = PhysicsWorld::Current();
  const b2BodyDef definition;
  m_Native = world.Native().CreateBody(&definition);
  m_NativeOrigin = {};
  m_Spread.reset();
  world.Add(*this);
  ApplySettings();
  PlaceNative();
  RestageColliders();
}

void Body::OnDisable() {
  if (!m_Native) return;
  PhysicsWorld& world = PhysicsWorld::Current();
  world.Remove(*this);
  world.Destroy(*std::exchange(m_Native, nullptr));
  // Box2D destroys a body's joints and fixtures along with it, so these pointers are forgotten,
  // not destroyed again.
  m_AxisLock = nullptr;
  m_DeadFixtures.clear();
  // With the object still active, only the body was switched off, and its colliders must learn
  // that they have no host. Otherwise motion and orders are cleared, and the body starts at rest
  // when it comes back.
  if (Object().IsActive()) {
    RestageColliders();
  } else {
    Sleep();
  }
}

void Body::OnDestroy() {
  // From here on Owning skips this body, so the colliders marked below attach to the next body
  // above, or to none.
  m_Destroyed = true;
  RestageColliders();
}

void Body::OnFieldsChanged() { ApplySettings(); }

void Body::OnPoseChanged() { MarkStale(); }

void Body::OnParentChanged() {
  MarkStale();
  PhysicsWorld::Current().MarkNestingStale();
}

// Keeping the native body up to date

Affine Body::Frame() const { return Affine::FromPose(Object().Position().XY(), Object().Angle()); }

// For a body at (5, 0), unturned, with its native origin at (2, 0), the world point (8, 0) becomes
// (1, 0).
Affine Body::WorldToNative() const {
  Affine map = Frame().Inverse();
  map.origin -= m_NativeOrigin;
  return map;
}

void Body::RestageColliders() {
  for (const Ref<Collider>& collider : Object().GetComponentsInChildren<Collider>()) {
    // The mildest mark is enough, as Collider::Restage itself notices a change of owner and then
    // replaces the fixtures.
    collider->MarkStale(Collider::Staleness::Pose);
  }
}

void Body::MarkStale() {
  // The flag stays up until Restage, so the world is told once however often the pose changes.
  if (m_Native && !std::exchange(m_Stale, true)) PhysicsWorld::Current().MarkStale(*this);
}

void Body::MarkReshaped() {
  m_Reshaped = true;
  m_Spread.reset();
  m_MassApplied = false;
  MarkStale();
}

void Body::Restage() {
  m_Stale = false;
  if (!m_Native) return;
  for (b2Fixture* fixture : std::exchange(m_DeadFixtures, {})) m_Native->DestroyFixture(fixture);
  // Only a pose set from outside differs here. After a step the fields already hold the simulated
  // pose, so a body's own motion is not taken for a teleport.
  if (Object().Position().XY() != m_Position || Object().Angle() != m_Angle) {
    PlaceNative();
  } else if (m_Reshaped) {
    m_Native->SetTransform(m_Native->GetPosition(), m_Native->GetAngle());  // for the broad phase
  }
  m_Reshaped = false;
}

// Only while there are no fixtures, which would move too.
void Body::CenterNativeOn(Vec2 world_point) {
  const Vec2 origin = Limited(Frame().Inverse().Point(world_point), MAX_EXTENT);
  // Small offsets are tolerated, because moving the origin costs the joints: their anchors are
  // kept in native coordinates and would end up in the wrong place.
  if (Distance(origin, m_NativeOrigin) <= NEAR_ORIGIN) return;
  m_NativeOrigin = origin;
  PhysicsWorld::Current().DropJoints(*m_Native);
  PlaceNative();
}

void Body::PlaceNative() {
  PhysicsWorld& world = PhysicsWorld::Current();
  // The pose is remembered without limits. If the limited one were kept, Restage would see a
  // difference each time for an object beyond them.
  m_Position = Object().Position().XY();
  m_Angle = Object().Angle();
  const float angle = Limited(m_Angle, 0, 360);
  const Vec2 origin = Limited(m_Position, MAX_COORDINATE) + m_NativeOrigin.Rotated(angle);

  // Joints count whole turns, so a small turn must not wrap round.
  const float turn = DeltaAngle(m_Native->GetAngle() * RAD_TO_DEG, angle);
  if (std::abs(turn) > JOINT_SAFE_TURN) world.DropJoints(*m_Native);
  // The lock is a joint to the ground and would pull the body back to where it was. It must also
  // go before the joint list is looked at below.
  DropAxisLock();
  // With joints, a native angle of 350 and an object at 10 give a turn of 20 and a new native
  // angle of 370. Without joints the angle is simply 10.
  const float radians =
      m_Native->GetJointList() ? m_Native->GetAngle() + turn * DEG_TO_RAD : angle * DEG_TO_RAD;
  m_Native->SetTransform(ToNative(origin), radians);
  world.Disturb(*m_Native);
}

// The step

void Body::BeforeStep(float seconds) {
  // Must precede ApplyAxisLock, which pins the centre of mass that this sets.
  if (!m_MassApplied) ApplyMass();
  Orders& orders = NextOrders();
  m_VelocityBeforeStep = m_Velocity;
  if (m_Type == Type::Kinematic) {
    // A velocity becomes an order unless one was given: from x = 2 at speed 3, a step of 0.02
    // seconds aims at 2.06.
    if (!orders.position && m_Velocity != Vec2()) MoveTo(m_Position + m_Velocity * seconds);
    if (!orders.angle && m_AngularVelocity != 0) TurnTo(m_Angle + m_AngularVelocity * seconds);
    // Steer then writes the velocities that orders call for, so without orders a kinematic body
    // stands still.
    m_Native->SetLinearVelocity(b2Vec2_zero);
    m_Native->SetAngularVelocity(0);
  } else if (m_Type == Type::Dynamic) {
    ApplyAxisLock();
    // Writing a velocity or a force restarts the countdown to sleep, so only changes are written.
    if (FromNative(m_Native->GetLinearVelocity()) != m_Velocity) {
      m_Native->SetLinearVelocity(ToNative(m_Velocity));
    }
    // Compared in degrees because FollowNative stored this same product. Converting back to
    // radians could differ by rounding and keep the body awake for good.
    if (m_Native->GetAngularVelocity() * RAD_TO_DEG != m_AngularVelocity) {
      m_Native->SetAngularVelocity(m_AngularVelocity * DEG_TO_RAD);
    }
    if (orders.force != Vec2() || orders.torque != 0) {
      m_Native->ApplyForceToCenter(ToNative(orders.force), true);
      m_Native->ApplyTorque(orders.torque, true);
    }
  }
  if (orders.position || orders.angle) Steer(orders, seconds);
}

// Gives the native body the velocities that take it to the ordered pose in one step.
void Body::Steer(const Orders& orders, float seconds) {
  if (orders.angle) {
    const float speed = DeltaAngle(m_Angle, *orders.angle) / seconds;
    m_Native->SetAngularVelocity(Limited(speed, MAX_SPEED) * DEG_TO_RAD);
  }
  // Box2D turns a body about its centre of mass, but a kinematic object turns about its own
  // position, so even a mere turn needs a linear velocity.
  if (orders.position || m_Type == Type::Kinematic) {
    // Leads from the object's position to the native centre of mass. With an arm of (1, 0) and a
    // turn from 0 to 90 degrees in place, the centre must travel by (-1, 1).
    const Vec2 arm = m_NativeOrigin + FromNative(m_Native->GetLocalCenter());
    const Vec2 goal =
        orders.position.value_or(m_Position) + arm.Rotated(orders.angle.value_or(m_Angle));
    const Vec2 way = goal - FromNative(m_Native->GetWorldCenter());
    m_Native->SetLinearVelocity(ToNative(Limited(way / seconds, MAX_SPEED)));
    m_VelocityBeforeStep = FromNative(m_Native->GetLinearVelocity());
  }
}

void Body::AfterStep() {
  // Reads what the outer body's own AfterStep has set, so outer bodies must come first.
  const bool outer_moved = m_Outer && m_Outer->m_Moved;
  if (m_Type == Type::Dynamic) {
    FollowNative(outer_moved);
    return;
  }
  const bool steered = m_Type == Type::Kinematic && (m_Orders.position || m_Orders.angle);
  if (steered) {
    // Its own motion comes on top of its carrier's.
    const Vec2 carried = Object().Position().XY() - m_Position;
    const float turned = Object().Angle() - m_Angle;
    Object().SetSimulatedPose(m_Orders.position.value_or(m_Position) + carried,
                              WrapAngle(m_Orders.angle.value_or(m_Angle) + turned));
  }
  m_Moved = steered || outer_moved;
  // The object's pose leads here, so the native body is put exactly on it and errors of steering
  // do not add up.
  if (m_Moved) PlaceNative();
}

void Body::FollowNative(bool outer_moved) {
  // The speed that a move needed lasts for that one step.
  if (!m_Orders.position) m_Velocity = FromNative(m_Native->GetLinearVelocity());
  if (!m_Orders.angle) m_AngularVelocity = m_Native->GetAngularVelocity() * RAD_TO_DEG;

  // A body that fell asleep in this step may still have moved in it, which its earlier velocity
  // tells. If the outer body moved, it dragged this object along, and the world pose has to be
  // restored.
  m_Moved = outer_moved || m_Native->IsAwake() || m_VelocityBeforeStep != Vec2();
  if (!m_Moved) return;
  SceneObject& object = Object();
  // In native coordinates the object's position lies at minus the native origin.
  object.SetSimulatedPose(FromNative(m_Native->GetWorldPoint(ToNative(-m_NativeOrigin))),
                          WrapAngle(m_Native->GetAngle() * RAD_TO_DEG));
  // Without a parent the pose set is the world pose: working it out anew would serve nobody when
  // nothing is drawn.
  if (!object.Parent()) {
    m_Position = object.LocalPosition().XY();
    m_Angle = object.LocalAngle();
    return;
  }
  // Read back, not reused: going through the parent rounds the pose, and Restage compares exactly.
  m_Position = object.Position().XY();
  m_Angle = object.Angle();
}

}  // namespace engine
