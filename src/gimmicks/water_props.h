// The look and feel of open water: splashes, sluggishness, and a level that rain raises.
#pragma once

#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "puzzle/question_gimmick_behaviour.h"

// Splashes where a body enters its trigger at a speed of 3.5 or more.
class WaterEffect : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<WaterEffect>& fields);

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnReset() override;
  ParticleSystem& IdleSplash();

  Ref<SceneObject> effectRoot;
  Ref<SceneObject> particleBase;  // copied for each splash; it lies on the surface

  std::vector<Ref<ParticleSystem>> particleList;
  std::vector<Ref<Body>> hittedList;
};

// Replaces the drags and the gravity of the bodies inside. A body gets its own back as soon as any
// of its colliders leaves.
class WaterArea : public Component {
 public:
  struct ControlledProperties {
    static void Describe(Fields<ControlledProperties>& fields);
    static ControlledProperties Of(const Body& body);
    void ApplyTo(Body& body) const;

    float drag = 0;
    float anglerDrag = 0;
    float gravityScale = 1;
  };

  static void Describe(Fields<WaterArea>& fields) { fields("properties", &WaterArea::properties); }

 private:
  struct Guest {
    Ref<Body> body;
    ControlledProperties own;
  };

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  ControlledProperties properties;
  std::vector<Guest> queue;
};

// Moves `target` from where it starts towards `surface` while particles hit this object, and back
// while none do.
class WaterAreaOnParticleCollision : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<WaterAreaOnParticleCollision>& fields);

 private:
  void OnStart() override { position = target->Position(); }
  void OnUpdate() override;
  void OnReset() override;
  void OnParticleCollision();

  Ref<SceneObject> target;
  Vec3 surface;
  float contents = 0;  // 1 is full
  float value = 0;     // filling and draining, a second
  float atten = 0;

  Vec3 position;
  bool isCollisioned = false;
};
