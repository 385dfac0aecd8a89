// Small components that question scenes place around their elements.
#pragma once

#include <string>

#include "engine/graphics/sprite.h"
#include "engine/scene/component.h"

// Switches `target` to `value` once the element on this object holds. Only a retry switches back.
class ClearObserveActivator : public Component {
 public:
  static void Describe(Fields<ClearObserveActivator>& fields);

 private:
  void Start() override;
  void Update() override;
  void OnReset() { target->SetActive(!value); }

  Ref<SceneObject> target;
  bool value = false;
};

// Switches `target` off and on at every retry, so that its components are enabled anew.
class ReactivateOnReset : public Component {
 public:
  static void Describe(Fields<ReactivateOnReset>& fields);

 private:
  void Start() override;
  void OnReset();

  Ref<SceneObject> target;
};

// Gives the TextRenderer beside it its text in the player's language.
class ZindoTextDisplay : public Component {
 public:
  static void Describe(Fields<ZindoTextDisplay>& fields);

 private:
  void OnCreate() override;

  std::string ja;
  std::string en;
};

// A button in the field. Its object has a sprite, and a collider on "QuestionLayer".
class QuestionUIButton : public Component {
 public:
  static void Describe(Fields<QuestionUIButton>& fields);

 private:
  void Start() override;
  void OnPress(Vec2);
  void OnRelease(Vec2);

  Asset<Sprite> normal;
  Asset<Sprite> pressed;
  SceneEvent onPressed;
};

// A switch in the field. Its object has a sprite and a collider.
class QuestionUIToggle : public Component {
 public:
  static void Describe(Fields<QuestionUIToggle>& fields);

  // Without raising `onChangeState`.
  void SetState(bool is_on);

  bool state = false;

 private:
  void Start() override;
  void OnPress(Vec2);

  Asset<Sprite> on;
  Asset<Sprite> off;
  SceneEvent onChangeState;  // passes the new state
};
