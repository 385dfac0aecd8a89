// Reactions that scene data places beside a QuestionElementObject. Each acts when the element
// becomes satisfied, and takes it back when the element stops being so and on every retry.
// A reaction's "own body" is the object of the nearest body at or above it.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/scene/template.h"
#include "puzzle/field_controller.h"
#include "puzzle/question_element.h"

class OnClearBehavior : public Component {
 public:
  void Init(QuestionElement& element);

 protected:
  virtual void ClearAction(SceneObject& /*other*/) {}
  virtual void ResetAction() {}

  // `target`, or else the own body, or else this object.
  SceneObject& TargetOrOwnBody(Ref<SceneObject> target) const;

  Ref<QuestionElement> questionElement;
};

class ChangeTagOnClear : public OnClearBehavior {
 public:
  static void Describe(Fields<ChangeTagOnClear>& fields);

 private:
  void OnCreate() override;
  void ClearAction(SceneObject&) override { target->SetTag(tag); }
  void ResetAction() override { target->SetTag(initialTag); }

  Ref<SceneObject> target;  // this object unless set
  std::string tag = UNTAGGED_TAG;
  std::string initialTag;
};

// Makes one copy of `prefab` here each time.
class InstantiateOnClear : public OnClearBehavior {
 public:
  static void Describe(Fields<InstantiateOnClear>& fields);

 private:
  void OnDisable() override { ResetAction(); }
  void ClearAction(SceneObject&) override;
  void ResetAction() override;

  Asset<Template> prefab;
  std::vector<Ref<SceneObject>> instanceList;
};

// Freezes the body at or above `target`.
class KinematicOnClear : public OnClearBehavior {
 public:
  static void Describe(Fields<KinematicOnClear>& fields);

 private:
  void ClearAction(SceneObject&) override { SetKinematic(true); }
  void ResetAction() override { SetKinematic(false); }
  void SetKinematic(bool kinematic);

  Ref<SceneObject> target;
};

// Lets the own body, which starts kinematic, go.
class ReleaseRigidbodyOnClear : public OnClearBehavior {
 private:
  void ClearAction(SceneObject&) override;
  void ResetAction() override;
};

// Switches off the target's sprites and colliders.
class RemoveOnClear : public OnClearBehavior {
 public:
  static void Describe(Fields<RemoveOnClear>& fields);

 private:
  void ClearAction(SceneObject&) override { SetPresent(false); }
  void ResetAction() override { SetPresent(true); }
  void SetPresent(bool present);

  Ref<SceneObject> target;
};

class SetColorOnClear : public OnClearBehavior {
 public:
  static void Describe(Fields<SetColorOnClear>& fields);

 private:
  void Start() override;
  void ClearAction(SceneObject&) override { Paint(color); }
  void ResetAction() override { Paint(mInitialColor); }
  void Paint(Color paint);

  Color color = CLEAR_MAGENTA;
  Ref<SceneObject> target;
  Color mInitialColor = Color::Clear();  // of the first sprite; all of them get it back
};

// Paints a wall of the field.
class SetFieldColorOnClear : public OnClearBehavior {
 public:
  static void Describe(Fields<SetFieldColorOnClear>& fields);

 private:
  void Start() override { ResetAction(); }
  void ClearAction(SceneObject&) override { Paint(color); }
  void ResetAction() override { Paint(Color::White()); }
  void Paint(Color paint);

  Color color = CLEAR_MAGENTA;
  FieldController::FieldType field = FieldController::FieldType::Bottom;
};

class SetSpriteOrderOnClear : public OnClearBehavior {
 public:
  static void Describe(Fields<SetSpriteOrderOnClear>& fields);

 private:
  void Start() override;
  void ClearAction(SceneObject&) override { SetOrder(order); }
  void ResetAction() override { SetOrder(initialOrder); }
  void SetOrder(int sorting_order);

  int order = 0;
  Ref<SceneObject> target;
  int initialOrder = 0;  // of the first sprite; all of them get it back
};

// Shows `b` in place of `a`.
class SwitchObjectOnClear : public OnClearBehavior {
 public:
  static void Describe(Fields<SwitchObjectOnClear>& fields);

 private:
  void ClearAction(SceneObject&) override { Switch(true); }
  void ResetAction() override { Switch(false); }
  void Switch(bool cleared);

  Ref<SceneObject> a;
  Ref<SceneObject> b;
};
