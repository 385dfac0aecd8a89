// Goldfish scooping: a fish swims in a tank, and a paper scoop softens in the water until it tears.
#pragma once

#include <string>

#include "engine/graphics/renderer.h"
#include "physics/hp_object.h"
#include "puzzle/question_gimmick_behaviour.h"

// Swims towards its object's up while it is in a trigger with the tag.
class Zindo2Fish : public Component {
 public:
  static void Describe(Fields<Zindo2Fish>& fields);

 private:
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  std::string targetTag;
  float speed = 0;  // 60 is one unit a second

  bool isIn = false;
};

// Shows the whole or the torn scoop, by the HPObject beside it.
class Zindo2Poi : public Component {
 public:
  static void Describe(Fields<Zindo2Poi>& fields);

 private:
  void Update() override;

  Ref<SceneObject> defaultObject;
  Ref<SceneObject> deadObject;
};

// Soaks the paper while it is in water: its colour changes, and blows hurt it more.
class Zindo2PoiBreaker : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<Zindo2PoiBreaker>& fields);

 private:
  void OnStart() override { SetDryness(current); }
  void OnReset() override { SetDryness(1); }
  void OnTriggerStay(Collider& other) override;
  void SetDryness(float dryness);

  std::string targetTag;
  Ref<SpriteRenderer> spriteRenderer;
  Color startColor;
  Color endColor;
  float value = 0;  // soaking, a second
  Ref<SceneObject> hpObject;
  float startDef = 1;  // its HPObject's `mass` when fresh, and when soaked
  float endDef = 1;

  float current = 1;  // 1 is fresh, 0 soaked
};
