// A monster's attacks: a sweeping beam and a travelling ring, each paced by its own animation.
#pragma once

#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "physics/hp_object.h"
#include "puzzle/question_gimmick_behaviour.h"

namespace jp::co::vesko::physics {

// Points along its own up. It plays the state "Anim" when activated, sweeps from OnEmit on, and
// plays "End" once its angle is below 90.
class MonsterBeam : public Component {
 public:
  // The messages "OnEmit", "OnFinish", "OnFireFinished" and "Stop" are for its animation.
  static void Describe(Fields<MonsterBeam>& fields);

  void OnEmit() { isEmitted = true; }
  void OnFinish() { isDone = true; }
  void OnFireFinished();
  void Reset() { SetHitEffectsActive(false); }
  void Stop();

  bool isDone = false;

 private:
  void OnEnable() override;
  void Update() override;
  void UpdateHitEffects();
  void SetHitEffectsActive(bool active);

  float start = 0;  // degrees
  Vec3 speed;       // z is degrees a second
  Ref<ParticleSystem> mainParticle;
  Ref<ParticleSystem> hitEffectNormal;  // where the sweeping beam meets `targetTag`
  Ref<ParticleSystem> hitEffectFire;    // and where it does before the sweep
  std::string targetTag;
  Ref<Collider> fireCollider;
  Ref<Collider> hitBox;  // the first below it unless set
  bool isEmitted = false;
  bool isFinish = false;
  bool isFireFinished = false;
};

// Travels from OnEmit on, until it has left the field on the left.
class MonsterRing : public Component {
 public:
  static void Describe(Fields<MonsterRing>& fields);

  void OnEmit() { isEmitted = true; }

  bool isDone = false;

 private:
  void OnEnable() override;
  void Update() override;

  Vec3 speed;  // along its own axes
  bool isEmitted = false;
};

// Goes round `stateList` for as long as the monster lives.
class MosterManager : public QuestionGimmickBehaviour {
 public:
  enum class State { Start, Beam, Interval, Ring };  // Start halts the programme
  friend EnumNames NamesOf(State) {
    return {{"Start", 0}, {"Beam", 1}, {"Interval", 2}, {"Ring", 3}};
  }

  static void Describe(Fields<MosterManager>& fields);

 private:
  void OnUpdate() override;
  void OnReset() override;
  void BeginNextState();
  template <class Attack>
  void RunAttack(Attack& attack);

  Ref<MonsterBeam> beam;
  Ref<MonsterRing> ring;
  float interval = 0;  // seconds
  std::vector<State> stateList;
  Ref<SceneObject> monster;  // carries its HPObject
  std::size_t index = 0;     // of the next state
  float time = 0;
  State currentState = State::Start;
  bool toNext = true;
  bool isDead = false;
};

}  // namespace jp::co::vesko::physics
