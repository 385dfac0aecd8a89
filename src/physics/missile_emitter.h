#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "engine/scene/template.h"

namespace jp::co::vesko::physics {

struct MissileEmitData {
  static void Describe(Fields<MissileEmitData>& fields);

  Ref<SceneObject> root;  // the parent of missiles in flight; the question's root unless set
  float interval = 0;     // seconds
  float velocity = 0;
  bool isHoming = false;
  std::string targetTag;
  Asset<Template> prefab;  // with a Missile and a body on its root
  float duration = 0;      // seconds of flight
  float mass = 0;
  float gravityScale = 0;
};

// Flies along its own up at a steady speed.
class Missile : public Component {
 public:
  void Init(std::shared_ptr<const MissileEmitData> settings);
  // Gives its body the settings' mass and gravity scale.
  void InitRigidbody();
  // A homing missile takes the first object with the settings' tag, when there is one.
  void InitTarget();
  bool IsDisabled() const { return markDisable || time >= data->duration; }

  bool markDisable = false;

 private:
  void Update() override;

  std::shared_ptr<const MissileEmitData> data;
  Ref<Body> self;
  Ref<SceneObject> target;
  float time = 0;
};

// Fires along its own up. Spent missiles wait under it, inactive, to be fired again.
class MissileEmitter : public Component {
 public:
  static void Describe(Fields<MissileEmitter>& fields) { fields("data", &MissileEmitter::data); }

  void Emit();
  void OnReset();

  std::shared_ptr<MissileEmitData> data = std::make_shared<MissileEmitData>();

 private:
  void Update() override;
  Ref<SceneObject> GetInstance();
  void ToPool(SceneObject& missile);

  std::vector<Ref<Missile>> missileList;
  std::vector<Ref<SceneObject>> pool;
  float time = 0;  // since the last shot
};

}  // namespace jp::co::vesko::physics

// Retires the missile beside it once the first DamageCollision at or below it has hit something.
class Bullet : public Component {
 private:
  void Start() override;
  void OnHit() { GetComponent<jp::co::vesko::physics::Missile>()->markDisable = true; }
};

// A gun that a tagged object can knock out. Its sprite, collider and emitter are on its object.
// What it fired before flies on until the retry.
class DisableOnCollision : public Component {
 public:
  static void Describe(Fields<DisableOnCollision>& fields);

 private:
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnReset();
  void SetWorking(bool working);

  Asset<Template> particle;
  std::string targetTag;
  Ref<jp::co::vesko::physics::MissileEmitter> emitter;
  Ref<SceneObject> effect;
};
