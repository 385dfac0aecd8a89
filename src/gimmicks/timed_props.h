// Props that move on a timer, or when something reaches them.
#pragma once

#include <array>

#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "puzzle/question_gimmick_behaviour.h"

// The children "fire0" and "fire1" hop in turn, and "fire2" glows.
class FireEffect : public Component {
 public:
  static void Describe(Fields<FireEffect>& fields) { fields("tick", &FireEffect::tick); }

  // The caller activates the object first. When the time is up it calls back, then stops.
  void Play(float seconds, Action<> done);
  // Deactivates the object, without calling back.
  void Stop();

 private:
  void OnCreate() override;
  Routine Flicker();
  Routine Glow();
  Routine BurnOut(float seconds, Action<> done);

  float tick = 0.1f;  // seconds between hops

  std::array<Ref<SceneObject>, 3> mFire;
  std::array<Vec3, 2> mPositions;
  int mTick = 0;
};

// One spectator of a wave: rises, sinks and rests, for ever.
class AudienceWaveAnimation : public Component {
 public:
  static void Describe(Fields<AudienceWaveAnimation>& fields);

  // Starts over, with the delay. It is the retry that puts the body back.
  void ResetAction();

 private:
  void Start() override;
  Routine Wave();

  float speed = 0;
  float delay = 0;   // seconds before the first wave,
  float time = 0;    // each way,
  float margin = 0;  // and between waves

  Ref<Body> body;
  Vec2 initialPos;
};

// Plays the state "Anim" of the animator beside it after a delay, which is drawn once and holds for
// every attempt.
class RandomAnimator : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<RandomAnimator>& fields);

 private:
  void OnStart() override { target = Random::Range(min, max); }
  void OnUpdate() override;
  void OnReset() override { time = 0; }

  float min = 0;  // seconds
  float max = 0;

  float time = 0;  // below 0 once it has played
  float target = 0;
};

// Slides `root` to `movePosition` when a "quest_item" enters its trigger.
class QuizOyako : public Component {
 public:
  static void Describe(Fields<QuizOyako>& fields);

 private:
  static constexpr float IDLE = -1;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  void OnReset();

  Vec2 movePosition;
  float duration = 0;  // seconds
  Ref<SceneObject> root;

  Vec3 initPos;
  float time = IDLE;
};

// A bulldozer that drives right until x exceeds `a`, then back to `b`, for ever.
class Dorzer : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<Dorzer>& fields);

 private:
  void OnStart() override { Drive(false); }
  void OnUpdate() override;
  void OnReset() override;
  void Drive(bool backwards);

  float pos = -7.2f;  // its x after a retry
  float a = -5.5f;
  float b = -7.55f;
  float speed = 0.5f;

  bool state = false;  // it is driving back
};
