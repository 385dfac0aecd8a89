// Between the engine's values and Box2D's. For this folder's sources only.
#pragma once

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/base/math.h"

inline namespace engine {

class Collider;

// Box2D asserts on what is not finite. Within these limits its sums and products stay so.
constexpr float MAX_COORDINATE = 1e6f;
constexpr float MAX_EXTENT = 1e4f;
constexpr float MAX_SPEED = 1e5f;
constexpr float MAX_FORCE = 1e9f;
constexpr float MAX_FACTOR = 1e4f;

// What is no number counts as zero.
inline float Limited(float value, float min, float max) {
  return std::clamp(std::isnan(value) ? 0 : value, min, max);
}
inline float Limited(float value, float limit) { return Limited(value, -limit, limit); }
inline Vec2 Limited(Vec2 v, float limit) { return {Limited(v.x, limit), Limited(v.y, limit)}; }
inline bool IsWithin(Vec2 v, float limit) {
  return std::abs(v.x) <= limit && std::abs(v.y) <= limit;
}

inline b2Vec2 ToNative(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromNative(b2Vec2 v) { return {v.x, v.y}; }

inline const b2Transform NO_TRANSFORM(b2Vec2(0, 0), b2Rot(0));

// Null once the collider has been disabled.
inline Collider* ColliderOf(b2Fixture& fixture) {
  return reinterpret_cast<Collider*>(fixture.GetUserData().pointer);
}

// The nearest points of two convex shapes, leaving out their radii. A is the fixture's.
inline b2DistanceOutput NearestPoints(const b2Fixture& fixture, const b2DistanceProxy& other,
                                      const b2Transform& other_pose) {
  b2DistanceInput input{{}, other, fixture.GetBody()->GetTransform(), other_pose, false};
  input.proxyA.Set(fixture.GetShape(), 0);
  b2SimplexCache cache{};
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return output;
}

// Calls `visit(fixture)` for every fixture whose bounds may reach into the area.
template <class Visit>
void ForFixturesNear(const b2World& world, const b2AABB& area, Visit visit) {
  struct Callback : b2QueryCallback {
    explicit Callback(Visit& visit) : visit(visit) {}
    bool ReportFixture(b2Fixture* fixture) override {
      visit(*fixture);
      return true;
    }
    Visit& visit;
  } callback(visit);
  world.QueryAABB(&callback, area);
}

}  // namespace engine
