// Components that change what strokes are made of, or what they meet.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"

// Gives strokes another friction and bounciness.
class DrawObjectMaterialSetter : public Component {
 public:
  static void Describe(Fields<DrawObjectMaterialSetter>& fields);

 private:
  void Update() override;

  PhysicsMaterial material;
};

// Has strokes drawn as rows of plain dots.
class DrawObjectMaterialSwitch : public Component {
 public:
  static void Describe(Fields<DrawObjectMaterialSwitch>& fields);

 private:
  void Start() override;

  bool m_IsSpriteDefault = false;
};

// Makes strokes bouncy until the question is left.
class BounsinessEffector : public Component {
 private:
  void Start() override;
};

// Finished strokes pass through this object and those below it.
class IgnoreDrawObject : public Component {
 private:
  void Update() override;

  std::set<int> mList;  // the strokes handled
};

// As IgnoreDrawObject, but dot by dot, and so also while a stroke is being drawn.
class IgnoreDrawObjectOptimized : public Component {
 public:
  static void Describe(Fields<IgnoreDrawObjectOptimized>& fields);

 private:
  void Start() override;
  void PhysicsUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
  void Ignore(const SceneObject& stroke, SceneObject& dot);

  bool useStrict = false;  // also catches a dot that touches before it was handled
  // Stroke and dot: a dot that comes back from the pool has forgotten what it ignored.
  std::set<std::pair<int, int>> ignoredList;
};

// A trigger that removes the finished strokes that enter it.
class DrawObjectReleaseArea : public Component {
 private:
  void OnTriggerEnter(Collider& other) override;
};

// Multiplies the mass of the question's bodies, and of every stroke.
class MassModifier : public Component {
 public:
  static void Describe(Fields<MassModifier>& fields);

 private:
  void Start() override;
  void OnDestroy() override;

  float scale = 1;
};

// Keeps a MassModifier from the body beside it.
class MassModifierIgnore : public Component {};

// This object and those below it pass through some of the field's walls.
class IgnoreFieldCollision : public Component {
 public:
  enum class FieldType { Left, Right, Bottom };
  friend EnumNames NamesOf(FieldType) { return {{"Left", 0}, {"Right", 1}, {"Bottom", 2}}; }

  static void Describe(Fields<IgnoreFieldCollision>& fields);

 private:
  void Start() override;

  std::vector<FieldType> ignoreFields;
};
