// Hit points. Impacts, blasts and DamageCollisions hurt an HPObject; after each hit it is
// invincible for a moment. It shows a gauge and the damage it takes, and fades out when it dies.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.h"

namespace jp::co::vesko::physics {

class HPObjectUI;

// Impacts from objects with this tag count `ratio` times.
struct HPObjectEffectData {
  static void Describe(Fields<HPObjectEffectData>& fields);

  std::string tag;
  float ratio = 0;
};

struct HPObjectParameter {
  static void Describe(Fields<HPObjectParameter>& fields);

  bool receiveDamageOnCollision = true;
  float mass = 1;  // a factor on its own mass, which softens the blows of other bodies
  float hp = 1000;
  float def = 0;
  float maxDamage = 999999;
  float minDamage = 1;
  HPObjectEffectData effect;
  bool isSkipDeadAction = false;  // it neither fades nor loses its colliders
  std::vector<std::string> ignoreTag;
  float invisibleTime = 0.2f;  // seconds of invincibility after a hit, the start and a reset
  float scale = 1;             // of the gauge
};

// Keeps the colliders of its object from dealing or taking damage.
class DamageIgnoreCollision : public Component {};

class HPObject : public Component {
 public:
  // "param"; the message "OnReset"
  static void Describe(Fields<HPObject>& fields);

  float HP() const { return param->hp - damage; }
  bool IsDead() const { return isDead; }
  bool Invincible() const { return time < param->invisibleTime; }

  // Returns the damage after defence and bounds, whether or not it was taken.
  float Damage(float raw, Vec2 hit);
  // Takes exactly this much, unless invincible.
  void OnDamage(float value, Vec2 hit);
  void Dead();
  void OnReset();

  // From the relays on its colliders.
  void OnCollision(const Collision& collision);
  void OnTrigger(Collider& other);

  bool IsTarget(const Collider& other) const;
  float AddDamageEffect(const SceneObject& hitter, float raw) const;
  static float GetExplosionDamage(SceneObject& blast);

  std::shared_ptr<HPObjectParameter> param = std::make_shared<HPObjectParameter>();
  Listeners<float, Vec2> onDamage;  // of a hit that is about to be taken, and where

 private:
  void Start() override;
  void Update() override { time += Time::DELTA; }
  void LateUpdate() override;

  void InitCollider();
  void InitUI();
  void InitParam();
  float ImpactDamage(const Collision& collision) const;
  Routine FadeOut();
  void SetAlpha(float alpha);
  void SetOwnBodyKinematic(bool kinematic);

  Ref<HPObjectUI> ui;
  Ref<Body> self;
  std::vector<Ref<Collider>> colliderList;
  Vec2 velocity;  // at the end of the last frame, so from before any impact
  float damage = 0;
  RoutineHandle deadCoroutine;
  bool isDead = false;
  float time = 0;  // since the last hit
  bool isKinematick = false;
};

}  // namespace jp::co::vesko::physics
