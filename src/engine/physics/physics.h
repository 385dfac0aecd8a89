// The current world's physics: gravity, who collides with whom, and queries.
#pragma once

#include <optional>
#include <vector>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"

inline namespace engine {

struct CastHit {
  Ref<Collider> collider;
  Vec2 point;
  Vec2 normal;
  float distance = 0;  // 0 for a collider that holds the start
};

class Physics {
 public:
  static Vec2 Gravity();  // (0, -9.81) unless set
  // Wakes every sleeping body.
  static void SetGravity(Vec2 gravity);

  // All layers meet unless set. This and ignoring hold for triggers too.
  static void SetLayersCollide(Layer a, Layer b, bool collide);
  static bool LayersCollide(Layer a, Layer b);
  // The layer meets none, itself included: its colliders serve queries alone, and cost no time.
  static void IsolateLayer(Layer layer);

  // Survives disabling either collider.
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  static bool IsIgnored(const Collider& a, const Collider& b);
  static void ForgetIgnores(Collider& collider);

  // Queries include triggers, see this frame's changes and give the nearest first.

  static Ref<Collider> OverlapPoint(Vec2 point, LayerMask layers = LayerMask::All());
  static std::vector<Ref<Collider>> OverlapPointAll(Vec2 point, LayerMask = LayerMask::All());
  static Ref<Collider> OverlapCircle(Vec2 center, float radius, LayerMask = LayerMask::All());
  static std::vector<Ref<Collider>> OverlapCircleAll(Vec2 center, float radius,
                                                     LayerMask = LayerMask::All());

  // A zero direction or distance tests the start alone; the distance may be infinite.
  static std::vector<CastHit> RayCast(Vec2 origin, Vec2 direction, float distance,
                                      LayerMask = LayerMask::All());
  static std::vector<CastHit> CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                         LayerMask = LayerMask::All());
  static std::vector<CastHit> BoxCast(Vec2 origin, Vec2 size, float degrees, Vec2 direction,
                                      float distance, LayerMask = LayerMask::All());

  // Covers the pose of every active body, in scene order.
  static std::uint64_t PoseHash();
};

}  // namespace engine
