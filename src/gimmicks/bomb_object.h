#pragma once

#include <set>
#include <string>
#include <vector>

#include "framework/animation_node.h"
#include "physics/explosives.h"
#include "puzzle/question_gimmick_behaviour.h"

// A bomb that a stroke sets off. It then stands still and swells to `maxSize` within `lifeTime`
// seconds, and its blast area pushes each body that it reaches once, away from the centre. After
// that it is gone until the retry. templates/gimmicks/bomb.json is one.
class BombObject : public QuestionGimmickBehaviour, public jp::co::vesko::physics::IBomb {
 public:
  struct ExplodeColorSettings {
    static void Describe(Fields<ExplodeColorSettings>& fields);

    Ref<SpriteRenderer> targetRenderer;  // unless set, the bomb's own sprite, which fades out
    Color explodeColor;
  };

  static void Describe(Fields<BombObject>& fields);

  // The blast is growing.
  bool HasEffect() const { return hasEffect; }
  bool IsExploded() const { return isExploded; }
  float BombPower() const override { return power; }

  float power = 0;  // force per unit of mass, for one step

 private:
  struct LogInfo {
    Vec3 scale;
    Color color;
  };

  void OnCreate() override;
  void OnStart() override;
  void OnReset() override;
  void OnCollisionEnter(const Collision& collision) override;
  void Ignite();
  void OnBlastEnd();
  void OnBlastReach(Collider& other);
  bool IsSpared(const SceneObject& object) const;
  void SetStatus(bool is_active);
  void SetBlasting(bool blasting);

  float lifeTime = 0;
  Vec2 maxSize;
  Ref<SceneObject> centerOffset;  // its world position is added to the bomb's
  Ref<Collider> areaCollider;
  std::vector<Ref<Collider>> bombCollision;
  // A body is spared if it, or a child of it, is listed in one of these.
  std::vector<Ref<SceneObject>> ignoreObjects;
  std::vector<std::string> ignoreTags;
  ExplodeColorSettings colorSettings;
  bool useTag = false;  // things tagged `targetTag` set it off too
  std::string targetTag;

  bool hasEffect = false;
  bool isExploded = false;
  LogInfo log;
  std::set<int> areadyHitted;
  Ref<Body> selfRigidbody;
  bool isKinematicLog = false;
  Ref<AnimationNode> scaleAnim;
  Ref<AnimationNode> colorAnim;
};
