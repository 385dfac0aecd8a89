// What question scenes place around an HPObject.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/scene/fields.h"
#include "physics/behaviour_bridge.h"
#include "physics/hp_object.h"
#include "puzzle/question_gimmick_behaviour.h"

namespace jp::co::vesko::physics {

// Deals a fixed damage to every HPObject whose solid colliders it touches.
class DamageCollision : public Component {
 public:
  static void Describe(Fields<DamageCollision>& fields);

  bool IsTarget(const Collider& other) const;
  Vec2 GetContactPosition(const Collider& other) const;
  void OnDamage(const SceneObject& struck, Vec2 contact);

  float damage = 0;
  Listeners<> onDamage;  // also when the victim was invincible

 private:
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;

  std::vector<std::string> ignoreTags;
};

}  // namespace jp::co::vesko::physics

class HPObjectBridge : public BehaviourBridge<jp::co::vesko::physics::HPObject> {
 public:
  using Parameter = jp::co::vesko::physics::HPObjectParameter;

  static void Describe(Fields<HPObjectBridge>& fields) { fields("param", &HPObjectBridge::param); }

  std::shared_ptr<Parameter> param = std::make_shared<Parameter>();

 private:
  void HandOver(jp::co::vesko::physics::HPObject& vital) override { vital.param = param; }
};

// Holds while the target is dead or, with `deadOnClear` false, while it lives.
class HPObjectQuestionElement : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<HPObjectQuestionElement>& fields);

 private:
  void OnUpdate() override;

  bool deadOnClear = true;
  Ref<jp::co::vesko::physics::HPObject> target;  // the one beside it unless set
  Ref<QuestionElement> element;
};

// Plays the state "Damage" at each hit on the HPObject beside it, and freezes when that dies.
class DamageTargetObject : public Component {
 public:
  static void Describe(Fields<DamageTargetObject>& fields);

  DamageTargetObject() { RunLate(Hook::Start); }  // after the bridge

 private:
  void Start() override;
  void Update() override;
  void OnDamage(float, Vec2) { m_Animator->Play("Damage"); }
  void OnReset();

  bool useReset = false;  // a retry plays "Idle"
  Ref<jp::co::vesko::physics::HPObject> hp;
  Ref<Animator> m_Animator;
};
