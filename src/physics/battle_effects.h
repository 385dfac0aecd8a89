#pragma once

#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "physics/hp_object.h"
#include "puzzle/question_gimmick_behaviour.h"

namespace jp::co::vesko::physics {

// Keeps a collider off for the first `delay` seconds after each time it is enabled.
class CollisionDelay : public Component {
 public:
  static void Describe(Fields<CollisionDelay>& fields);

 private:
  void OnEnable() override;
  void Update() override;

  float delay = 0;
  Ref<Collider> collider;
  float time = 0;
};

// Drives the particle system beside it from fields that an animation can blend.
class ParticleSystemParameter : public Component {
 public:
  static void Describe(Fields<ParticleSystemParameter>& fields);

 private:
  void Update() override;

  Color color;
  float size = 0;
  float emission = 0;  // particles a second
  float materialIndex = 0;
  float gradientIndex = 0;
  std::vector<Asset<Sprite>> materials;
  std::vector<std::vector<Color>> gradient;
};

class HeroBattleHitEffect : public Component {
 public:
  static void Describe(Fields<HeroBattleHitEffect>& fields);

  // True starts the effect over.
  void SetActive(bool active);

 private:
  Ref<SceneObject> contents;
};

// Fires the first emitter at or below it while the first HPObject there lives, and shows its hits.
class HeroBattlePlayer : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<HeroBattlePlayer>& fields);

 private:
  void OnUpdate() override;
  void OnReset() override { hitEffect->SetActive(false); }
  void OnDamage(float damage, Vec2 hit);

  Ref<HeroBattleHitEffect> hitEffect;
  Ref<HPObject> vital;
  Ref<Component> emitter;
};

}  // namespace jp::co::vesko::physics

// Plays an effect while a tagged object is in its trigger.
class LumbrexHitEffect : public Component {
 public:
  static void Describe(Fields<LumbrexHitEffect>& fields);

 private:
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnReset();

  std::string targetTag;
  Ref<ParticleSystem> effect;
};
