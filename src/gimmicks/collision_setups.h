// Components that settle, for one question each, which of its objects pass through which.
#pragma once

#include "engine/physics/soft_body_sprite.h"

// A figure of "quest_item" parts, whose three arm parts pass through the others. In a question it
// then lets go of the bodies that carry the parts.
class Bremmik : public Component {
 private:
  void Start() override;
};

// On a head: pins a soft body's centre to the object named "hair", and lets it through the head.
class AfroCollisionController : public Component {
 public:
  static void Describe(Fields<AfroCollisionController>& fields);

 private:
  void Update() override;
  void SetUp();

  Ref<SoftBodySprite> jellySprite;

  Ref<SceneObject> mCenter;
  Ref<SceneObject> mHair;
};

// A bowl of noodles. Of the children of "Content" only the chopsticks ("Hasi") and the pork
// ("chashu") touch each other; "MenmaCover" and "NoriCover" each hold back some of the toppings.
class NoodleLayerController : public Component {
 private:
  void OnCreate() override { Separate(); }
  void Start() override { Separate(); }
  void Separate();
};
