// Bodies that multiply when they are hit. A clone is a copy of the whole object, and multiplies
// too.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/scene/fields.h"
#include "puzzle/question_base.h"

namespace jp::co::vesko::physics {

class IncreaseObject : public Component {
 public:
  static void Describe(Fields<IncreaseObject>& fields);

  // Clones made since any replicator was last reset or destroyed.
  static int LimitCount();
  static bool IsLimit();

  void Increase(Body& hitter, Collider& hitting);
  void Init();
  // For a new clone: lets it slip out of its parent.
  void OnIncrease();
  void OnReset();

  bool increaseBySelf = false;                      // other replicators count as hitters too
  std::string targetTag = "Zindo_Craft_draw_root";  // of the hitting body
  int increasableCount = -1;  // it makes this many and one more; -1 is no limit
  float popupPower = 200;
  bool isCopyTag = true;

 private:
  void Start() override { Init(); }
  void Update() override { time += Time::DELTA; }
  void OnDestroy() override;
  bool Accepts(Body& hitter);

  std::vector<Ref<IncreaseObject>> childs;
  std::map<int, int> hittedPool;  // clones caused, by hitting body; it outlasts a retry
  float time = 0;                 // since the last clone
};

// The relay on each collider of a replicator.
class IncreaseCollision : public Component {
 public:
  // Is a trigger for one step, and ignores the replicators it overlaps until it is clear of them.
  Routine SetupCollision();

 private:
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void Update() override;

  std::vector<Ref<Collider>> ignored;
  Ref<Collider> self;  // on a clone
};

// Once the scene is crowded with clones, each tagged object that touches it has an even chance of
// passing through it for the rest of the attempt. Once disabled, it is left out of the retries.
class Jellyfish : public Component {
 public:
  static void Describe(Fields<Jellyfish>& fields) { fields("targetTag", &Jellyfish::targetTag); }

  void OnReset();

 private:
  void Start() override;
  void OnDisable() override;
  void OnCollisionEnter(const Collision& collision) override;

  std::string targetTag;
  std::vector<Ref<SceneObject>> targets;
  Ref<QuestionBase> question;
};

}  // namespace jp::co::vesko::physics
