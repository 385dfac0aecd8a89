#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "gimmicks/behaviour_bridges.h"
#include "puzzle/question_gimmick_behaviour.h"

namespace jp::co::vesko::physics {

struct TouchOnScaleData {
  static void Describe(Fields<TouchOnScaleData>& fields);

  bool triggerOnDraw = true;
  std::vector<std::string> targetTagList;
  float scale = 0;      // added at each hit
  float scaleTime = 0;  // seconds
  // A step that would reach a limit is not taken. (0, 0) is none; the upper one hides the lower.
  bool useScaleLimit = false;
  Vec2 limitSizeMax;
  Vec2 limitSizeMin;
};

// Grows or shrinks its object by one step when a stroke or a tagged object hits it. It starts from
// a scale of 1, and takes no notice of hits during a step.
class TouchOnScale : public Component {
 public:
  void StartScale(Vec2 target);
  void OnReset();
  void OnHit(const Collision& collision);

  std::shared_ptr<TouchOnScaleData> data = std::make_shared<TouchOnScaleData>();

 private:
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override { OnHit(collision); }
  bool StopAtLimit();

  float time = 0;  // into the step
  bool isScaling = false;
  Vec2 scale{1, 1};  // where the step began
  Vec2 targetScale{1, 1};
};

// Passes the hits of a collider to the TouchOnScale at or above it.
class TouchOnScaleCollision : public Component {
 private:
  void OnCollisionEnter(const Collision& collision) override;
};

using TouchOnScaleBridge = SharedDataBridge<TouchOnScale>;

// Changes its object's tag from `tagA` to `tagB` at the first hit by an object with `collisionTag`.
class TagSwitcher : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<TagSwitcher>& fields);

 private:
  void OnCollisionEnter(const Collision& collision) override;
  void OnReset() override;

  std::string tagA;
  std::string tagB;
  std::string collisionTag;

  bool isCollisioned = false;
};

}  // namespace jp::co::vesko::physics
