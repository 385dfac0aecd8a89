/*
 * Drives small props by routines, by velocities or by counting frame time. FireEffect runs its
 * hops, glow and countdown as separate routines, and AudienceWaveAnimation is one endless routine.
 * The others keep a clock or a direction that their update checks, with a value below 0 marking a
 * clock that is not running.
 */
#include "gimmicks/timed_props.h"

#include "engine/animation/animator.h"
#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/gimmick_util.h"

namespace {

constexpr float FLAME_HOP = 0.25f;
constexpr float GLOW_LOW_ALPHA = 0.6f;
constexpr int GLOW_FRAMES = Time::FRAME_RATE;  // each way

}  // namespace

void FireEffect::OnCreate() {
  mFire = {Object().FindChild("fire0"), Object().FindChild("fire1"), Object().FindChild("fire2")};
  mPositions = {mFire[0]->LocalPosition(), mFire[1]->LocalPosition()};
}

void FireEffect::Play(float seconds, Action<> done) {
  // Without this, a second Play would leave the earlier countdown running, and that one would end
  // the new fire too soon.
  StopAllRoutines();
  StartRoutine(Glow());
  StartRoutine(Flicker());
  StartRoutine(BurnOut(seconds, std::move(done)));
}

Routine FireEffect::Flicker() {
  while (true) {
    // An even tick puts "fire0" 0.25 below its home and "fire1" 0.25 above, and an odd one swaps
    // them. Offsets are taken from the stored homes, so they do not add up.
    const Vec2 hop = {0, mTick++ % 2 == 1 ? FLAME_HOP : -FLAME_HOP};
    mFire[0]->SetLocalPosition(mPositions[0].XY() + hop);
    mFire[1]->SetLocalPosition(mPositions[1].XY() - hop);
    co_await Seconds(tick);
  }
}

Routine FireEffect::Glow() {
  for (int frame = 0;; frame = (frame + 1) % (2 * GLOW_FRAMES)) {
    // Falls from 1 at frame 0 to 0 at GLOW_FRAMES and climbs back. Halfway down it is 0.5, which
    // gives an alpha of 0.8.
    const float brightness = std::abs(frame - GLOW_FRAMES) / static_cast<float>(GLOW_FRAMES);
    ExtendUtil::SetColor(mFire[2], Color::White().WithAlpha(Lerp(GLOW_LOW_ALPHA, 1, brightness)));
    co_await NextFrame();
  }
}

Routine FireEffect::BurnOut(float seconds, Action<> done) {
  co_await Seconds(seconds);
  // The callback runs while the object is still active and the flames are where they last hopped.
  done();
  Stop();
}

void FireEffect::Stop() {
  if (!Object().IsActive()) return;
  Object().SetActive(false);
  ExtendUtil::SetColor(mFire[2], Color::White());
  mFire[0]->SetLocalPosition(mPositions[0]);
  mFire[1]->SetLocalPosition(mPositions[1]);
}

void AudienceWaveAnimation::Describe(Fields<AudienceWaveAnimation>& fields) {
  fields("speed", &AudienceWaveAnimation::speed);
  fields("delay", &AudienceWaveAnimation::delay);
  fields("time", &AudienceWaveAnimation::time);
  fields("margin", &AudienceWaveAnimation::margin);
}

void AudienceWaveAnimation::Start() {
  body = Body::Owning(Object());
  initialPos = body->Object().Position().XY();
  StartRoutine(Wave());
}

Routine AudienceWaveAnimation::Wave() {
  co_await Seconds(delay);
  while (true) {
    body->SetVelocity({0, speed});
    co_await Seconds(time);
    body->SetVelocity({0, -speed});
    co_await Seconds(time);
    // Rising and sinking may not cancel out exactly, so each wave ends on the starting point and
    // no drift builds up.
    body->Object().SetPosition(initialPos);
    body->SetVelocity({});
    co_await Seconds(margin);
  }
}

void AudienceWaveAnimation::ResetAction() {
  // There is no body before Start has run, and then no wave to restart either.
  if (!body) return;
  StopAllRoutines();
  body->SetVelocity({});
  Object().SetPosition(body->Object().Position());
  Object().SetAngle(body->Object().Angle());
  StartRoutine(Wave());
}

void RandomAnimator::Describe(Fields<RandomAnimator>& fields) {
  fields("min", &RandomAnimator::min);
  fields("max", &RandomAnimator::max);
}

void RandomAnimator::OnUpdate() {
  // Negative means played. OnReset sets the clock to 0 and so arms it again, with the same
  // `target`.
  if (time < 0) return;
  time += Time::DELTA;
  if (time < target) return;
  GetComponent<Animator>()->Play("Anim");
  time = -1;
}

void QuizOyako::Describe(Fields<QuizOyako>& fields) {
  fields("movePosition", &QuizOyako::movePosition);
  fields("duration", &QuizOyako::duration);
  fields("root", &QuizOyako::root);
}

void QuizOyako::Start() {
  initPos = root->Position();
  GimmickUtil::RegisterReset({this, &QuizOyako::OnReset});
}

void QuizOyako::OnTriggerEnter(Collider& other) {
  // A second item during the slide does not start it over.
  if (time == IDLE && other.HasTag(QUEST_ITEM_TAG)) time = 0;
}

void QuizOyako::Update() {
  if (time == IDLE) return;
  // The position uses the time before this step, so the slide begins exactly at `initPos`, while
  // the test below uses the time after it. A `duration` of 0 therefore goes straight to the end
  // and is never divided by.
  const float shown_time = std::exchange(time, time + Time::DELTA);
  if (time < duration) {
    root->SetPosition(Lerp(initPos.XY(), movePosition, shown_time / duration));
  } else {
    root->SetPosition(movePosition);
    time = IDLE;
  }
}

void QuizOyako::OnReset() {
  root->SetPosition(initPos);
  time = IDLE;
}

void Dorzer::Describe(Fields<Dorzer>& fields) {
  fields("pos", &Dorzer::pos);
  fields("a", &Dorzer::a);
  fields("b", &Dorzer::b);
  fields("speed", &Dorzer::speed);
}

void Dorzer::Drive(bool backwards) {
  state = backwards;
  GetComponent<Body>()->SetVelocity({backwards ? -speed : speed, 0});
}

void Dorzer::OnUpdate() {
  const float x = Object().Position().x;
  // `b` must lie below `a`, or it would keep turning. With the defaults, the first leg after a
  // retry runs from -7.2 to -5.5, 1.7 units at 0.5 a second, so about 3.4 seconds.
  if (state ? x <= b : x > a) Drive(!state);
}

void Dorzer::OnReset() {
  Object().SetPosition({pos, Object().Position().y});
  Drive(false);
}
