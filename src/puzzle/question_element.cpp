/*
 * Decides whether one condition of a question holds, by counting the objects that touch its own.
 * Init wires the contact listeners to Judge, which sends the counting contact to ClearJudgement
 * and the opposite one to UnClearJudgement. Both work on hitedObjects, the ids counted so far, and
 * call the on-clear listeners when the count settles the matter. Reset empties the list and mutes
 * the element until LateUpdate.
 */
#include "puzzle/question_element.h"

#include <algorithm>

#include "puzzle/gimmick_util.h"

const std::string& QuestionElement::AttributeOf(const SceneObject& object, CompareType type) {
  return type == CompareType::NAME ? object.Name() : object.Tag();
}

Ref<QuestionElement> QuestionElement::Create(Ref<SceneObject> object, CollisionType type,
                                             bool undo_on_exit, int required_count) {
  const auto element = object->AddComponent<QuestionElement>();
  element->Init(type, undo_on_exit, required_count);
  return element;
}

void QuestionElement::Init(CollisionType type, bool undo_on_exit, int required_count) {
  using enum CollisionType;
  using enum TriggerTiming;
  isUnavailableOnExit = undo_on_exit;
  requiredCount = required_count;
  SetCompareAttribute(CompareType::TAG, CLEAR_TARGET_TAG, CHECK_TARGET_TAG);
  // Both contacts are always listened to, and this picks the one that counts. With COLLISION_EXIT,
  // parting counts and touching may take the count back.
  clearTrigger = type == COLLISION_EXIT || type == TRIGGER_EXIT ? EXIT : ENTER;

  if (type == COLLISION_ENTER || type == COLLISION_EXIT) {
    InitOnHitAction([this](const Collision& hit) { Judge(ENTER, hit.OtherObject()); },
                    [this](const Collision& hit) { Judge(EXIT, hit.OtherObject()); });
  } else {
    InitOnHitAction([this](Collider& other) { Judge(ENTER, other.Object()); },
                    [this](Collider& other) { Judge(EXIT, other.Object()); });
  }
}

void QuestionElement::InitOnHitAction(CollisionAction on_enter, CollisionAction on_exit) {
  // The old listeners go first; clearing after the add would drop the new ones too. On-clear
  // actions are also lost here, so add them after Init or InitOnHitAction.
  AllDeleteColliderEvents();
  AddOnHitAction(std::move(on_enter), std::move(on_exit));
}

void QuestionElement::InitOnHitAction(TriggerAction on_enter, TriggerAction on_exit) {
  AllDeleteColliderEvents();
  AddOnHitAction(std::move(on_enter), std::move(on_exit));
}

void QuestionElement::SetCompareAttribute(CompareType type, std::string my_attribute,
                                          std::string target_attribute) {
  compareType = type;
  myAttribute = std::move(my_attribute);
  targetAttribute = std::move(target_attribute);
}

void QuestionElement::SetClearRotationLimit(float base, float range) {
  m_RotationBase = base;
  m_RotationRange = range;
}

void QuestionElement::AddOnClearAction(ClearAction on_enter, ClearAction on_exit) {
  if (on_enter) onClearEnterEvents.Add(std::move(on_enter));
  if (on_exit) onClearExitEvents.Add(std::move(on_exit));
}

void QuestionElement::AllDeleteOnClearEvents() {
  onClearEnterEvents.Clear();
  onClearExitEvents.Clear();
}

void QuestionElement::AllDeleteColliderEvents() {
  EventTarget::AllDeleteColliderEvents();
  AllDeleteOnClearEvents();
}

bool QuestionElement::CheckRotation() const {
  // IsClear asks this at each call, so an element can stop holding through rotation alone, with no
  // contact and no listener called.
  return GimmickUtil::IsAngleWithin(Object().Angle(), m_RotationBase, m_RotationRange);
}

void QuestionElement::Judge(TriggerTiming timing, SceneObject& other) {
  if (timing == clearTrigger) {
    ClearJudgement(other);
  } else {
    UnClearJudgement(other);
  }
}

bool QuestionElement::HasRequiredCount() const {
  // With 2 required and 3 counted, the first form holds and the second does not.
  return isAboveRequire ? HitCount() >= requiredCount : HitCount() == requiredCount;
}

void QuestionElement::ClearJudgement(SceneObject& other) {
  // Contacts reported in the frame of a reset are left over from the old attempt or come from
  // objects being put back, and must not count.
  if (isResetFrame) return;
  if (AttributeOf(Object(), compareType) != myAttribute) return;
  if (AttributeOf(other, compareType) != targetAttribute) return;
  // An object is counted once by its id, so touching again adds nothing unless repeats are
  // allowed.
  if (!ignoreAreadyHited && std::ranges::count(hitedObjects, other.InstanceId()) > 0) return;

  hitedObjects.push_back(other.InstanceId());
  if (!HasRequiredCount()) return;
  // For an element that holds by default, clearInit is true and reaching the count makes it false.
  isClear = !clearInit;
  CallEventListeners(onClearEnterEvents, other);
}

void QuestionElement::UnClearJudgement(SceneObject& other) {
  const auto counted = std::ranges::find(hitedObjects, other.InstanceId());
  // During a reset frame the list is empty, so the opposite contact ends here as well.
  if (!isUnavailableOnExit || counted == hitedObjects.end()) return;

  if (!ignoreAreadyHited) hitedObjects.erase(counted);
  // With 2 required and 3 counted, the first object to leave brings the count to 2 and changes
  // nothing; the second brings it to 1 and the element goes back to its default.
  if (HasRequiredCount()) return;
  isClear = clearInit;
  CallEventListeners(onClearExitEvents, other);
}

void QuestionElement::Reset() {
  isResetFrame = true;
  isClear = clearInit;
  hitedObjects.clear();
  EventTarget::Reset();
}
