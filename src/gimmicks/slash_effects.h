// What an attack in the slash battle (slash_battle.h) shows on an enemy: damage numbers, a slash
// and a burst of coins. Each kind is a pool of copies under an object of the question; a copy that
// is switched off is free.
#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "engine/scene/template.h"

// The size of its collider is the area over which the numbers are strewn.
class SGDamageLabelEffector : public Component {
 public:
  static void Describe(Fields<SGDamageLabelEffector>& fields);

  void Play(const SceneObject& target);
  bool IsCritical() const { return critical >= Random::Range(0, 100); }
  void ResetAction();

 private:
  void OnCreate() override;
  void ShowLabel(Vec3 center);

  Asset<Template> label;  // with a TextRenderer and an AnimationNode
  float critical = 30;    // percent; the chance is one more than this
  int labelAmount = 1;

  Ref<SceneObject> mPoolRoot;
  Rect mViewRect;
};

// Its animators go from "idle" through "Slash" and back at the trigger "Start".
class SGSlashEffect : public Component {
 public:
  // The message "ResetAction"
  static void Describe(Fields<SGSlashEffect>& fields);

  // Switches its object off when the slash is over.
  void Play(const SceneObject& target);
  void ResetAction();

 private:
  void OnCreate() override { mAnimators = Object().GetComponentsInChildren<Animator>(); }
  Routine AwaitEnd();
  bool AreAllIn(std::string_view state) const;

  std::vector<Ref<Animator>> mAnimators;
};

class SGSlashEffector : public Component {
 public:
  // "effectSource"; the message "ResetAction"
  static void Describe(Fields<SGSlashEffector>& fields);

  void Play(const SceneObject& target);
  void ResetAction();

 private:
  void OnCreate() override;

  Asset<Template> effectSource;
  Ref<SceneObject> mPoolRoot;
};

// A burst is a root whose children are the coins. They lie where they fall until the retry.
class SGCoinEffector : public Component {
 public:
  static void Describe(Fields<SGCoinEffector>& fields);

  void Init(int amount);
  // Shows nothing once all the bursts are in use.
  void Play(const SceneObject& target);

 private:
  Asset<Template> prefab;
  Ref<SceneObject> mPoolRoot;
};

// Passes through whatever it hits in its first ten frames, so that a burst can open.
class SGCoin : public Component {
 public:
  // The message "Init"
  static void Describe(Fields<SGCoin>& fields) { fields.Message("Init", &SGCoin::Init); }

  void Init() { mCount = 0; }

 private:
  void Start() override;
  void Update() override { ++mCount; }
  void OnHit(const Collision& collision);
  void ResetAction();

  int mCount = 0;
  std::vector<Ref<SceneObject>> mHitted;
};
