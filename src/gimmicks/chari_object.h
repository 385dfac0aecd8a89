#pragma once

#include "engine/physics/collider.h"

// A bicycle: two tyres and a rider, each a body, and an animator with the triggers "IsIdle" and
// "IsStart". With `isStandStill` it waits, yellow, until a stroke hits it.
// templates/gimmicks/bicycle.json is one.
class ChariObject : public Component {
 public:
  static void Describe(Fields<ChariObject>& fields);

  bool IsKinematic() const { return isKinematic; }
  // The next two together.
  void SetIsKinematic(bool is_kinematic);
  void SetKinematic(bool is_kinematic);
  void SetAnimationState(bool is_kinematic);

  // Of every sprite and collider.
  void SetVisibility(bool is_visible);
  void SetColor(Color color);

 private:
  void Start() override;
  void OnCollisionEnter(const Collision& collision) override;
  void Wait();

  Ref<SceneObject> tireLeft;
  Ref<SceneObject> tireRight;
  Ref<SceneObject> man;
  bool isStandStill = false;
  bool isKinematic = false;
};
