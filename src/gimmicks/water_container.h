// Water in a container that can tilt. The water is a child that is kept level and slid up and down
// behind a mask; it pours out over the lower rim, and a second liquid can be mixed in.
#pragma once

#include "engine/graphics/renderer.h"
#include "engine/physics/effectors.h"
#include "puzzle/question_gimmick_behaviour.h"

class MaskedWaterAreaContents : public Component {
 public:
  static void Describe(Fields<MaskedWaterAreaContents>& fields);

  // The filling, 1 when full. An empty container gives 0.01, so that one can divide by it.
  float Contents() const { return contents > 0 ? contents : 0.01f; }
  // How much of that is the second liquid.
  float Additional() const { return additional; }
  // Strictly between the rim's two points.
  bool IsXIn(float x) const { return left->Position().x < x && x < right->Position().x; }
  // Adds as much of the second liquid as fits.
  void UpSurface(float amount);

 private:
  void Start() override;
  void Update() override;
  void Pour(float amount);

  Ref<BuoyancyEffector> effector;
  Ref<SceneObject> area;  // the water
  Ref<SceneObject> left;  // the rim
  Ref<SceneObject> right;
  Ref<SceneObject> surface;  // marks the top of the water
  Vec2 size{1, 1};           // the water's height when the container lies, and when it stands
  float contents = 1;
  float value = 0;     // pouring rate
  float overflow = 0;  // kept with the container; pouring goes by the rim alone

  float additional = 0;
  float density = 0;  // when full
};

// Pours the second liquid into a container below it, and tints the water by its share.
class WaterMixer : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<WaterMixer>& fields);

 private:
  void OnUpdate() override;
  void OnReset() override { spriteRenderer->SetColor(baseColor); }
  bool ReachesWater() const;

  Ref<MaskedWaterAreaContents> waterArea;
  float value = 0;          // a second
  Ref<SceneObject> target;  // what a ray straight down must hit first
  LayerMask mask = LayerMask::All();
  Ref<SceneObject> effectTarget;  // without it the effect never shows
  Ref<SceneObject> effect;        // particles, at the height of `surface`
  Ref<SceneObject> surface;
  Ref<SpriteRenderer> spriteRenderer;
  Color baseColor;
  Color waterColor;
};

// Shows the collider's object while the container holds more than `value` of the second liquid.
class MaskedWaterAreaStateCollider : public Component {
 public:
  static void Describe(Fields<MaskedWaterAreaStateCollider>& fields);

 private:
  void Update() override { collider->Object().SetActive(value < area->Additional()); }

  Ref<MaskedWaterAreaContents> area;
  float value = 0;
  Ref<Collider> collider;
};
