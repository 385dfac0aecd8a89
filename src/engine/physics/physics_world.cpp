/*
 * Steps Box2D and keeps its objects in line with the engine's bodies, joints and colliders. One
 * world is simulated; the other holds static colliders of isolated layers for queries and is never
 * stepped here. Stale objects and disturbed static bodies collect in lists until Restage and the
 * next step work them off. StepPhysics fixes the order: nesting, restaging, preparing bodies and
 * joints, waking neighbours, stepping, repairing overflow, then calling the bodies back and
 * reporting contacts.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/physics/joints.h"

inline namespace engine {
namespace {

constexpr float STANDARD_GRAVITY = 9.81f;
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;

// NaN fails the range check as well, so it counts as overflowed along with positions beyond 1e8.
bool HasOverflowed(const b2Body& native) {
  return !IsWithin(FromNative(native.GetPosition()), 100 * MAX_COORDINATE) ||
         !native.GetLinearVelocity().IsValid() || !std::isfinite(native.GetAngularVelocity());
}

}  // namespace

PhysicsWorld::PhysicsWorld() : m_Native({0, -STANDARD_GRAVITY}), m_QueryOnly({0, 0}) {
  const b2BodyDef ground;
  m_Ground = m_Native.CreateBody(&ground);
  // Both worlds announce what falls with a destroyed body, so that SayGoodbye can clear the
  // pointers to it. Only the simulated world needs the contact hooks, as static bodies never pair.
  m_Native.SetDestructionListener(this);
  m_QueryOnly.SetDestructionListener(this);
  m_Native.SetContactFilter(&m_Contacts);
  m_Native.SetContactListener(&m_Contacts);
}

void PhysicsWorld::Add(Body& body) {
  // A listed body must have its native one, because the step dereferences it unchecked.
  m_Bodies.push_back(&body);
  MarkNestingStale();
}

void PhysicsWorld::Remove(Body& body) {
  std::erase(m_Bodies, &body);
  MarkNestingStale();
}

void PhysicsWorld::Add(Joint& joint) { m_Joints[joint.InstanceId()] = &joint; }

void PhysicsWorld::Remove(Joint& joint) { m_Joints.erase(joint.InstanceId()); }

b2World& PhysicsWorld::StaticHome(const Collider& collider) {
  return m_Contacts.IsIsolated(collider.Object().GetLayer()) ? m_QueryOnly : m_Native;
}

void PhysicsWorld::Restage() {
  if (m_StaleColliders.empty() && m_StaleBodies.empty()) return;
  m_Contacts.Unsettle();
  // The list is taken out before the walk, so anything marked stale meanwhile lands in a fresh
  // list instead of the one being iterated.
  for (const Ref<Collider>& collider : std::exchange(m_StaleColliders, {})) {
    if (collider) collider->Restage();
  }
  for (const Ref<Body>& body : std::exchange(m_StaleBodies, {})) {
    if (body) body->Restage();
  }
  // Its broad phase would otherwise remember every move, as it looks for pairs only in a step.
  // Static hosts never pair.
  const_cast<b2ContactManager&>(m_QueryOnly.GetContactManager()).FindNewContacts();
}

void PhysicsWorld::Refilter(b2Body& native) {
  for (b2Fixture* fixture = native.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    // This flags existing contacts to be filtered again and touches the proxies, so that pairs
    // refused earlier are looked for anew.
    fixture->Refilter();
  }
  Disturb(native);
}

void PhysicsWorld::RefilterAll() {
  for (b2Body* body = m_Native.GetBodyList(); body; body = body->GetNext()) Refilter(*body);
  // Static colliders whose layer has become isolated, or no longer is, change worlds.
  for (b2World* world : {&m_Native, &m_QueryOnly}) {
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
      for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        Collider* collider = ColliderOf(*fixture);
        // Only colliders without a body have a home to change. One in the simulated world whose
        // layer was just isolated now gets the query-only world from StaticHome, differs, and is
        // marked.
        if (collider && !collider->m_Body && &StaticHome(*collider) != world) {
          collider->MarkStale(Collider::Staleness::Fixtures);
        }
      }
    }
  }
}

void PhysicsWorld::Disturb(b2Body& native) {
  if (native.GetWorld() != &m_Native) return;
  // A static body cannot be woken itself, so it is noted for WakeAroundDisturbed. Only repeats in
  // a row are dropped: A, A, B, A is kept as A, B, A, and the extra entry merely wakes the same
  // neighbours twice.
  if (native.GetType() != b2_staticBody) {
    native.SetAwake(true);
  } else if (m_Disturbed.empty() || m_Disturbed.back() != &native) {
    m_Disturbed.push_back(&native);
  }
}

void PhysicsWorld::Destroy(b2Body& native) {
  // Must come first, or the list would keep a pointer to a destroyed body.
  std::erase(m_Disturbed, &native);
  native.GetWorld()->DestroyBody(&native);
}

void PhysicsWorld::DropJoints(b2Body& native) {
  for (b2JointEdge* edge = native.GetJointList(); edge;) {
    Joint* joint = reinterpret_cast<Joint*>(edge->joint->GetUserData().pointer);
    // Read before Drop, since the edge is part of the native joint and goes with it.
    edge = edge->next;
    if (joint) joint->Drop();
  }
}

void PhysicsWorld::SayGoodbye(b2Joint* native) {
  if (auto* joint = reinterpret_cast<Joint*>(native->GetUserData().pointer)) {
    joint->m_Native = nullptr;
  }
}

void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
  // The first fixture to go empties the whole list, which relies on a collider's fixtures all
  // sharing one body.
  if (Collider* collider = ColliderOf(*fixture)) collider->m_Fixtures.clear();
}

void PhysicsWorld::StepPhysics(float seconds) {
  if (m_NestingStale) SortOutNesting();
  Restage();
  for (Body* body : m_Bodies) body->BeforeStep(seconds);
  for (const auto& [id, joint] : m_Joints) joint->BeforeStep();
  // Comes after the bodies and joints are prepared, so that whatever they disturb is still
  // included in this step.
  WakeAroundDisturbed();

  m_Native.Step(seconds, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
  // Checked before AfterStep, so that the bodies are repaired by the time it runs.
  if (std::ranges::any_of(m_Bodies, [](Body* body) { return HasOverflowed(*body->m_Native); })) {
    RecoverFromOverflow();
  }

  for (Body* body : m_Bodies) body->AfterStep();
  ++m_StepCount;
  m_Contacts.Report(m_Native);
}

void PhysicsWorld::SortOutNesting() {
  m_NestingStale = false;
  for (Body* body : m_Bodies) {
    Ref<Body> outer;
    body->m_Depth = 0;
    for (Ref<SceneObject> above = body->Object().Parent(); above; above = above->Parent()) {
      const Ref<Body> candidate = above->GetComponent<Body>();
      // Bodies without a native one are passed over. With bodies on a root, its child and its
      // grandchild, the depths are 0, 1 and 2, and the grandchild's outer body is the child's.
      if (!candidate || !candidate->m_Native) continue;
      if (!outer) outer = candidate;
      ++body->m_Depth;
    }
    if (std::exchange(body->m_Outer, outer) != outer) Refilter(*body->m_Native);
  }
  // Outer bodies come before those inside them, and the loops of StepPhysics follow this order.
  std::ranges::sort(m_Bodies, {},
                    [](Body* body) { return std::pair(body->m_Depth, body->InstanceId()); });
}

// Box2D looks for new neighbours after a step, and at sleeping ones never.
void PhysicsWorld::WakeAroundDisturbed() {
  // A floor just added has no contacts until this call, so the walk below would miss a sleeping
  // crate that it touches.
  const_cast<b2ContactManager&>(m_Native.GetContactManager()).FindNewContacts();
  for (b2Body* native : m_Disturbed) {
    for (b2ContactEdge* edge = native->GetContactList(); edge; edge = edge->next) {
      edge->other->SetAwake(true);
    }
  }
  m_Disturbed.clear();
}

// Joints that fight over extreme masses can overflow the solver, which then spoils everything they
// touch, static bodies too. Those bodies stop where they were before the step.
void PhysicsWorld::RecoverFromOverflow() {
  std::vector<Body*> spoilt;
  // Collected first, because the loop below resets the very values by which spoilt bodies are
  // recognised.
  std::ranges::copy_if(m_Bodies, std::back_inserter(spoilt),
                       [](Body* body) { return HasOverflowed(*body->m_Native); });
  for (b2Body* native = m_Native.GetBodyList(); native; native = native->GetNext()) {
    if (!HasOverflowed(*native)) continue;
    DropJoints(*native);
    native->SetTransform(b2Vec2_zero, 0);
    // Becoming static clears a body's velocities and contacts.
    native->SetType(b2_kinematicBody);
    native->SetType(b2_staticBody);
  }
  for (Body* body : spoilt) {
    // The loop left these bodies static at the origin, so their settings and place are given back
    // from the engine's side.
    body->ApplySettings();
    body->PlaceNative();
  }
}

}  // namespace engine
