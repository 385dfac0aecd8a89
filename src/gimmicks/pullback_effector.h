// A pull-back car. Dragging from its touch area towards +x winds it back; when the finger lifts it
// drives off along its own -x, the harder the further it was wound. The stroke that the drag leaves
// is only a ghost, and any finished stroke ends the input until the retry: one launch an attempt.
#pragma once

#include <array>

#include "engine/physics/joints.h"
#include "puzzle/question_gimmick_behaviour.h"

class PullbackEffector : public QuestionGimmickBehaviour {
 public:
  enum class InputVector { Right, Left };

  static void Describe(Fields<PullbackEffector>& fields);

  float ChargedRatio() const { return std::min(charged / chargeDistance, 1.0f); }
  bool IsEnableInput() const { return disableInputCouter == 0 && drawCount == 0; }
  void ResetAction();

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnReset() override { ResetAction(); }
  void PhysicsUpdate() override { CheckIgnoreDrawObjects(); }

  // Says whether a stroke is being drawn.
  bool CheckIgnoreDrawObjects();
  void OnTouchStart(Vec2 position);
  void OnTouchMove(Vec2 position);
  void OnTouchEnd(Vec2 position);
  void Follow(Vec2 finger);
  void Wind(InputVector direction);
  void Remember(Vec2 finger, InputVector direction);

  std::array<Ref<Body>, 3> Bodies() const { return {body, frontWheelBody, rearWheelBody}; }
  // Each of the three bodies, by the car body's mass.
  void Push(Vec2 force_per_mass);
  void SetMotors(float front, float rear);
  void ClearVelocity();

  Ref<Body> body;
  Ref<Body> frontWheelBody;
  Ref<Body> rearWheelBody;
  Ref<Collider> touchArea;  // with a TouchEventNode; its z must put it in front
  float pullbackPower = 1000;
  float maxPower = 3000;  // the wheels' speed at full charge, in degrees a second
  float frontWheelRatio = 1;
  float rearWheelRatio = 1;
  float chargeDistance = 1;
  float dampingRatio = 0.05f;  // the share of the launch that fades each frame

  Ref<WheelJoint> frontWheel;
  Ref<WheelJoint> rearWheel;
  Vec2 touchedPosition;
  Vec2 latestPosition;  // of the car, when the finger was there
  InputVector latestVector = InputVector::Right;
  int stopCounter = 0;
  int disableInputCouter = 0;  // frames
  int drawCount = 0;
  float charged = 0;  // the distance wound back
  float wheelSpeed = 0;
  Vec2 fource;
};
