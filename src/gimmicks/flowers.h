// Flowers that bloom where a "check_target" passes. Some wake a monster flower, which throws the
// strokes that touch it into the air.
#pragma once

#include <vector>

#include "engine/scene/template.h"
#include "puzzle/question_gimmick_behaviour.h"

// Beside a trigger. The flower below it is a sprite, a polygon collider and an animator with the
// bool "IsStart"; the first two start switched off.
class FlowerController : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<FlowerController>& fields);

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnReset() override;
  Routine Bloom();
  void SetFlowerShown(bool shown);
  void WakeMonster();

  int monsterPer = 0;    // percent
  int monsterIndex = 0;  // among the factory's templates
  Vec2 scale{1, 1};      // of the monster

  bool mIsAnimate = false;
};

// One in a scene with flowers.
class MonsterFlowerFactory : public Component {
 public:
  static void Describe(Fields<MonsterFlowerFactory>& fields);

  static Ref<MonsterFlowerFactory> Instance() { return FindComponent<MonsterFlowerFactory>(); }

  Ref<SceneObject> Create(int index);
  // Destroys every monster.
  void Reset();

 private:
  std::vector<Asset<Template>> prefabs;
  std::vector<Ref<SceneObject>> mObjectList;
};

// Throws a stroke that hits its collider, which then passes through the flower. Only a stroke's
// first touch counts, and not while the flower's animator is in a state tagged "state_idle".
class FlowerCollisionController : public QuestionGimmickBehaviour {
 public:
  Ref<SceneObject> flower;  // its own object unless set

 private:
  void OnCollisionEnter(const Collision& collision) override;
  void OnReset() override { mList.clear(); }

  std::vector<int> mList;  // instance ids
};
