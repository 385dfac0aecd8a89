// Ghosts that merge when they meet hard enough. Each is a collider and a sprite under a body of its
// own; all carry one tag.
#pragma once

#include <vector>

#include "engine/graphics/renderer.h"
#include "puzzle/question_gimmick_behaviour.h"

namespace jp::co::vesko::physics::userzindo5 {

// The larger ghost absorbs the smaller, and of two equal ones the slower absorbs the faster.
class ZindoObake : public QuestionGimmickBehaviour {
 public:
  enum class AnimationFlag { None, Evolve, Absorption };

  static void Describe(Fields<ZindoObake>& fields);

  int evolvedCount = 0;  // the ghosts inside this one

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnReset() override;
  void PhysicsUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
  void Absorb(ZindoObake& other);
  void VanishInto(Body& absorber);

  float animationTime = 0;  // seconds

  Ref<Body> body;
  Ref<Body> currentBody;  // the one it rides on
  float m_Speed = 0;      // before the step, in which a hit evens the two speeds out
  Ref<SpriteRenderer> spriteRenderer;
  Ref<Collider> shape;
  AnimationFlag animationFlag = AnimationFlag::None;
  float time = 0;
  Vec3 startScale{1, 1, 1};
  Vec3 targetScale{1, 1, 1};
  Vec3 startPosition;
  float startAngle = 0;
};

// Holds while just one of the objects tagged "quest_item" is left.
class ZindoObakeJudge : public QuestionGimmickBehaviour {
 private:
  void OnStart() override;
  void OnUpdate() override;

  Ref<QuestionElement> element;
  std::vector<Ref<Collider>> colliderList;
};

}  // namespace jp::co::vesko::physics::userzindo5
