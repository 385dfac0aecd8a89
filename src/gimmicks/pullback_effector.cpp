/*
 * Turns touches into a wind-up and a launch. While the finger drags, Follow and Wind let the
 * motors roll the car and add the distance it covers to `charged`. On release OnTouchEnd converts
 * the charge into `wheelSpeed` and `fource`, which OnUpdate applies and fades frame by frame.
 * CheckIgnoreDrawObjects runs from the physics update and the touch handlers, and its `drawCount`
 * closes the input.
 */
#include "gimmicks/pullback_effector.h"

#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "framework/touch_event_manager.h"
#include "puzzle/gimmick_util.h"

namespace {

constexpr Color GHOST_COLOR = Color::FromBytes(0, 229, 255, 70);
constexpr int STILL_MOVES_TO_STOP = 30;
constexpr int FRAMES_AFTER_LAUNCH = 60;
constexpr float DOWNFORCE = 20;
constexpr float WINDING_GEAR = 3;
constexpr float PUSH_PER_WHEEL_SPEED = 0.1f;

}  // namespace

void PullbackEffector::Describe(Fields<PullbackEffector>& fields) {
  using Self = PullbackEffector;
  fields("body", &Self::body);
  fields("frontWheelBody", &Self::frontWheelBody);
  fields("rearWheelBody", &Self::rearWheelBody);
  fields("touchArea", &Self::touchArea);
  fields("pullbackPower", &Self::pullbackPower);
  fields("maxPower", &Self::maxPower);
  fields("frontWheelRatio", &Self::frontWheelRatio);
  fields("rearWheelRatio", &Self::rearWheelRatio);
  fields("chargeDistance", &Self::chargeDistance);
  fields("dampingRatio", &Self::dampingRatio);
}

void PullbackEffector::OnStart() {
  using enum TouchEventNode::TouchType;
  // SetMotors tolerates a wheel without a WheelJoint, but the touch area must have its
  // TouchEventNode.
  frontWheel = frontWheelBody->GetComponent<WheelJoint>();
  rearWheel = rearWheelBody->GetComponent<WheelJoint>();
  const auto node = touchArea->GetComponent<TouchEventNode>();
  node->AddTouchListener(START, {this, &PullbackEffector::OnTouchStart});
  node->AddTouchListener(MOVE, {this, &PullbackEffector::OnTouchMove});
  node->AddTouchListener(END, {this, &PullbackEffector::OnTouchEnd});
}

bool PullbackEffector::CheckIgnoreDrawObjects() {
  bool is_drawing = false;
  for (const Ref<SceneObject>& stroke : FindAllWithTag(DRAW_ROOT_TAG)) {
    // A stroke already on its way out is passed over, or it would be counted in `drawCount` again.
    if (stroke->IsDestroyPending()) continue;
    if (stroke->GetComponent<Body>() && stroke->ChildCount() > 0) {
      ++drawCount;
      GimmickUtil::RemoveStroke(*stroke);
    } else {
      is_drawing = true;
      // Repeated on each call, so that parts the stroke has gained since the last one are covered
      // too.
      ExtendUtil::IgnoreChildlenCollisions(stroke, Object());
      GimmickUtil::PaintTree(stroke, GHOST_COLOR);
    }
  }
  return is_drawing;
}

void PullbackEffector::OnTouchStart(Vec2 position) {
  // The stroke check comes first because it has side effects: it must ghost the stroke even while
  // input is off, and it may raise the `drawCount` that IsEnableInput reads.
  if (!CheckIgnoreDrawObjects() || !IsEnableInput()) return;
  ClearVelocity();
  Remember(position, InputVector::Right);
}

void PullbackEffector::OnTouchMove(Vec2 position) {
  if (CheckIgnoreDrawObjects() && IsEnableInput()) Follow(position);
}

void PullbackEffector::OnTouchEnd(Vec2 position) {
  if (!IsEnableInput()) return;
  Follow(position);
  // With the defaults and 0.5 wound back, the ratio is 0.5, the wheel speed -1500 and the push
  // -150 along the car's right. The charge may be cleared only after this. ClearVelocity leaves
  // both launch values alone, so OnUpdate still finds them.
  wheelSpeed = -maxPower * ChargedRatio();
  fource = body->Object().Right() * wheelSpeed * PUSH_PER_WHEEL_SPEED;
  disableInputCouter = FRAMES_AFTER_LAUNCH;
  charged = 0;
  ClearVelocity();
}

void PullbackEffector::Follow(Vec2 finger) {
  // An unchanged x counts as Right, so a finger that rests after a drag to the left first stops
  // the car through the change of direction.
  const auto direction = finger.x < touchedPosition.x ? InputVector::Left : InputVector::Right;
  if (direction != latestVector) ClearVelocity();
  if (finger != touchedPosition) {
    stopCounter = 0;
    Wind(direction);
  } else if (++stopCounter >= STILL_MOVES_TO_STOP) {
    ClearVelocity();
  }
  Remember(finger, direction);
}

void PullbackEffector::Wind(InputVector direction) {
  // Measures how far the car has really moved, not the finger: a blocked car gains no charge.
  // There is no upper limit here. Wound to 1.5 with a `chargeDistance` of 1, it must roll forward
  // by 0.5 before ChargedRatio drops below 1.
  const float rolled = Distance(body->Object().Position().XY(), latestPosition);
  const bool is_back = direction == InputVector::Right;
  charged = std::max(charged + (is_back ? rolled : -rolled), 0.0f);

  Push(-body->Object().Up() * DOWNFORCE);
  // Winding gets stiffer as the charge fills.
  const float ease = is_back ? 1 - ChargedRatio() : -1;
  const float speed = rearWheelBody->Mass() * pullbackPower * WINDING_GEAR * ease;
  SetMotors(speed, speed);
}

void PullbackEffector::Remember(Vec2 finger, InputVector direction) {
  touchedPosition = finger;
  latestPosition = body->Object().Position().XY();
  latestVector = direction;
}

void PullbackEffector::OnUpdate() {
  if (disableInputCouter > 0) --disableInputCouter;
  SetMotors(wheelSpeed * frontWheelRatio, wheelSpeed * rearWheelRatio);
  Push(fource);
  // At the default ratio of 0.05, about 5% of the launch is left after 60 frames (0.95 to the 60th
  // power), which is when `disableInputCouter` runs out.
  wheelSpeed *= 1 - dampingRatio;
  fource *= 1 - dampingRatio;
}

void PullbackEffector::Push(Vec2 force_per_mass) {
  for (const Ref<Body>& part : Bodies()) part->AddForce(force_per_mass * body->Mass());
}

void PullbackEffector::SetMotors(float front, float rear) {
  if (frontWheel) frontWheel->SetMotorSpeed(front);
  if (rearWheel) rearWheel->SetMotorSpeed(rear);
}

void PullbackEffector::ClearVelocity() {
  for (const Ref<Body>& part : Bodies()) {
    part->SetVelocity({});
    part->SetAngularVelocity(0);
  }
  SetMotors(0, 0);
}

void PullbackEffector::ResetAction() {
  ClearVelocity();
  stopCounter = 0;
  disableInputCouter = 0;
  drawCount = 0;
  charged = 0;
  wheelSpeed = 0;
  fource = {};
}
