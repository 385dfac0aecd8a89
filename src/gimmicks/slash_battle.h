// A question that is a small battle. Waves of enemies stand in a row; each new stroke that falls on
// the button slays the wave, costs the hero hit points and earns experience. The last wave is the
// boss, and its death clears the question. The enemies' animations drive the flow: they call
// SGEnemy when an enemy has appeared and when it has died.
#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "engine/scene/template.h"
#include "framework/animation_node.h"
#include "gimmicks/slash_effects.h"

// A bar that is scaled along x.
class SGGauge : public Component {
 public:
  static void Describe(Fields<SGGauge>& fields) { fields("maxSize", &SGGauge::maxSize); }

  void Set(float ratio, bool is_animate, Action<> done = {});
  void ResetAction() { Animation().ClearAnimation(); }

 private:
  AnimationNode& Animation() { return *Object().GetOrAddComponent<AnimationNode>(); }

  float maxSize = 1;
};

class SGPlayer : public Component {
 public:
  static void Describe(Fields<SGPlayer>& fields);

  float Hp() const { return mHp; }
  void SetHp(float value);
  float Exp() const { return mExp; }
  // More than `expMax` levels the hero up, once the gauge has filled.
  void SetExp(float value);
  void ResetAction();

  float hpMax = 100;
  float expMax = 100;

 private:
  void OnCreate() override;
  void UpdateHpGauge(float value, bool is_animate, Action<> done = {});
  void UpdateExpGauge(float value, bool is_animate, Action<> done = {});
  Routine OverflowAction(float overflow);

  float mHp = 0;
  float mExp = 0;
};

// A plate that each stroke can press once, and only if the plate is active when they first touch.
class SGButton : public Component {
 public:
  static void Describe(Fields<SGButton>& fields);

  bool IsActive() const { return mUnActiveRequest == 0; }
  // Counted: each false needs its true.
  void SetIsActive(bool active);
  void ResetAction() { mUnActiveRequest = 0; }

  Listeners<> onButtonPressed;

 private:
  void Start() override;
  void OnHit(const Collision& collision);
  Routine ShowPressed();

  float pressTime = 0.3f;  // seconds
  Asset<Sprite> onIdleSprite;
  Asset<Sprite> onPressedSprite;

  int mUnActiveRequest = 0;
  std::vector<int> mHitted;  // instance ids
};

// Sits beside the animator, on a child of the enemy's root.
class SGEnemy : public Component {
 public:
  // The messages "OnAppeared" and "OnDead"
  static void Describe(Fields<SGEnemy>& fields);

  void Show() { GetComponent<Animator>()->SetTrigger("Start"); }
  void Dead() { GetComponent<Animator>()->SetTrigger("Destroy"); }
  void OnAppeared();
  void OnDead();
};

// Needs a QuestionJudgeManager beside it.
class SGGameController : public Component {
 public:
  static void Describe(Fields<SGGameController>& fields);

  static Ref<SGGameController> Instance() { return FindComponent<SGGameController>(); }

  void OnEnemyAppeared() { button->SetIsActive(true); }
  void OnEnemyDead();
  void Lvup() { lvupAnimator->SetTrigger("Start"); }
  float CalcProgeress() const { return static_cast<float>(mProgress) / enemyAmount; }

  Ref<SGGauge> hpGauge;
  Ref<SGGauge> lvGauge;

 private:
  struct EnemyInfo {
    Asset<Template> prefab;
    int amount = 0;
  };

  void Start() override;
  void ShowEnemy();
  EnemyInfo GetEnemyInfo(int wave) const;
  void OnButtonPressed();
  Routine ShowEffect();
  Routine ToNext();
  void ClearAction();
  void ResetAction();

  int enemyAmount = 10;  // of waves
  Ref<SGGauge> totalGauge;
  Ref<SGPlayer> player;
  Ref<SGButton> button;
  Ref<SGDamageLabelEffector> damageEffector;
  Ref<SGSlashEffector> slashEffector;
  Ref<SGCoinEffector> coinEffector;
  Ref<Animator> fieldAnimator;
  Ref<Animator> lvupAnimator;
  Asset<Template> normal;
  Asset<Template> mediumBoss;
  Asset<Template> boss;

  int mProgress = 0;  // waves shown so far
  float mDamage = 0;  // per attack
  float mExp = 0;
  int mDeadCount = 0;
  EnemyInfo mCurrentInfo;
};
