/*
 * Decides which colliders may meet and turns what a physics step found into enter, stay and exit
 * messages. During the step Box2D calls ShouldCollide, BeginContact and EndContact, which filter
 * pairs and record solid contacts in m_Pairs. Report, run after the step, adds trigger overlaps by
 * its own search, sorts the pairs into exits, entries and stays, and only then delivers.
 * EndContact merely drops a contact pointer; the exit is decided in Report. Keys hold both
 * colliders' m_Life, so a pair from before a collider left the simulation goes without a message.
 */
#include "engine/physics/contact_table.h"

#include <algorithm>

inline namespace engine {
namespace {

constexpr float PARTING_GAP = 0.02f;

// One joint without collideConnected is enough. Box2D applies this rule when it makes contacts,
// but Lingers works without a contact and must ask for itself.
bool JointForbidsCollision(b2Body& a, const b2Body& b) {
  for (b2JointEdge* edge = a.GetJointList(); edge; edge = edge->next) {
    if (edge->other == &b && !edge->joint->GetCollideConnected()) return true;
  }
  return false;
}

// Two circles, as Box2D's distance finds them: it starts from their centres and stops there.
b2DistanceOutput CentresOf(const b2Fixture& a, const b2Fixture& b) {
  b2DistanceOutput output{};
  output.pointA =
      b2Mul(a.GetBody()->GetTransform(), static_cast<const b2CircleShape*>(a.GetShape())->m_p);
  output.pointB =
      b2Mul(b.GetBody()->GetTransform(), static_cast<const b2CircleShape*>(b.GetShape())->m_p);
  output.distance = b2Distance(output.pointA, output.pointB);
  return output;
}

// The normal points towards `own`.
std::optional<ContactPoint> NearPoint(const b2Fixture& own, const b2Fixture& other) {
  const bool circles = own.GetType() == b2Shape::e_circle && other.GetType() == b2Shape::e_circle;
  b2DistanceOutput nearest;
  if (circles) {
    nearest = CentresOf(own, other);
  } else {
    b2DistanceProxy proxy;
    proxy.Set(other.GetShape(), 0);
    nearest = NearestPoints(own, proxy, other.GetBody()->GetTransform());
  }
  const float radius = other.GetShape()->m_radius;
  // Between circles the distance runs from centre to centre, so the radii have to be added here.
  if (nearest.distance > own.GetShape()->m_radius + radius + PARTING_GAP) return {};
  const Vec2 normal = FromNative(nearest.pointA - nearest.pointB).Normalized();
  // The point lies on the other's surface. With the other circle at (0, 0), radius 0.5, and `own`
  // at (1, 0), the normal is (1, 0) and the point (0.5, 0).
  return ContactPoint{FromNative(nearest.pointB) + normal * radius, normal};
}

void AppendPoints(b2Contact& contact, const Collider& own, std::vector<ContactPoint>& points) {
  b2WorldManifold world;
  contact.GetWorldManifold(&world);
  // Box2D's normal runs from fixture A to fixture B, and which one is A has nothing to do with the
  // order of instance ids.
  const bool own_is_a = ColliderOf(*contact.GetFixtureA()) == &own;
  const Vec2 normal = FromNative(own_is_a ? -world.normal : world.normal);
  const b2Manifold& manifold = *contact.GetManifold();
  for (int i = 0; i < manifold.pointCount; ++i) {
    points.push_back({FromNative(world.points[i]), normal, manifold.points[i].normalImpulse,
                      manifold.points[i].tangentImpulse});
  }
}

// The objects of one side of a pair that want a message.
std::array<SceneObject*, 2> Audience(const Collider& collider, const Body* body, Hook hook) {
  SceneObject* own = &collider.Object();
  SceneObject* whole = body ? &body->Object() : own;
  // Null stands for no recipient. An object that holds both the collider and the body appears
  // once, so it is not told twice.
  return {own->Listens(hook) ? own : nullptr,
          whole != own && whole->Listens(hook) ? whole : nullptr};
}

}  // namespace

void ContactTable::SetLayersMeet(Layer a, Layer b, bool meet) {
  // Both directions are written because LayersMeet reads only the first layer's mask.
  for (const auto& [own, other] : {std::pair(a, b), std::pair(b, a)}) {
    LayerMask& apart = m_Apart[own.Index()];
    apart = meet ? apart & ~LayerMask(other) : apart | other;
  }
}

void ContactTable::Isolate(Layer layer) {
  for (LayerMask& apart : m_Apart) apart = apart | layer;
  m_Apart[layer.Index()] = LayerMask::All();
}

// The map holds plain pointers that Report follows, so a collider must be taken out before it goes
// away. Repeating a call changes nothing.
void ContactTable::SetTrigger(Collider& collider, bool trigger) {
  if (trigger) {
    m_Triggers[collider.InstanceId()] = &collider;
  } else {
    m_Triggers.erase(collider.InstanceId());
  }
}

// Two static colliders both have a null body, which counts as the same body, so they never meet.
// Only a's ignore list is asked, so the answer is the same both ways round only if each list names
// the other.
bool ContactTable::MayMeet(const Collider& a, const Collider& b) const {
  return a.m_Body.Get() != b.m_Body.Get() &&
         LayersMeet(a.Object().GetLayer(), b.Object().GetLayer()) &&
         (a.m_Ignored.empty() || !a.m_Ignored.contains(b.InstanceId()));
}

// Asked of every pair that Box2D finds and of every one that lingers, at every step.
bool ContactTable::MayCollide(const Collider& a, const Collider& b) const {
  if (a.m_Trigger || b.m_Trigger || !MayMeet(a, b)) return false;
  const Body* body_a = a.m_Body.Get();
  const Body* body_b = b.m_Body.Get();
  // At most one side is static here, as MayMeet has turned down two.
  if (!body_a || !body_b) return true;
  return !body_a->IsCarriedBy(*body_b) && !body_b->IsCarriedBy(*body_a);
}

// This replaces Box2D's default filter, so the category, mask and group of a fixture have no say.
bool ContactTable::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  return MayCollide(*ColliderOf(*a), *ColliderOf(*b));
}

// Colliders 9 and 4 give ids {4, 9} in either order, with their lives swapped along, so a contact
// finds its pair whichever fixture comes first.
ContactTable::Key ContactTable::KeyOf(const Collider& a, const Collider& b, bool trigger) {
  if (a.InstanceId() > b.InstanceId()) return KeyOf(b, a, trigger);
  return {{a.InstanceId(), b.InstanceId()}, {a.m_Life, b.m_Life}, trigger};
}

bool ContactTable::IsCurrent(const Entry& entry) {
  const Collider* first = entry.second.colliders[0].Get();
  const Collider* second = entry.second.colliders[1].Get();
  return first && second && entry.first.lives[0] == first->m_Life &&
         entry.first.lives[1] == second->m_Life;
}

ContactTable::Pair& ContactTable::See(Collider& a, Collider& b, bool trigger) {
  if (a.InstanceId() > b.InstanceId()) return See(b, a, trigger);
  Pair& pair = m_Pairs[KeyOf(a, b, trigger)];
  pair.colliders = {a, b};
  // This outlasts the contact: a touch that begins and ends within one step is still reported as
  // an entry.
  pair.seen = true;
  return pair;
}

void ContactTable::BeginContact(b2Contact* contact) {
  Pair& pair =
      See(*ColliderOf(*contact->GetFixtureA()), *ColliderOf(*contact->GetFixtureB()), false);
  pair.contacts.push_back(contact);
  // The newest contact is last in the list, so back() is one of its points. It is kept now because
  // the contact may be gone by the time of Report.
  pair.last_point = PointsOf(pair).back();
}

void ContactTable::EndContact(b2Contact* contact) {
  const Collider* a = ColliderOf(*contact->GetFixtureA());
  const Collider* b = ColliderOf(*contact->GetFixtureB());
  if (!a || !b) return;
  // Nothing is found if a life has risen since; the old pair then waits for Report to erase it.
  const auto found = m_Pairs.find(KeyOf(*a, *b, false));
  if (found != m_Pairs.end()) std::erase(found->second.contacts, contact);
}

void ContactTable::FindOverlaps(const b2World& world, Collider& trigger) {
  if (IsIsolated(trigger.Object().GetLayer())) return;
  for (b2Fixture* own : trigger.m_Fixtures) {
    const b2Transform& pose = own->GetBody()->GetTransform();
    b2AABB bounds;
    own->GetShape()->ComputeAABB(&bounds, pose, 0);
    ForFixturesNear(world, bounds, [&](b2Fixture& fixture) {
      Collider& other = *ColliderOf(fixture);
      // Of two overlapping triggers, the one with the lower id reports the pair, which saves
      // testing it twice.
      const bool finds_us = other.m_Trigger && other.InstanceId() < trigger.InstanceId();
      if (finds_us || !MayMeet(trigger, other)) return;
      if (b2TestOverlap(own->GetShape(), 0, fixture.GetShape(), 0, pose,
                        fixture.GetBody()->GetTransform())) {
        See(trigger, other, true);
      }
    });
  }
}

// Whether a solid pair that has no Box2D contact is still together.
bool ContactTable::Lingers(Pair& pair) const {
  const auto& [first, second] = pair.colliders;
  // Layers, ignore lists, trigger flags or bodies may have changed since the two met. The pair
  // then ends with an exit, however near they are.
  if (!MayCollide(*first, *second)) return false;
  for (b2Fixture* own : first->m_Fixtures) {
    const b2Vec2 gap(PARTING_GAP, PARTING_GAP);
    const b2AABB reach{own->GetAABB(0).lowerBound - gap, own->GetAABB(0).upperBound + gap};
    for (b2Fixture* other : second->m_Fixtures) {
      if (!b2TestOverlap(reach, other->GetAABB(0))) continue;
      if (const auto point = NearPoint(*own, *other)) {
        // The first fixtures found near enough settle it. Their point replaces the old one, so a
        // stay without contacts still tells a current place.
        pair.last_point = *point;
        return !JointForbidsCollision(*own->GetBody(), *other->GetBody());
      }
    }
  }
  return false;
}

// Two colliders that stay together while neither moves need not be measured again.
bool ContactTable::Rests(const Pair& pair) const {
  if (m_Unsettled || !pair.entered) return false;
  for (const Ref<Collider>& collider : pair.colliders) {
    const Body* body = collider->m_Body.Get();
    if (body && body->m_Native && body->m_Native->IsAwake()) return false;
  }
  return true;
}

void ContactTable::Report(const b2World& world) {
  // This comes before the sorting because it marks the trigger pairs as seen.
  for (const auto& [id, trigger] : m_Triggers) FindOverlaps(world, *trigger);

  // Handlers neither add nor remove pairs, so pointers to them last through the deliveries.
  std::vector<Entry> exits;
  std::vector<Entry*> entries;
  std::vector<Entry*> stays;
  stays.reserve(m_Pairs.size());
  // A trigger pair found in step 1 is an entry, found again in step 2 a stay, and missed in step 3
  // an exit.
  for (auto entry = m_Pairs.begin(); entry != m_Pairs.end();) {
    auto& [key, pair] = *entry;
    if (!IsCurrent(*entry)) {
      entry = m_Pairs.erase(entry);
    } else if (pair.seen || !pair.contacts.empty() ||
               (!key.trigger && (Rests(pair) || Lingers(pair)))) {
      (pair.entered ? stays : entries).push_back(&*entry++);
      pair.entered = true;
      pair.seen = false;
    } else {
      exits.push_back(std::move(*entry));
      entry = m_Pairs.erase(entry);
    }
  }
  // Cleared before the deliveries, so that whatever a handler moves counts for the next report.
  m_Unsettled = false;

  for (const Entry& entry : exits) Deliver(entry, Hook::CollisionExit, Hook::TriggerExit);
  for (const Entry* entry : entries) Deliver(*entry, Hook::CollisionEnter, Hook::TriggerEnter);
  for (Entry* entry : stays) {
    if (!Unheard(entry->second)) DeliverStay(*entry);
  }
}

// Most pairs are heard by no one, every step, for as long as they lie together.
void ContactTable::DeliverStay(Entry& entry) {
  Pair& pair = entry.second;
  if (Unheard(pair)) return;
  // If nobody listened, no handler ran, so a stamp taken afterwards still fits the audience that
  // was asked. The pair is then skipped until either count moves.
  pair.heard = Deliver(entry, Hook::CollisionStay, Hook::TriggerStay);
  // A handler may have changed the audience in the meantime; then this tells nothing.
  pair.heard_as_of = pair.heard ? std::array<std::uint64_t, 2>{} : AudienceStamp();
}

// Never empty, which BeginContact relies on. Normals are as the first collider sees them.
std::vector<ContactPoint> ContactTable::PointsOf(const Pair& pair) {
  std::vector<ContactPoint> points;
  for (b2Contact* contact : pair.contacts) AppendPoints(*contact, *pair.colliders[0], points);
  if (points.empty()) points.push_back(pair.last_point);
  return points;
}

// Both sides hear of a pair or neither does, whatever the first one's handlers do to it.
bool ContactTable::Deliver(const Entry& entry, Hook collision_hook, Hook trigger_hook) {
  // A handler called earlier in the same report may have ended one collider's life, and the pair's
  // contacts would dangle.
  if (!IsCurrent(entry)) return false;
  const auto& [key, pair] = entry;
  const Hook hook = key.trigger ? trigger_hook : collision_hook;
  const std::array colliders{pair.colliders[0].Get(), pair.colliders[1].Get()};
  const std::array bodies{colliders[0]->m_Body.Get(), colliders[1]->m_Body.Get()};
  const std::array audiences{Audience(*colliders[0], bodies[0], hook),
                             Audience(*colliders[1], bodies[1], hook)};
  if (audiences == decltype(audiences){}) return false;

  Collision collision;
  if (!key.trigger) {
    const auto velocity = [](const Body* body) {
      return body ? body->m_VelocityBeforeStep : Vec2();
    };
    // As the first side sees it: if the first moves at 3 and the second rests, this is -3, and the
    // flip after the first side's turn makes it 3 for the second.
    collision.relative_velocity = velocity(bodies[1]) - velocity(bodies[0]);
    if (hook != Hook::CollisionExit) collision.points = PointsOf(pair);
  }
  for (const int side : {0, 1}) {
    collision.own = colliders[side];
    collision.other = colliders[1 - side];
    collision.other_body = bodies[1 - side];
    for (SceneObject* object : audiences[side]) {
      if (!object) continue;
      if (key.trigger) {
        Component::Deliver(*object, hook, *colliders[1 - side]);
      } else {
        Component::Deliver(*object, hook, collision);
      }
    }
    collision.relative_velocity = -collision.relative_velocity;
    for (ContactPoint& point : collision.points) point.normal = -point.normal;
  }
  return true;
}

std::vector<Ref<Collider>> ContactTable::Touching(const Collider& collider) const {
  std::vector<Ref<Collider>> others;
  for (const Entry& entry : m_Pairs) {
    for (const int side : {0, 1}) {
      // The map's order sorts the result: for collider 5, the pairs {2, 5}, {5, 7} and {5, 9} give
      // 2, 7, 9. IsCurrent leaves out colliders switched off since the report.
      if (entry.first.ids[side] == collider.InstanceId() && IsCurrent(entry)) {
        others.push_back(entry.second.colliders[1 - side]);
      }
    }
  }
  return others;
}

}  // namespace engine
