// Linear tweens of an object's pose and colour.
//
// The first step is made inside the starting call. The end value is written once more, and the
// callback runs, in the frame after the time is up; with no time at all, inside the call. Tweens
// know nothing of each other, and end without their callbacks when the object is deactivated.
#pragma once

#include <string>

#include "engine/graphics/renderer.h"

class AnimationNode : public Component {
 public:
  // In the world.
  void AnimatePosition(Vec3 start, Vec3 end, float seconds, Action<> done = {});
  void AnimatePosition(Vec3 end, float seconds, Action<> done = {});

  // Local degrees. A start above 180 counts as negative, so 350 to 10 turns by 20.
  void AnimateRotation(float start, float end, float seconds, Action<> done = {});
  void AnimateRotation(float end, float seconds, Action<> done = {});

  void AnimateScale(Vec3 start, Vec3 end, float seconds, Action<> done = {});
  void AnimateScale(Vec3 end, float seconds, Action<> done = {});

  // These colour `sprite`, or else `textMesh`. With neither, those that start from the current
  // colour do nothing and never call back.
  void AnimateColor(Color start, Color end, float seconds, Action<> done = {});
  void AnimateColor(Color end, float seconds, Action<> done = {});
  void Fade(float alpha, float seconds, Action<> done = {});
  void FadeIn(float seconds, Action<> done = {}) { Fade(1, seconds, std::move(done)); }
  void FadeOut(float seconds, Action<> done = {}) { Fade(0, seconds, std::move(done)); }

  // Stops every tween where it is, without its callback.
  void ClearAnimation() { StopAllRoutines(); }

  // The first of each on or below the object, at creation.
  Ref<SpriteRenderer> sprite;
  Ref<TextRenderer> textMesh;

 private:
  void OnCreate() override;
  Ref<Renderer> ColorTarget() const;

  template <class T, class Setter>
  Routine Tween(T start, T end, float seconds, Setter set, Action<> done);
};

// Lets code subscribe to the calls that the object's animation clips make.
class AnimationEventListener : public Component {
 public:
  static void Describe(Fields<AnimationEventListener>& fields);

  void OnAnimationStart() { onAnimationStartAction(); }
  void OnAnimationEnd() { onAnimationEndAction(); }
  void OnAnimationEvent(const std::string& info) { onAnimationEventAction(info); }

  Listeners<> onAnimationStartAction;
  Listeners<> onAnimationEndAction;
  Listeners<const std::string&> onAnimationEventAction;
};
