/*
 * Turns a collider's shape into Box2D fixtures and keeps them in line with its owner, pose and
 * settings. Changes are only noted by MarkStale; Restage later does the work for all of them at
 * once. The fixtures sit on the owning body's native body or, without an owner, on a static host
 * at the world's origin. Build alters fixtures in place where it can and replaces them otherwise,
 * and each rebuild tells the owner that its mass and bounds are out of date.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/pieces.h"
#include "engine/scene/fields.h"

inline namespace engine {
namespace {

// Teleporting a body leaves this much rounding in where its colliders sit on it.
constexpr float POSE_NOISE = 2e-5f;

// Axes are compared as well, so turning and scaling count. Restage keeps the old map when the two
// are near, so slow drift is measured from the last build and cannot creep past unnoticed.
bool IsNear(const Affine& a, const Affine& b) {
  return IsWithin(a.x_axis - b.x_axis, POSE_NOISE) && IsWithin(a.y_axis - b.y_axis, POSE_NOISE) &&
         IsWithin(a.origin - b.origin, POSE_NOISE);
}

// Changing fixtures in place keeps their contacts, and so a pile's footing.
bool Reshape(const std::vector<b2Fixture*>& fixtures, const std::vector<Piece>& pieces) {
  const auto same_kind = [](const b2Fixture* fixture, const Piece& piece) {
    if (fixture->GetType() != ShapeOf(piece).GetType()) return false;
    const auto* polygon = std::get_if<b2PolygonShape>(&piece);
    return !polygon ||
           polygon->m_count == static_cast<const b2PolygonShape*>(fixture->GetShape())->m_count;
  };
  // Number, order and kind must all agree, and polygons need equal vertex counts: a triangle
  // turned into a box is built anew. The cast below relies on this.
  if (!std::ranges::equal(fixtures, pieces, same_kind)) return false;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    b2Shape& target = *fixtures[i]->GetShape();
    std::visit([&]<class T>(const T& piece) { static_cast<T&>(target) = piece; }, pieces[i]);
  }
  return true;
}

}  // namespace

void PhysicsMaterial::Describe(Fields<PhysicsMaterial>& fields) {
  fields("friction", &PhysicsMaterial::friction);
  fields("bounciness", &PhysicsMaterial::bounciness);
}

void Collider::Describe(Fields<Collider>& fields) {
  fields("shape", &Collider::m_Shape);
  fields("trigger", &Collider::m_Trigger);
  fields("friction", &Collider::m_Friction);
  fields("bounciness", &Collider::m_Bounciness);
}

Collider::Collider() : Collider(Shape::Circle(0.5f)) {}

Collider::Collider(Shape shape, bool trigger) : m_Shape(std::move(shape)), m_Trigger(trigger) {}

const Shape& Collider::GetShape() const { return m_Shape; }

void Collider::SetShape(Shape shape) {
  if (shape == m_Shape) return;
  m_Shape = std::move(shape);
  MarkStale(Staleness::Shape);
}

bool Collider::IsTrigger() const { return m_Trigger; }

void Collider::SetTrigger(bool trigger) {
  if (std::exchange(m_Trigger, trigger) != trigger) MarkStale(Staleness::Fixtures);
}

PhysicsMaterial Collider::Material() const { return {m_Friction, m_Bounciness}; }

void Collider::SetMaterial(const PhysicsMaterial& material) {
  if (material == Material()) return;
  m_Friction = material.friction;
  m_Bounciness = material.bounciness;
  MarkStale(Staleness::Fixtures);
}

Ref<Body> Collider::AttachedBody() const { return Body::Owning(Object()); }

Rect Collider::Bounds() const { return m_Shape.Bounds(Object().ToWorld()); }

bool Collider::Contains(Vec2 point) const {
  if (!IsWithin(point, MAX_COORDINATE)) return false;
  // The shape is cut afresh in world space, so the answer does not depend on fixtures that may be
  // stale or absent.
  return std::ranges::any_of(CutIntoPieces(m_Shape, Object().ToWorld()), [&](const Piece& piece) {
    return ShapeOf(piece).TestPoint(NO_TRANSFORM, ToNative(point));
  });
}

bool Collider::IsTouching(const Collider& other) const {
  return std::ranges::any_of(Touching(), [&](Ref<Collider> each) { return each.Get() == &other; });
}

std::vector<Ref<Collider>> Collider::Touching() const {
  return PhysicsWorld::Current().Contacts().Touching(*this);
}

void Collider::OnEnable() { MarkStale(Staleness::Fixtures); }

void Collider::OnDisable() {
  ++m_Life;
  PhysicsWorld::Current().Contacts().SetTrigger(*this, false);
  // These fixtures can outlive the collider on its body until the next restage, so they must no
  // longer point to it.
  for (b2Fixture* fixture : m_Fixtures) fixture->GetUserData().pointer = 0;
  if (m_Body) {
    // Handed over for the body to destroy when it restages, which is spared if the body goes
    // first.
    m_Body->m_DeadFixtures.insert(m_Body->m_DeadFixtures.end(), m_Fixtures.begin(),
                                  m_Fixtures.end());
    m_Body->MarkReshaped();
  }
  m_Fixtures.clear();
  m_Body = nullptr;
  DestroyStaticHost();
}

void Collider::OnDestroy() { Physics::ForgetIgnores(*this); }

void Collider::OnFieldsChanged() { MarkStale(Staleness::Shape); }

void Collider::OnPoseChanged() { MarkStale(Staleness::Pose); }

void Collider::OnParentChanged() { MarkStale(Staleness::Pose); }

void Collider::OnLayerChanged() { MarkStale(Staleness::Fixtures); }

void Collider::MarkStale(Staleness staleness) {
  // Nothing is lost by ignoring this, as OnEnable marks everything stale.
  if (!IsEnabled() || !Object().IsActive()) return;
  if (m_Staleness == Staleness::None) PhysicsWorld::Current().MarkStale(*this);
  m_Staleness = std::max(m_Staleness, staleness);
}

void Collider::Restage() {
  // Cleared first, so that a change made from now on registers the collider again.
  const Staleness staleness = std::exchange(m_Staleness, Staleness::None);
  if (!IsRunning()) return;
  PhysicsWorld& world = PhysicsWorld::Current();

  const Ref<Body> body = AttachedBody();
  // Changed fields are reported only as a new shape, so trigger and material are compared here
  // too. This must come before m_Body is replaced, since DestroyFixtures notifies the body that
  // had the fixtures.
  if (body != m_Body || staleness == Staleness::Fixtures || !FixturesHaveSurface()) {
    DestroyFixtures();
  }
  m_Body = body;
  world.Contacts().SetTrigger(*this, m_Trigger);
  // Comes before the map to the host is worked out, because choosing the host may move the native
  // origin.
  b2Body* host = ChooseHost();
  if (!host) {
    ++m_Life;
    return;
  }

  const Affine to_host = (body ? body->WorldToNative() : Affine()) * Object().ToWorld();
  // When a body moves with its colliders, their place on it stays the same, and nothing is
  // rebuilt.
  if (staleness == Staleness::Pose && !m_Fixtures.empty() && IsNear(to_host, m_ToHost)) return;
  m_ToHost = to_host;
  Build(*host);
  if (body) {
    body->MarkReshaped();
  } else {
    host->SetTransform(b2Vec2_zero, 0);  // updates the broad phase
  }
  world.Disturb(*host);
}

// Null while the collider's body is out of the simulation.
b2Body* Collider::ChooseHost() {
  if (!m_Body) {
    b2World& home = PhysicsWorld::Current().StaticHome(*this);
    // Fixtures and bodies cannot pass from one Box2D world to another. The fixtures go first, as
    // destroying the host would leave m_Fixtures dangling.
    if (m_StaticHost && m_StaticHost->GetWorld() != &home) {
      DestroyFixtures();
      DestroyStaticHost();
    }
    const b2BodyDef at_origin;
    if (!m_StaticHost) m_StaticHost = home.CreateBody(&at_origin);
    return m_StaticHost;
  }
  DestroyStaticHost();
  // The first collider to arrive decides where the native origin lies; later ones must accept it.
  if (m_Body->m_Native && !m_Body->m_Native->GetFixtureList()) {
    m_Body->CenterNativeOn(Object().PointToWorld(m_Shape.offset));
  }
  return m_Body->m_Native;
}

bool Collider::FixturesHaveSurface() const {
  if (m_Fixtures.empty()) return true;
  // One stands for all, since Build gives every fixture the same surface.
  const b2Fixture& fixture = *m_Fixtures.front();
  return fixture.IsSensor() == m_Trigger &&
         PhysicsMaterial{fixture.GetFriction(), fixture.GetRestitution()} == Material();
}

void Collider::Build(b2Body& host) {
  const std::vector<Piece> pieces = CutIntoPieces(m_Shape, m_ToHost);
  if (Reshape(m_Fixtures, pieces)) return;
  DestroyFixtures();

  // No density: each dense fixture would make Box2D work out the whole body's mass again.
  b2FixtureDef definition;
  definition.isSensor = m_Trigger;
  definition.friction = Limited(m_Friction, 0, MAX_FACTOR);
  definition.restitution = Limited(m_Bounciness, 0, MAX_FACTOR);
  definition.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  for (const Piece& piece : pieces) {
    // Box2D copies the shape, so the piece need not outlive this call.
    definition.shape = &ShapeOf(piece);
    m_Fixtures.push_back(host.CreateFixture(&definition));
  }
}

void Collider::DestroyFixtures() {
  for (b2Fixture* fixture : m_Fixtures) fixture->GetBody()->DestroyFixture(fixture);
  m_Fixtures.clear();
  // A static host has no mass to measure, so only an owning body is told.
  if (m_Body) m_Body->MarkReshaped();
}

void Collider::DestroyStaticHost() {
  if (m_StaticHost) PhysicsWorld::Current().Destroy(*std::exchange(m_StaticHost, nullptr));
}

}  // namespace engine
