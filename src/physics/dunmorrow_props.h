// The weapons and hazards of the Dunmorrow questions.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/scene/template.h"
#include "framework/animation_node.h"
#include "puzzle/question_gimmick_behaviour.h"

// Fires along its barrel's x axis when a stroke hits `trigger`. Each stroke counts once.
class DunmorrowCanon : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<DunmorrowCanon>& fields);

  void Shoot();
  Vec2 CalcDirection() const { return Vec2::FromAngle(canonBody->LocalAngle()); }

 private:
  void OnStart() override;
  void OnReset() override;
  void OnTriggerHit(const Collision& collision);
  Ref<SceneObject> GetBullet();
  Routine CoolDown();

  Ref<SceneObject> canonBody;
  Ref<SceneObject> trigger;
  Asset<Template> bulletPrefab;
  float coolTime = 0.5f;  // seconds
  bool mIsCoolTime = false;
  std::vector<Ref<SceneObject>> mBullets;
  std::vector<int> mHitted;  // strokes
};

// Explodes on contact. Its own collider then swells into the blast, which pushes each body once.
class DunmorrowBom : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<DunmorrowBom>& fields);

  // Whether the object is a part of a breakable thing that is still whole.
  static bool IsPartsObject(const SceneObject& object);

  bool CanBomb(const Collision& collision) const;
  void Bomb();

 private:
  void OnStart() override;
  void OnReset() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void PropagationBreak(const Collider& other);

  bool isAll = false;  // any tag sets it off
  std::vector<std::string> triggerTags;
  bool mHitted = false;
  Ref<AnimationNode> mAnim;
  Color mColor;
  Vec3 mScale;
  std::vector<int> mPropgaretedList;  // bodies
};

// Sends "Start" to its animator at random times, and "Dead" when a tagged object hits it.
class DunmorrowGunner : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<DunmorrowGunner>& fields);

  bool IsDead() const { return mIsDead; }
  void Dead();

 private:
  void OnStart() override;
  void OnReset() override;
  void OnHit(const Collision& collision);
  Routine Shoot();

  bool mIsDead = false;
  std::string targetTag;
  Ref<SceneObject> colliderObject;
  Ref<Animator> mAnimator;
};

// A flame on a carrier, its parent. It holds the carrier still while it chars one tagged object,
// which is then no longer solid.
class DunmorrowFireEffect : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<DunmorrowFireEffect>& fields);

 private:
  struct Burnt {
    Ref<Collider> collider;
    Ref<AnimationNode> tween;
    Color color;  // before
  };

  void OnStart() override;
  void OnReset() override;
  void OnTriggerEnter(Collider& other) override;
  void OnBurnt();
  void SetBurning(bool burning);

  std::vector<std::string> targetTags;
  Ref<SceneObject> clearTarget;  // stays solid while it burns
  bool mIsFire = false;
  Ref<Animator> mAnimator;
  std::vector<Burnt> m_Burnt;
};
