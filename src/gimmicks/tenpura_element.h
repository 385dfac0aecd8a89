#pragma once

#include <string>

#include "engine/graphics/renderer.h"
#include "puzzle/question_gimmick_behaviour.h"

// Marks a thing to be battered.
class TenpuraObject : public Component {};

// A drop of batter: a circle collider and a sprite, under a body of its own. Once it has overlapped
// colliders tagged `target` for `adhereTime` seconds in all, it leaves its body and rides on one.
class TenpuraElement : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<TenpuraElement>& fields);

  bool IsAdhered() const { return isAdhered; }
  void OnAdhere(Collider& other);

 private:
  void OnStart() override;
  void OnReset() override;
  void OnTriggerStay(Collider& other) override;
  bool IsCrowded() const;
  void SetLook(Color material, Color color, int order);
  void SetRadius(float radius);

  // A material is the sprite's material colour.
  Color normalMaterial;
  Color adheredMaterial;
  Vec3 normalSize{1, 1, 1};
  Vec3 adheredSize{1, 1, 1};
  Color normalColor;
  Color adheredColor;
  int normalOrder = 0;
  int adhesiveOrder = 0;
  std::string target;
  float adhereTime = 0;
  bool ignoreOverlap = false;  // it does not stick where another drop is
  bool changeToTrigger = false;
  Ref<SceneObject> ignoreTarget;  // passed through once it has stuck

  Ref<Body> parent;
  Ref<Collider> m_Collider;
  float baseRadius = 0;
  float time = 0;
  bool isAdhered = false;
};
