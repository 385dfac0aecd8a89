// Small components that record, switch off or mark contacts.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/template.h"
#include "puzzle/question_gimmick_behaviour.h"

// Lists the colliders in the trigger beside it. One that is switched off there stays listed.
class CollisionContainer : public Component {
 public:
  const std::vector<Ref<Collider>>& Collided() const { return collidedList; }
  bool ContainsCollider(std::string_view tag) const;

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override { std::erase(collidedList, Ref(other)); }

  std::vector<Ref<Collider>> collidedList;
};

// Its object's tree passes through the trees of `ignoreTargets`.
class CollisionController : public Component {
 public:
  static void Describe(Fields<CollisionController>& fields);

 private:
  // Twice, for colliders that other components add as they come to life.
  void OnCreate() override { IgnoreTargets(); }
  void Start() override { IgnoreTargets(); }
  void IgnoreTargets();

  std::vector<Ref<SceneObject>> ignoreTargets;
};

// Leaves a copy of `src`, turned at random, wherever something with a tag of `target` hits.
class CreateObjectAtCollision : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<CreateObjectAtCollision>& fields);

 private:
  void OnReset() override;
  void OnCollisionEnter(const Collision& collision) override;

  Asset<Template> src;
  std::vector<std::string> target;
  std::vector<Ref<SceneObject>> instanceList;
};
