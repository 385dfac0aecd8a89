// Props that bring objects into a question while it is played.
#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "engine/scene/template.h"
#include "puzzle/question_gimmick_behaviour.h"

// Drops a crowd from above, one person at a time. Late in the crowd, runs of people may all come
// down on one side.
class ManEmitter : public QuestionGimmickBehaviour {
 public:
  // Kept with the crowd; nothing reads it.
  struct EmissionTraget {
    static void Describe(Fields<EmissionTraget>& fields);

    Ref<SceneObject> infoObject;
    float interval = 0.5f;  // seconds
  };

  static void Describe(Fields<ManEmitter>& fields);

 private:
  void OnStart() override;
  void OnReset() override;
  Routine Emit();
  float DrawSpawnX();
  void MaybeStartRun();

  int length = 100;
  int deviationPer = 30;     // each person's chance of starting a run
  float intervalMin = 0.3f;  // seconds
  float intervalMax = 0.6f;
  Asset<Template> prefab;

  int mIndex = 0;
  std::vector<Ref<SceneObject>> mManObjects;
  // A run lasts until its counter is below 0. "Left" is the crowd's: the side of positive x.
  int mLeftDeviation = 0;
  int mRightDeviation = 0;
};

// Hatches a soft body that passes through the object named "Egg", its shell. A retry takes back
// the egg made last.
class EggEmitter : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<EggEmitter>& fields) { fields("prefab", &EggEmitter::prefab); }

  void Emit(Vec2 position);

 private:
  void OnReset() override;

  Asset<Template> prefab;
  Ref<SceneObject> mObject;  // the egg made last
};

// Hands out copies of the object named "BeerBubbleRef", and takes back those whose children enter
// its trigger.
class BeerBubbleRecyclePool : public Component {
 public:
  // Active. The caller gives it its parent and its place.
  Ref<SceneObject> GetBubble();
  void Reset();

 private:
  void Start() override { m_InstanceRefObj = FindByName("BeerBubbleRef"); }
  void OnDestroy() override { Reset(); }
  void OnTriggerEnter(Collider& other) override;

  Ref<SceneObject> m_InstanceRefObj;
  std::vector<Ref<SceneObject>> m_Bubbles;
};

// Stamps paint, as its own children, wherever the tip touches none yet.
class Brush : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<Brush>& fields);

  int Count() const { return static_cast<int>(objectBuffer.size()); }

 private:
  void OnUpdate() override;
  void OnReset() override;

  Ref<Collider> edge;  // the tip, a circle
  LayerMask mask;      // of the paint
  Asset<Template> prefab;

  std::vector<Ref<SceneObject>> objectBuffer;
};

// Lets go of the stones under "B1" to "B14", one group after another. A retry does not restart it.
class FortController : public Component {
 public:
  static void Describe(Fields<FortController>& fields);

 private:
  void OnCreate() override { StartRoutine(ReleaseGroups()); }
  Routine ReleaseGroups();

  float interval = 0;  // seconds
};
