// Small components that shape, turn or hold an object or its body.
#pragma once

#include <vector>

#include "puzzle/question_gimmick_behaviour.h"

// Keeps the centre of mass of the body beside it on a child of its object.
class CenterOfMassSetter : public Component {
 public:
  static void Describe(Fields<CenterOfMassSetter>& fields);

 private:
  void OnCreate() override { rigidbody2d = GetComponent<Body>(); }
  void Update() override { rigidbody2d->SetLocalCenterOfMass(centerOfMass->LocalPosition().XY()); }

  Ref<SceneObject> centerOfMass;
  Ref<Body> rigidbody2d;
};

// An authoring aid: on request, moves and then stretches the polygon collider beside it.
class PolygonCollider2DOffset : public Component {
 public:
  static void Describe(Fields<PolygonCollider2DOffset>& fields);

  // Always from the points that the collider first had.
  void ApplyOffsetAndScale();

 private:
  void OnEnable() override;

  Vec2 offset;
  Vec2 scale{1, 1};
  Ref<Collider> polygonCollider;
  std::vector<Vec2> points;
};

class AutoRotate : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<AutoRotate>& fields);

 private:
  void OnUpdate() override { Object().SetLocalAngle(Object().LocalAngle() + speed * Time::DELTA); }

  float speed = 0;  // degrees a second, counter-clockwise
};

// Switches its object off after `duration` seconds, and at once whenever it is switched on again.
class AutoDisable : public Component {
 public:
  static void Describe(Fields<AutoDisable>& fields);

 private:
  void Update() override;

  float duration = 0;
  float time = 0;
};

// Holds its object at one angle in the world, whatever its parent does.
class FourceAngle : public Component {
 public:
  static void Describe(Fields<FourceAngle>& fields);

 private:
  void LateUpdate() override { Object().SetAngle(angle.z); }

  Vec3 angle;
};

// Holds the body at or above it for the first `time` seconds of every attempt.
class RigidbodyReleaseTimer : public Component {
 public:
  static void Describe(Fields<RigidbodyReleaseTimer>& fields);

 private:
  void Start() override;
  void Restart();
  Routine HoldAndRelease();

  float time = 0.1f;
};
