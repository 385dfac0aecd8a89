/*
 * Lets strokes switch a body between held and moving, with a colour fade during each switch. A
 * relay on each collider passes hits to the owner, which changes the state at once and restarts
 * the timer. Update then runs the fade and completes the switch; a stopping body becomes kinematic
 * only at that point.
 */
#include "physics/move_switch_object.h"

#include "engine/scene/fields.h"
#include "physics/behaviour_util.h"
#include "puzzle/rigidbody_2d_util.h"
#include "puzzle/vocabulary.h"

namespace jp::co::vesko::physics {

void MoveSwitchData::Describe(Fields<MoveSwitchData>& fields) {
  fields("duration", &MoveSwitchData::duration);
  fields("interval", &MoveSwitchData::interval);
}

void MoveSwitchObjectCollision::Init() {
  spriteRenderer = GetComponent<SpriteRenderer>();
  if (spriteRenderer) baseColor = spriteRenderer->GetColor();
}

void MoveSwitchObjectCollision::SetColor(Color color, float ratio) {
  // A ratio of 0 gives the part's own colour and 1 the given one. The clamp matters because the
  // last step of a fade can overshoot 1 or fall below 0.
  if (spriteRenderer) spriteRenderer->SetColor(Lerp(baseColor, color, Clamp01(ratio)));
}

void MoveSwitchObjectCollision::OnCollisionEnter(const Collision& collision) {
  const Ref<SceneObject> hitter = collision.OtherObject().Parent();
  const auto owner = Object().GetComponentInParent<MoveSwitchObject>();
  if (hitter && owner) owner->OnCollision(*hitter);
}

void MoveSwitchObject::Describe(Fields<MoveSwitchObject>& fields) {
  fields("data", &MoveSwitchObject::data);
}

void MoveSwitchObject::OnCreate() {
  self = GetComponent<Body>();
  gravityScale = self->GravityScale();
  collisionList = AddRelays<MoveSwitchObjectCollision>(Object());
  // The parts must store their own colours before OnReset tints them yellow, or yellow would
  // become the base of later blends.
  for (const auto& part : collisionList) part->Init();
  OnReset();
}

void MoveSwitchObject::OnReset() {
  Rigidbody2DUtil::SetIsKinematic(self, true);
  self->SetGravityScale(gravityScale);
  currentState = State::Stop;
  changeState = false;
  time = 0;
  velocity = {};
  SetYellow(1);
}

void MoveSwitchObject::SetYellow(float ratio) {
  for (const auto& part : collisionList) {
    if (part) part->SetColor(HELD_YELLOW, ratio);
  }
}

void MoveSwitchObject::OnCollision(const SceneObject& hitter) {
  // Hits during a fade are dropped, as are those up to the interval after the last switch or
  // reset: with an interval of 2, a hit after 1 second does nothing.
  if (changeState || !hitter.HasTag(DRAW_ROOT_TAG) || time <= data->interval) return;
  time = 0;
  changeState = true;
  if (currentState == State::Stop) {
    currentState = State::Move;
    Rigidbody2DUtil::SetIsKinematic(self, false);
    // Zero after a reset, so the first release starts from rest.
    self->SetVelocity(velocity);
  } else {
    currentState = State::Stop;
    velocity = self->Velocity();
  }
}

void MoveSwitchObject::Update() {
  if (changeState) {
    // A duration of zero completes the switch at once and avoids the division. With 0.5, a time of
    // 0.1 gives 0.2: yellow is at 0.8 when released and at 0.2 when stopping.
    const float progress = data->duration > 0 ? time / data->duration : 1;
    SetYellow(currentState == State::Move ? 1 - progress : progress);
    if (progress >= 1) {
      changeState = false;
      self->SetGravityScale(gravityScale);
      if (currentState == State::Stop) Rigidbody2DUtil::SetIsKinematic(self, true);
    }
  }
  time += Time::DELTA;
}

}  // namespace jp::co::vesko::physics
