// Judges a user stage. The goal area is one of four walls, or all the clear-range parts; the
// targets are the parts tagged as such, or the strokes. Whenever a target enters or leaves the
// area, the condition is checked at the end of that frame. A continuing one must hold through a
// count-down.
#pragma once

#include <set>
#include <vector>

#include "engine/graphics/renderer.h"
#include "userstage/runtime/define.h"
#include "userstage/runtime/field_singleton.h"

namespace jp::co::vesko::physics::craft {

// A trigger that keeps track of the targets in it, while it is part of the goal area.
class HitCheckWall : public Component {
 public:
  // "basicColor", "clearColor": of its sprite, when it is not the goal and when it is
  static void Describe(Fields<HitCheckWall>& fields);

  // Both forget what touches it; the second keeps its colour.
  void SelectClear(bool selected);
  void SelectClearInRange(bool selected);

 private:
  friend class GoalManager;

  void OnCreate() override;
  void OnTriggerEnter(Collider& other) override { OnTriggerStay(other); }
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  Ref<SceneObject> TargetOf(const Collider& collider) const;

  Color m_BasiColor;
  Color m_ClearColor{0.521f, 0.09f, 0.294f, 1};

  bool m_IsClearCheck = false;
  std::vector<Ref<SceneObject>> m_HitList;  // parts, or strokes
  std::set<int> m_EnterSphereList;          // the dots of strokes that have touched it, by id
};

struct GoalCondition {
  // Keys that are absent keep their values, and null resets them all. Throws DataError.
  void ParseFromJSON(const Json& json);

  bool CountsStrokes() const { return target != define::TARGET_TYPE::PARTS_OBJ; }
  bool IsLeaving() const;

  define::TARGET_TYPE target{};
  define::GOAL_TYPE goal{};
  define::CONDITION condition{};
  int count = 0;  // of parts; all of them unless positive. Strokes are never counted.
  define::COMPARE_SIGN sign{};
};

class GoalCaption;

class GoalManager : public FieldSingleton<GoalManager> {
 public:
  // "walls": top, bottom, left, right; "caption"
  static void Describe(Fields<GoalManager>& fields);

  static define::CLEAR_STATE State();
  static bool IsChecking() { return State() == define::CLEAR_STATE::CHECK; }
  static void InitState();

  static GoalCondition Condition();
  // Takes a document's "goal_condition", and selects its wall. Throws DataError.
  static void ParseFromJSON(const Json& json);

  static void StartClearCheck();
  static void ResetHitList();
  // At most once for each placing of the parts.
  static void GameClear();

 private:
  using Objects = std::vector<Ref<SceneObject>>;

  Routine CheckAtEndOfFrame();
  void Check();
  // Those of the selected areas, which then start afresh.
  static std::set<int> TakeEnteredDots();
  static void ResetSphereList();
  static void PaintEnteredDots(const std::set<int>& entered, bool others_white);
  bool IsTouchMet(const Objects& hits) const;
  bool IsLeaveMet(const Objects& hits) const;
  bool IsCountMet(int count) const;

  std::vector<Ref<HitCheckWall>> m_HitCheckList;
  Ref<GoalCaption> m_Caption;
  GoalCondition m_Condition;
  define::CLEAR_STATE m_State = define::CLEAR_STATE::CHECK;
  RoutineHandle m_Check;  // the one that is due
};

}  // namespace jp::co::vesko::physics::craft
