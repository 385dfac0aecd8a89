/*
 * Runs each animation as a coroutine that sets an interpolated value once a frame. The public
 * calls choose a start value and a setter and hand both to Tween, which does the timing for all of
 * them. Nothing stops an earlier tween of the same property, so two at once both write to it in
 * each frame.
 */
#include "framework/animation_node.h"

#include "engine/scene/fields.h"

void AnimationNode::OnCreate() {
  sprite = Object().GetComponentInChildren<SpriteRenderer>(Include::Inactive);
  textMesh = Object().GetComponentInChildren<TextRenderer>(Include::Inactive);
}

Ref<Renderer> AnimationNode::ColorTarget() const {
  // The sprite wins when both exist, so the text then keeps its colour.
  if (sprite) return sprite;
  return textMesh;
}

template <class T, class Setter>
Routine AnimationNode::Tween(T start, T end, float seconds, Setter set, Action<> done) {
  // The parameters are taken by value because the coroutine outlives the call that starts it. With
  // a DELTA of 0.02 and 0.05 seconds, it sets 0.4, 0.8 and 1 of the way, then the exact end in the
  // fourth frame. Zero seconds skip the loop, and so the division.
  float elapsed = 0;
  while (elapsed < seconds) {
    elapsed += Time::DELTA;
    set(Lerp(start, end, Clamp01(elapsed / seconds)));
    co_await NextFrame();
  }
  set(end);
  done();
}

void AnimationNode::AnimatePosition(Vec3 start, Vec3 end, float seconds, Action<> done) {
  const auto set = [this](Vec3 position) { Object().SetPosition(position); };
  StartRoutine(Tween(start, end, seconds, set, std::move(done)));
}

void AnimationNode::AnimatePosition(Vec3 end, float seconds, Action<> done) {
  AnimatePosition(Object().Position(), end, seconds, std::move(done));
}

void AnimationNode::AnimateRotation(float start, float end, float seconds, Action<> done) {
  const auto set = [this](float degrees) { Object().SetLocalAngle(degrees); };
  // Only the start is adjusted: 350 to 10 runs from -10 to 10, but 10 to 350 turns by 340. To turn
  // back by 20 from 10, pass -10 as the end.
  StartRoutine(Tween(start > 180 ? start - 360 : start, end, seconds, set, std::move(done)));
}

void AnimationNode::AnimateRotation(float end, float seconds, Action<> done) {
  AnimateRotation(Object().LocalAngle(), end, seconds, std::move(done));
}

void AnimationNode::AnimateScale(Vec3 start, Vec3 end, float seconds, Action<> done) {
  const auto set = [this](Vec3 scale) { Object().SetLocalScale(scale); };
  StartRoutine(Tween(start, end, seconds, set, std::move(done)));
}

void AnimationNode::AnimateScale(Vec3 end, float seconds, Action<> done) {
  AnimateScale(Object().LocalScale(), end, seconds, std::move(done));
}

void AnimationNode::AnimateColor(Color start, Color end, float seconds, Action<> done) {
  const auto set = [this](Color color) {
    // The target is looked up at each step, so the tween runs on and calls back even without one.
    if (const auto target = ColorTarget()) target->SetColor(color);
  };
  StartRoutine(Tween(start, end, seconds, set, std::move(done)));
}

void AnimationNode::AnimateColor(Color end, float seconds, Action<> done) {
  if (const auto target = ColorTarget()) {
    AnimateColor(target->GetColor(), end, seconds, std::move(done));
  }
}

void AnimationNode::Fade(float alpha, float seconds, Action<> done) {
  if (const auto target = ColorTarget()) {
    AnimateColor(target->GetColor().WithAlpha(alpha), seconds, std::move(done));
  }
}

void AnimationEventListener::Describe(Fields<AnimationEventListener>& fields) {
  fields.Message("OnAnimationStart", &AnimationEventListener::OnAnimationStart);
  fields.Message("OnAnimationEnd", &AnimationEventListener::OnAnimationEnd);
  fields.Message("OnAnimationEvent", &AnimationEventListener::OnAnimationEvent);
}
