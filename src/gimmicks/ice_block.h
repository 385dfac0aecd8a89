#pragma once

#include <string>
#include <vector>

#include "framework/animation_node.h"
#include "puzzle/question_gimmick_behaviour.h"

// Ice: a sprite and a collider. It melts while colliders tagged `TargetTag` overlap it, and then
// the children of `waterRoot` appear and fall, each as a body.
class IceBlock : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<IceBlock>& fields);

  bool IsMelted() const { return isMelted; }

 private:
  struct Drop {
    Ref<SceneObject> object;
    Vec2 position;
    float angle = 0;
  };

  void OnStart() override;
  void OnReset() override;
  void OnTriggerStay(Collider& other) override;
  void Melt();

  std::string TargetTag;
  int MeltFrame = 60;          // steps of contact, each collider counting for itself
  float AnimationTime = 0.3f;  // seconds to fade
  Ref<SceneObject> waterRoot;

  Ref<SpriteRenderer> spriteRenderer;
  Ref<Collider> shapeCollider;
  Ref<AnimationNode> animationNode;
  std::vector<Drop> water;
  Color initColor;
  bool isMelted = false;
  int meltCount = 0;          // steps left
  bool isResetFrame = false;  // the next contact is left over from before the retry
};
