/*
 * Keeps track of the targets in the goal area, and decides when the stage is cleared. The walls'
 * trigger callbacks update their own hit lists and ask GoalManager for a check. Requests made
 * while one is due share it; at the end of the frame it joins the lists and applies the condition.
 * A one-off condition clears the stage at once, while a continuing one shows or hides the
 * count-down, which calls GameClear when it ends. After a clear, InitState has to run before the
 * stage can be cleared again.
 */
#include "userstage/runtime/goal_manager.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "puzzle/vocabulary.h"
#include "userstage/runtime/goal_displays.h"
#include "userstage/runtime/parts_settings.h"
#include "userstage/runtime/physics_draw_manager.h"
#include "userstage/runtime/physics_parts.h"

namespace jp::co::vesko::physics::craft {
namespace {

using namespace define::Tag;
using define::CLEAR_STATE;
using define::CONDITION;

template <class T>
bool Contains(const std::vector<T>& list, const T& item) {
  return std::ranges::find(list, item) != list.end();
}

// Says whether it was new.
template <class T>
bool AddOnce(std::vector<T>& list, const T& item) {
  if (Contains(list, item)) return false;
  list.push_back(item);
  return true;
}

// Brings a number from a document into the enum's range, so that it can index a table: a negative
// value, or one from PARAM_MAX up, becomes the value 0.
template <class Enum>
void FallBackToFirst(Enum& value) {
  if (value < Enum() || value >= Enum::PARAM_MAX) value = Enum();
}

}  // namespace

void HitCheckWall::Describe(Fields<HitCheckWall>& fields) {
  fields("basicColor", &HitCheckWall::m_BasiColor);
  fields("clearColor", &HitCheckWall::m_ClearColor);
}

void HitCheckWall::OnCreate() { Object().SetTag(TAG_CLEAR_RANGE); }

// For the walls of the field, which show by their colour that they are the goal. For a clear-range
// part the parts manager calls SelectClearInRange directly, which leaves the sprite alone.
void HitCheckWall::SelectClear(bool selected) {
  GetComponent<SpriteRenderer>()->SetColor(selected ? m_ClearColor : m_BasiColor);
  SelectClearInRange(selected);
}

void HitCheckWall::SelectClearInRange(bool selected) {
  m_IsClearCheck = selected;
  // A target that is still inside is listed again by its next stay, if this is part of the goal.
  m_HitList.clear();
}

// Empty unless the collider belongs to something that this wall is to count.
Ref<SceneObject> HitCheckWall::TargetOf(const Collider& collider) const {
  // Contacts made before play begins are dropped here. Whatever still touches then is picked up by
  // a later stay, so nothing is lost.
  if (!m_IsClearCheck || !CraftStateManager::IsPhysics()) return {};
  if (GoalManager::Condition().CountsStrokes()) {
    // All the dots of a stroke lead to the same parent, so a stroke is one hit however many of its
    // dots are inside. The tag is tested first, so the parent is used only for a dot.
    const Ref<SceneObject> stroke = collider.Object().Parent();
    return collider.HasTag(TAG_DRAW_SPHERE) && stroke->GetComponent<DrawObject>() ? stroke
                                                                                  : nullptr;
  }
  // The part stands for all of its colliders, so one made of several shapes is also a single hit.
  const auto part = collider.Object().GetComponentInParent<PhysicsParts>();
  return part && part->HasTag(TAG_CLEAR_TARGET) ? &part->Object() : nullptr;
}

void HitCheckWall::OnTriggerStay(Collider& other) {
  const Ref<SceneObject> target = TargetOf(other);
  if (!target) return;
  // Comes before the test for a new target, because further dots of a stroke that is already
  // listed have to be noted too.
  if (other.HasTag(TAG_DRAW_SPHERE)) m_EnterSphereList.insert(other.Object().InstanceId());
  // A target that just rests in the area asks for no check at each step; only its arrival does.
  if (AddOnce(m_HitList, target)) GoalManager::StartClearCheck();
}

// A target that is still inside with another collider comes back in the same step, as stays follow
// exits. A dot that leaves stays among those that entered until a check has read them.
void HitCheckWall::OnTriggerExit(Collider& other) {
  const Ref<SceneObject> target = TargetOf(other);
  if (!target) return;
  std::erase(m_HitList, target);
  GoalManager::StartClearCheck();
}

void GoalCondition::ParseFromJSON(const Json& json) {
  if (json.IsNull()) {
    *this = {};
    return;
  }
  const WireReader wire(json);
  ReadEnum(wire, "clear_target_type", target);
  ReadEnum(wire, "clear_type", goal);
  wire.Optional("clear_num", count);
  ReadEnum(wire, "compare_sign", sign);
  ReadEnum(wire, "clear_condition", condition);
  // The goal is left as it was read: a value out of range selects no wall and gives an empty
  // caption. Nor does the sign need a limit, as anything but EQUAL is taken as "at least".
  FallBackToFirst(target);
  FallBackToFirst(condition);
}

bool GoalCondition::IsLeaving() const {
  return condition == CONDITION::LEAVE || condition == CONDITION::LEAVE_CONTINUE;
}

void GoalManager::Describe(Fields<GoalManager>& fields) {
  fields("walls", &GoalManager::m_HitCheckList);
  fields("caption", &GoalManager::m_Caption);
}

// Without a manager the answer is CHECK, which makes IsChecking true, so GameClear tests for the
// instance as well.
CLEAR_STATE GoalManager::State() { return Instance() ? Instance()->m_State : CLEAR_STATE::CHECK; }

void GoalManager::InitState() {
  if (Instance()) Instance()->m_State = CLEAR_STATE::CHECK;
}

GoalCondition GoalManager::Condition() {
  return Instance() ? Instance()->m_Condition : GoalCondition();
}

void GoalManager::ParseFromJSON(const Json& json) {
  const auto self = Instance();
  if (!self) return;
  self->m_Condition.ParseFromJSON(json);
  // The list is in the order of GOAL_TYPE, so a goal of 2 selects the third wall and deselects the
  // others. RANGE lies past the four walls and selects none of them; the clear-range parts are
  // selected as they are placed, which is why the condition has to be read before that.
  for (int i = 0; i < std::ssize(self->m_HitCheckList); ++i) {
    self->m_HitCheckList[i]->SelectClear(i == static_cast<int>(self->m_Condition.goal));
  }
  if (self->m_Caption) self->m_Caption->Show(self->m_Condition);
}

void GoalManager::StartClearCheck() {
  const auto self = Instance();
  // While a check is due, further contacts add nothing, since it reads the lists only when it
  // runs.
  if (self && !self->m_Check.IsRunning())
    self->m_Check = self->StartRoutine(self->CheckAtEndOfFrame());
}

void GoalManager::ResetHitList() {
  // A check that was due would find the lists empty, and take it that everything has left.
  if (Instance()) Instance()->m_Check.Stop();
  // Searches for the components instead of using m_HitCheckList, because clear-range parts carry a
  // HitCheckWall too.
  for (const auto wall : FindComponents<HitCheckWall>()) {
    wall->m_HitList.clear();
    wall->m_EnterSphereList.clear();
  }
}

void GoalManager::GameClear() {
  if (!Instance() || !IsChecking()) return;
  // Set before the picture and the hook, so that a call that comes back here from either of them
  // returns at once.
  Instance()->m_State = CLEAR_STATE::CLEAR;
  ClearImage::SetActive(true);
  PhysicsPersonalManager::RunProcessCleared();
}

// After the clear too: a clear does not happen twice, and the strokes still show where they touch.
Routine GoalManager::CheckAtEndOfFrame() {
  co_await EndOfFrame();
  // The mode is asked for again, as play may have ended since the check was requested.
  if (CraftStateManager::IsPhysics()) Check();
}

void GoalManager::Check() {
  Objects hits;
  for (const auto wall : FindComponents<HitCheckWall>()) {
    for (const Ref<SceneObject> hit : wall->m_HitList) {
      // Something that lies in two areas is listed by both, and must count once.
      if (hit) AddOnce(hits, hit);
    }
  }

  switch (m_Condition.condition) {
    case CONDITION::TOUCH:
      if (IsTouchMet(hits)) GameClear();
      // Dots that were painted by earlier checks keep their magenta here, since the others are
      // left alone.
      if (m_Condition.CountsStrokes()) PaintEnteredDots(TakeEnteredDots(), false);
      break;
    case CONDITION::TOUCH_CONTINUE:
      // Nothing to count is no reason to stop a count-down.
      if (m_Condition.CountsStrokes() || !FindAllWithTag(TAG_CLEAR_TARGET).empty()) {
        // Called at each check, so the count-down goes away as soon as a check finds the condition
        // broken.
        ClearCount::ViewClearCount(IsTouchMet(hits));
      }
      if (m_Condition.CountsStrokes()) {
        // The colours follow the present contact: each check starts from empty lists, and dots
        // that are still inside are noted again by their next stay. With no stroke inside, nothing
        // is taken and all the dots turn white, so the lists are emptied separately below.
        PaintEnteredDots(hits.empty() ? std::set<int>() : TakeEnteredDots(), true);
        ResetSphereList();
      }
      break;
    case CONDITION::LEAVE:
      if (IsLeaveMet(hits)) GameClear();
      break;
    case CONDITION::LEAVE_CONTINUE:
      ClearCount::ViewClearCount(IsLeaveMet(hits));
      break;
    default:
      break;
  }
}

std::set<int> GoalManager::TakeEnteredDots() {
  std::set<int> dots;
  for (const auto wall : FindComponents<HitCheckWall>()) {
    if (!wall->m_IsClearCheck) continue;
    dots.merge(wall->m_EnterSphereList);
    // merge leaves behind the ids that the result already has, such as a dot that entered two
    // areas.
    wall->m_EnterSphereList.clear();
  }
  return dots;
}

void GoalManager::ResetSphereList() {
  for (const auto wall : FindComponents<HitCheckWall>()) wall->m_EnterSphereList.clear();
}

// The dots that have touched the goal area turn magenta, and with `others_white` the rest white.
void GoalManager::PaintEnteredDots(const std::set<int>& entered, bool others_white) {
  for (const auto dot : PhysicsDrawManager::GetSphereRendererList()) {
    if (entered.contains(dot->Object().InstanceId())) {
      dot->SetColor(CLEAR_MAGENTA);
    } else if (others_white) {
      dot->SetColor(Color::White());
    }
  }
}

// One stroke is enough. Of three targets with two inside, a count of 2 is met and a count of 0 is
// not, as that wants all three. A stage without targets never meets a count of 0. A target that
// still waits for its hit does not count, and each target must have a PhysicsParts.
bool GoalManager::IsTouchMet(const Objects& hits) const {
  if (m_Condition.CountsStrokes()) return !hits.empty();
  const Objects targets = FindAllWithTag(TAG_CLEAR_TARGET);
  const int touching = std::ranges::count_if(targets, [&hits](const Ref<SceneObject>& target) {
    return Contains(hits, target) && !target->GetComponent<PhysicsParts>()->IsWaitingForHit();
  });
  return m_Condition.count > 0 ? IsCountMet(touching)
                               : touching > 0 && touching == std::ssize(targets);
}

// Without a positive count nothing may be left inside, which also holds when there are no targets.
// With one, the targets outside are counted: of three with one inside, two have left, so a count
// of 2 is met.
bool GoalManager::IsLeaveMet(const Objects& hits) const {
  if (m_Condition.CountsStrokes() || m_Condition.count <= 0) return hits.empty();
  const auto has_left = [&hits](const Ref<SceneObject>& target) { return !Contains(hits, target); };
  return IsCountMet(std::ranges::count_if(FindAllWithTag(TAG_CLEAR_TARGET), has_left));
}

bool GoalManager::IsCountMet(int count) const {
  if (m_Condition.sign == define::COMPARE_SIGN::EQUAL) return count == m_Condition.count;
  return count >= m_Condition.count;
}

}  // namespace jp::co::vesko::physics::craft
