// Props that answer a contact.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "puzzle/question_gimmick_behaviour.h"

// Paints what touches it and has the tag that the QuestionElementObject beside it waits for.
class SetColorOnCollision : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<SetColorOnCollision>& fields);

 private:
  struct Mark {
    Ref<SpriteRenderer> sprite;
    Color own_color;
  };

  void OnTriggerEnter(Collider& other) override { Enter(other.Object()); }
  void OnTriggerExit(Collider& other) override { Exit(other.Object()); }
  void OnCollisionEnter(const Collision& collision) override { Enter(collision.OtherObject()); }
  void OnCollisionExit(const Collision& collision) override { Exit(collision.OtherObject()); }
  void OnReset() override;
  void Enter(SceneObject& other);
  void Exit(SceneObject& other);

  Color color;
  std::vector<Mark> colorPool;
};

// Shows `target` once an object with the tag has hit it.
class ActivateOnCollision : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<ActivateOnCollision>& fields);

 private:
  void OnStart() override { OnReset(); }
  void OnReset() override { target->SetActive(false); }
  void OnCollisionEnter(const Collision& collision) override;

  Ref<SceneObject> target;
  std::string targetTag;
};

// Ends the stroke in progress when its trigger meets anything but a check area or a goal.
class SphereCheckScript : public Component {
 private:
  void OnTriggerEnter(Collider& other) override;
};

// A bomb that throws `target` upwards and bursts, unless it is hit at a speed of 13 or more.
class MafiaBom : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<MafiaBom>& fields);

 private:
  void OnStart() override { mIniScale = Object().LocalScale(); }
  void OnReset() override;
  void OnCollisionEnter(const Collision& collision) override;
  void Burst();

  Ref<SceneObject> target;
  float power = 500;  // for each kilogram

  Vec3 mIniScale;
};

// A horse, the object named "Pallowin", that kicks once when the "quest_item" enters the
// "check_area". Its children are "frame0" (standing), "frame1" (kicking) and "collision".
class Pallowin : public Component {
 private:
  enum class State { Waiting, Kicking, Done };

  void Start() override;
  void OnAreaEnter(Collider& other);
  Routine Kick();
  void ShowKicking(bool kicking);
  void LetRiderThrough(bool through);
  void OnReset();

  Ref<SceneObject> m_Horse;
  Ref<SceneObject> m_Rider;
  State m_State = State::Waiting;
  std::vector<int> m_Kicked;  // instance ids
};

// What a playing card shows, for question scripts to read.
class TrumpCard : public Component {
 public:
  enum class Pattern { RED, YELLOW, GREEN, BLUE };
  friend EnumNames NamesOf(Pattern) {
    return {{"RED", 0}, {"YELLOW", 1}, {"GREEN", 2}, {"BLUE", 3}};
  }

  static void Describe(Fields<TrumpCard>& fields);

  int number = 0;
  Pattern pattern = Pattern::RED;
};
