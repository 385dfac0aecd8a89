// Small gimmicks that switch something as a question is played.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/renderer.h"
#include "gimmicks/contact_helpers.h"
#include "puzzle/question_gimmick_behaviour.h"
#include "puzzle/stand_still_object.h"

namespace jp::co::vesko::physics::userzindo5 {

// Shows `a` and `b` in turn, each for `interval` seconds.
class ObjectSwitcher : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<ObjectSwitcher>& fields);

  void Init() { Show(true); }

 private:
  void OnStart() override { Init(); }
  void OnUpdate() override;
  void OnReset() override { Init(); }
  void Show(bool first);

  float interval = 0;
  Ref<SceneObject> a;
  Ref<SceneObject> b;
  float time = 0;
  bool flag = true;  // `a` is showing
};

// `target` is solid only while the body beside this component moves down.
class PresserCollision : public Component {
 public:
  static void Describe(Fields<PresserCollision>& fields);

 private:
  void Update() override { target->SetEnabled(GetComponent<Body>()->Velocity().y < 0); }

  Ref<Collider> target;
};

// Holds while things tagged `target` are in two neighbours of a ring of triggers.
class RectangleChecker : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<RectangleChecker>& fields);

 private:
  void OnStart() override;
  void OnUpdate() override { element->SetClear(IsSpanned()); }
  bool IsSpanned() const;

  std::string target;
  std::vector<Ref<CollisionContainer>> container;
  Ref<QuestionElement> element;
};

// Moves its object between two layers and sorting orders: to A while a trigger tagged `target` is
// in the box `rect`, else to B. While a "quest_item" trigger is in the box, it stays where it is.
class SortOrderController : public QuestionGimmickBehaviour {
 public:
  static void Describe(Fields<SortOrderController>& fields);

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnReset() override;
  void MoveTo(Layer layer, int order);

  int orderA = 0;
  int orderB = 0;
  Layer layerA;
  Layer layerB;
  std::string target;
  Ref<Collider> rect;
  // Kept with the switch; the box `rect` alone decides.
  float colliderScale = 0.6f;
  Ref<SceneObject> colliderAnchor;
};

// Shows the sprite beside it only once `target` has been released.
class StandStillColorCheck : public Component {
 public:
  static void Describe(Fields<StandStillColorCheck>& fields);

 private:
  void OnCreate() override { spriteRenderer = GetComponent<SpriteRenderer>(); }
  void LateUpdate() override;

  Ref<StandStillObject> target;
  Ref<SpriteRenderer> spriteRenderer;
};

// Every touch by something untagged, such as a stroke, turns it from magenta to white or back. It
// holds while white.
class ToggleBall : public QuestionGimmickBehaviour {
 private:
  void OnStart() override { element = CreateQuestionElement(); }
  void OnUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;

  Ref<QuestionElement> element;
  float time = 0;  // seconds since it last turned
};

}  // namespace jp::co::vesko::physics::userzindo5
