// Props that only show something: a picture show, and what goes with the clear.
#pragma once

#include <vector>

#include "framework/animation_node.h"

// Shows pairs of pictures, each pair after a flash of the cover `fade`.
class CorbelinAnimation : public Component {
 public:
  static void Describe(Fields<CorbelinAnimation>& fields);

  // The first callback comes under the last cover, the second when that has lifted.
  void Play(Action<> on_hidden, Action<> on_end);

 private:
  Routine Show(Action<> on_hidden, Action<> on_end);
  Routine FadeCover(float from, float to);

  Ref<SceneObject> fade;
  Ref<SceneObject> background;
  std::vector<Ref<SceneObject>> phasePre;
  std::vector<Ref<SceneObject>> phase;
  float showTime = 1;  // seconds for a pair
};

// Tells the question's root, by "OnHouseAnimationEnd", that its object's animation has ended.
class HouseAnimationListener : public Component {
 public:
  // The messages "OnAnimationStart" and "OnAnimationEnd"
  static void Describe(Fields<HouseAnimationListener>& fields);

 private:
  void OnAnimationStart() {}
  void OnAnimationEnd();
};

// Moves the clear mark for as long as its question is on show.
class ResultEffectController : public Component {
 public:
  static void Describe(Fields<ResultEffectController>& fields);

 private:
  void Start() override;
  void OnDisable() override;

  Vec2 displayPosition;
  Ref<SceneObject> result;
};

// Switches on the picture of the object named "Keyword", three frames after the clear.
class KeyWordController : public Component {
 private:
  void Start() override { StartRoutine(Reveal()); }
  Routine Reveal();
};
