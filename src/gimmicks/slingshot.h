// A slingshot in place of drawing: press on the launcher, pull back and let a diamond fly. The
// question's script joins GachaInputSystem's events to PullDiamond.
#pragma once

#include <optional>
#include <string>

#include "engine/physics/collider.h"
#include "engine/scene/template.h"
#include "puzzle/question_base.h"

// Drags that begin on a collider of the layer "CustomInputLayer". Other presses raise nothing.
class GachaInputSystem : public Component {
 public:
  enum class InputState { IDLE, DRAG };

  static void Describe(Fields<GachaInputSystem>& fields);

  void InputStart() { m_InputSystemAvailable = true; }
  void InputStop() { m_InputSystemAvailable = false; }
  // From where the drag began to the pointer; nothing between drags.
  std::optional<Vec3> GetSwipeDis() const;

  // With the pointer's place in the world.
  Listeners<Vec3> EventBeginDrag;
  Listeners<Vec3> EventDrag;
  Listeners<Vec3> EventEndDrag;
  // With the swipe, while it is longer than 0.1.
  Listeners<Vec3> EventUpdateSwipeDistance;

 private:
  void Update() override;
  Vec3 Pointer() const;

  bool FreezeX = false;
  bool FreezeY = false;
  bool FreezeZ = false;

  Vec3 m_StartPosition;
  InputState m_State = InputState::IDLE;
  bool m_InputSystemAvailable = false;
};

class PullDiamond : public Component {
 public:
  static void Describe(Fields<PullDiamond>& fields);

  // When the diamond enters a "clear_target", the question's CustomOnTriggerEnter is handed it.
  Ref<Body> CreateDiamondPrefab(Ref<SceneObject> parent, Vec3 start, Ref<QuestionBase> question);
  // These two do nothing without a diamond.
  void CalcArrowSize(Vec3 pointer);
  // Counts as a stroke. The speed grows with the square of the pull.
  void LanchDiamond(Vec3 pointer);

 private:
  Asset<Template> m_DiamondPrefab;  // without a body
  Ref<SceneObject> m_GachaArrow;    // points along its y axis
  Ref<SceneObject> m_LanchAnchor;

  Ref<Body> m_Diamond;
  Vec3 m_StartPos;
};

// Reports its own object when that enters a trigger with the tag.
class DiamondTriggerEnter : public Component {
 public:
  void RegisterTriggerEnterDelegate(Action<SceneObject&> relay) {
    m_TriggerEnterDelegate = std::move(relay);
  }

  std::string m_TargetTag;

 private:
  void OnTriggerEnter(Collider& other) override {
    if (other.HasTag(m_TargetTag)) m_TriggerEnterDelegate(Object());
  }

  Action<SceneObject&> m_TriggerEnterDelegate;
};
