// A sprite that squashes and wobbles like jelly.
//
//   {"name": "Blob", "SoftBodySprite": {"sprite": {"ellipse": [2, 1.6]}, "mass": 4}}
//
// Its extent is the ellipse that fills the sprite. On its first frame it builds, beside its own
// object, "Blob Reference Points" with one small round body for each child: first
// "Blob Central Ref Point", then "Blob Ref Point 1" and so on, counter-clockwise along the outline.
// They take the object's tag and layer, and from then on the object follows the centre.
//
// Each outline point owns exactly one joint, a sprung spoke to the centre; the centre owns none.
// Pressure inside makes the body bulge where it is not pressed. With a spoke switched off the body
// has burst, and its points are drawn as drops. For contacts see soft_body_listener.h.
#pragma once

#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"

inline namespace engine {

class SoftBodySprite : public Renderer {
 public:
  // "sprite", "points" (on the outline), "mass" (of the whole), "frequency", "dampingRatio" (both
  // of a spoke), "pressure", "gravityScale", "drag", "friction", "bounciness"
  static void Describe(Fields<SoftBodySprite>& fields);

  // All are empty before the first frame.
  Ref<SceneObject> Holder() const { return m_Holder; }
  // The centre is number 0.
  Ref<SceneObject> Point(int number) const;
  Ref<SceneObject> CentralPoint() const { return Point(0); }

  bool IsWhole() const;

  void Paint(Painter& painter) const override;
  Affine PaintTransform() const override { return {}; }

 private:
  struct Spoke {
    Ref<Body> point;
    Ref<WheelJoint> joint;
    Vec2 rest;  // in the centre's frame
  };

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Start() override;
  void PhysicsUpdate() override;
  void LateUpdate() override;
  Rect LocalBounds() const override;

  Ref<Body> AddPoint(std::string name, Vec2 offset, float radius, float mass);
  void AddSpoke(Vec2 rest, float radius, float mass);
  // Where each outline point is now, in the centre's frame.
  std::vector<Vec2> Outline() const;
  void PaintWhole(Painter& painter) const;
  void PaintDrops(Painter& painter) const;

  Asset<Sprite> m_Sprite;
  int m_PointCount = 12;
  float m_Mass = 4;
  float m_Frequency = 5;
  float m_DampingRatio = 0.3f;
  float m_Pressure = 1;
  float m_GravityScale = 1;
  float m_Drag = 0;
  float m_Friction = PhysicsMaterial().friction;
  float m_Bounciness = 0;

  Ref<SceneObject> m_Holder;
  Ref<Body> m_Center;
  std::vector<Spoke> m_Spokes;
  Vec2 m_HalfSize;  // in the world, at rest
  float m_RestArea = 0;
};

}  // namespace engine
