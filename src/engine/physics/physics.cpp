/*
 * Queries and collision rules act on the current PhysicsWorld. Rays, circles, boxes and overlaps
 * all end in Cast, which restages pending changes, gathers fixtures by their bounds from the
 * simulated and the query-only world, sweeps a Probe against each and lets KeepNearest leave one
 * hit a collider. Overlaps are casts of no length, ranked afterwards by their gap to the centre.
 * Changes to layers or ignored pairs first update the tables, then have fixtures refiltered or
 * marked stale so that the pairs are judged again.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <bit>

#include "engine/physics/physics_world.h"

inline namespace engine {
namespace {

// A gap this small counts as contact, so a sweep can end just short of zero; Cast widens its
// search area by the same amount.
constexpr float TOUCH_TOLERANCE = 1e-4f;
constexpr int MAX_CAST_ITERATIONS = 30;

// What a query moves through the world: a convex outline about its origin, grown by a radius.
struct Probe {
  std::vector<b2Vec2> corners{b2Vec2(0, 0)};
  float radius = 0;
};

// A polygon's radius is only Box2D's skin.
float TrueRadius(const b2Fixture& fixture) {
  return fixture.GetType() == b2Shape::e_circle ? fixture.GetShape()->m_radius : 0;
}

// Both radii are left out of the result, so callers must subtract them. The proxy points into the
// probe's corners, which have to outlive the call.
b2DistanceOutput Measure(const Probe& probe, Vec2 position, const b2Fixture& fixture) {
  b2DistanceProxy proxy;
  proxy.Set(probe.corners.data(), static_cast<int>(probe.corners.size()), 0);
  return NearestPoints(fixture, proxy, {ToNative(position), NO_TRANSFORM.q});
}

// Zero from inside.
float GapTo(Vec2 point, const std::vector<b2Fixture*>& fixtures) {
  float gap = MAX_COORDINATE;
  for (const b2Fixture* fixture : fixtures) {
    // An empty probe is a single point. One 0.25 from the centre of a circle of radius 1 gives
    // 0.25 - 1 = -0.75, which ends as 0.
    gap = std::min(gap, Measure({}, point, *fixture).distance - TrueRadius(*fixture));
  }
  return gap > TOUCH_TOLERANCE ? gap : 0;
}

// Advances the probe to the plane that separates it from the fixture, until they touch.
std::optional<CastHit> Sweep(const Probe& probe, Vec2 origin, Vec2 direction, float reach,
                             b2Fixture& fixture) {
  const float radius = TrueRadius(fixture);
  // This is already the answer for a probe that touches at the start: distance 0, and a normal
  // against the motion, since overlapping shapes yield no usable one.
  CastHit hit{ColliderOf(fixture), origin, -direction};
  // A point moving right from (0, 0) towards a circle of radius 1 at (5, 0) finds a gap of 4 and
  // advances by 4. The second pass finds no gap and ends with point (4, 0) and normal (-1, 0).
  // Running out of passes also counts as a hit.
  for (int i = 0; i < MAX_CAST_ITERATIONS; ++i) {
    const b2DistanceOutput output = Measure(probe, origin + direction * hit.distance, fixture);
    const float gap = output.distance - radius - probe.radius;
    if (gap <= TOUCH_TOLERANCE && i == 0) return hit;

    // At almost no distance the direction between the points is noise, so the normal of the pass
    // before is kept.
    if (output.distance > TOUCH_TOLERANCE) {
      hit.normal = FromNative(output.pointB - output.pointA) / output.distance;
    }
    hit.point = FromNative(output.pointA) + hit.normal * radius;
    if (gap <= TOUCH_TOLERANCE) break;

    // This is how much of the gap each unit of travel closes. A convex fixture lies wholly behind
    // the plane, so a probe that does not approach it can never hit. With a gap of 3 and an
    // approach of 0.5 it takes 6 units; if 5 are left, 3 > 2.5 means a miss.
    const float approach = -Dot(direction, hit.normal);
    if (approach <= 0 || gap > approach * (reach - hit.distance)) return {};
    hit.distance += gap / approach;
  }
  return hit;
}

// One hit a collider. Among equally near ones, that in front comes first, then the older.
void KeepNearest(std::vector<CastHit>& hits) {
  const auto id = [](const CastHit& hit) { return hit.collider->InstanceId(); };
  // Sorting by id, then distance, puts each collider's nearest hit first, and that is the one
  // unique keeps: A at 3, B at 2, A at 1 becomes A at 1, B at 2.
  std::ranges::stable_sort(hits, {},
                           [&](const CastHit& hit) { return std::pair(id(hit), hit.distance); });
  hits.erase(std::ranges::unique(hits, {}, id).begin(), hits.end());
  // Being stable, this sort leaves full ties in id order. Limited turns a NaN depth into 0, which
  // would otherwise break the ordering.
  std::ranges::stable_sort(hits, {}, [](const CastHit& hit) {
    return std::pair(hit.distance, Limited(hit.collider->Object().Position().z, MAX_COORDINATE));
  });
}

std::vector<CastHit> Cast(const Probe& probe, Vec2 origin, Vec2 direction, float distance,
                          LayerMask layers) {
  // NaN fails this comparison too, so such an origin finds nothing.
  if (!IsWithin(origin, MAX_COORDINATE)) return {};
  direction = Limited(direction, MAX_FORCE).Normalized();
  // An infinite distance becomes MAX_EXTENT; a negative one or NaN becomes 0.
  const float reach = Limited(distance, 0, MAX_EXTENT);
  float size = 0;
  for (const b2Vec2 corner : probe.corners) size = std::max(size, corner.Length());
  // Start and end, grown by the farthest corner's length, enclose the probe all along its way.
  const Rect area = Rect{origin, origin}
                        .Including(origin + direction * reach)
                        .Grown(size + probe.radius + TOUCH_TOLERANCE);

  PhysicsWorld& world = PhysicsWorld::Current();
  // Without this the search would meet fixtures from before this frame's changes.
  world.Restage();
  std::vector<CastHit> hits;
  for (const b2World* each_world : {&world.Native(), &world.QueryOnly()}) {
    ForFixturesNear(*each_world, {ToNative(area.min), ToNative(area.max)}, [&](b2Fixture& each) {
      if (!layers.Contains(ColliderOf(each)->Object().GetLayer())) return;
      if (const auto hit = Sweep(probe, origin, direction, reach, each)) hits.push_back(*hit);
    });
  }
  KeepNearest(hits);
  return hits;
}

}  // namespace

Vec2 Physics::Gravity() { return FromNative(PhysicsWorld::Current().Native().GetGravity()); }

void Physics::SetGravity(Vec2 gravity) {
  b2World& world = PhysicsWorld::Current().Native();
  world.SetGravity(ToNative(Limited(gravity, MAX_FACTOR)));
  // Box2D applies no gravity to sleeping bodies, so they would otherwise hang on under the old
  // one.
  for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) body->SetAwake(true);
}

void Physics::SetLayersCollide(Layer a, Layer b, bool collide) {
  if (LayersCollide(a, b) == collide) return;
  PhysicsWorld::Current().Contacts().SetLayersMeet(a, b, collide);
  PhysicsWorld::Current().RefilterAll();
}

void Physics::IsolateLayer(Layer layer) {
  PhysicsWorld::Current().Contacts().Isolate(layer);
  PhysicsWorld::Current().RefilterAll();
}

bool Physics::LayersCollide(Layer a, Layer b) {
  return PhysicsWorld::Current().Contacts().LayersMeet(a, b);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b || IsIgnored(a, b) == ignore) return;
  if (ignore) {
    // Both sides record the pair, which lets IsIgnored look at just one of them.
    a.m_Ignored[b.InstanceId()] = b;
    b.m_Ignored[a.InstanceId()] = a;
  } else {
    a.m_Ignored.erase(b.InstanceId());
    b.m_Ignored.erase(a.InstanceId());
  }
  // New fixtures on either side make Box2D ask again.
  if (!a.m_Fixtures.empty() && !b.m_Fixtures.empty()) a.MarkStale(Collider::Staleness::Fixtures);
}

bool Physics::IsIgnored(const Collider& a, const Collider& b) {
  return a.m_Ignored.contains(b.InstanceId());
}

void Physics::ForgetIgnores(Collider& collider) {
  if (collider.m_Ignored.empty()) return;
  // Colliders that have since been destroyed leave empty references here, which are skipped.
  for (const auto& [id, other] : std::exchange(collider.m_Ignored, {})) {
    if (other) other->m_Ignored.erase(collider.InstanceId());
  }
  collider.MarkStale(Collider::Staleness::Fixtures);
}

Ref<Collider> Physics::OverlapPoint(Vec2 point, LayerMask layers) {
  return OverlapCircle(point, 0, layers);
}

std::vector<Ref<Collider>> Physics::OverlapPointAll(Vec2 point, LayerMask layers) {
  return OverlapCircleAll(point, 0, layers);
}

Ref<Collider> Physics::OverlapCircle(Vec2 center, float radius, LayerMask layers) {
  const std::vector<Ref<Collider>> found = OverlapCircleAll(center, radius, layers);
  return found.empty() ? Ref<Collider>() : found.front();
}

std::vector<Ref<Collider>> Physics::OverlapCircleAll(Vec2 center, float radius, LayerMask layers) {
  std::vector<CastHit> hits = CircleCast(center, radius, {}, 0, layers);
  // The cast gives every hit distance 0, so the gap from the centre is measured for a true order.
  // Colliders that hold the centre tie at 0 and are ranked by depth.
  for (CastHit& hit : hits) hit.distance = GapTo(center, hit.collider->m_Fixtures);
  KeepNearest(hits);
  std::vector<Ref<Collider>> found;
  for (const CastHit& hit : hits) found.push_back(hit.collider);
  return found;
}

std::vector<CastHit> Physics::RayCast(Vec2 origin, Vec2 direction, float distance,
                                      LayerMask layers) {
  return Cast({}, origin, direction, distance, layers);
}

std::vector<CastHit> Physics::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                         LayerMask layers) {
  return Cast({.radius = Limited(radius, 0, MAX_EXTENT)}, origin, direction, distance, layers);
}

std::vector<CastHit> Physics::BoxCast(Vec2 origin, Vec2 size, float degrees, Vec2 direction,
                                      float distance, LayerMask layers) {
  const Vec2 half = Limited(size, MAX_EXTENT) / 2;
  std::vector<b2Vec2> corners;
  for (const Vec2 corner : {-half, Vec2(half.x, -half.y), half, Vec2(-half.x, half.y)}) {
    // The corners are turned here because Measure places the probe without rotation.
    corners.push_back(ToNative(corner.Rotated(Limited(degrees, MAX_COORDINATE))));
  }
  return Cast({.corners = std::move(corners)}, origin, direction, distance, layers);
}

std::uint64_t Physics::PoseHash() {
  std::uint64_t hash = 0xcbf29ce484222325;  // FNV-1a
  for (const Ref<Body>& body : FindComponents<Body>()) {
    const SceneObject& object = body->Object();
    for (const float value : {object.Position().x, object.Position().y, object.Angle()}) {
      // Raw bytes are hashed, so a difference in the last bit shows, and so does 0 against -0.
      for (const auto byte : std::bit_cast<std::array<std::uint8_t, sizeof value>>(value)) {
        hash = (hash ^ byte) * 0x100000001b3;
      }
    }
  }
  return hash;
}

}  // namespace engine
