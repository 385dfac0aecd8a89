// One condition of a question's clear, on the object whose contacts it watches.
//
// One kind of contact (an entry or an exit) counts the other object, if both objects carry the
// wanted tag or name. When the count reaches the required number the element turns: it holds, or,
// if it held by default, it stops holding. The opposite contact may take a count back. The object
// counted is the other collider's: a dot, not its stroke.
#pragma once

#include <string>
#include <vector>

#include "puzzle/event_target.h"
#include "puzzle/vocabulary.h"

class QuestionElement : public EventTarget {
 public:
  enum class CompareType { TAG, NAME };
  friend EnumNames NamesOf(CompareType) { return {{"TAG", 0}, {"NAME", 1}}; }
  enum class TriggerTiming { ENTER, EXIT };

  using ClearAction = Action<SceneObject&>;

  // The object's tag or name.
  static const std::string& AttributeOf(const SceneObject& object, CompareType type);

  // Adds an element to the object and calls Init. It joins no judge.
  static Ref<QuestionElement> Create(Ref<SceneObject> object,
                                     CollisionType type = CollisionType::TRIGGER_ENTER,
                                     bool undo_on_exit = false, int required_count = 1);

  // Makes a "clear_target" count "check_target" objects. Drops all contact and on-clear listeners.
  void Init(CollisionType type = CollisionType::TRIGGER_ENTER, bool undo_on_exit = false,
            int required_count = 1);
  // Replaces all contact and on-clear listeners, the counting included.
  void InitOnHitAction(CollisionAction on_enter, CollisionAction on_exit);
  void InitOnHitAction(TriggerAction on_enter, TriggerAction on_exit);

  void SetCompareAttribute(CompareType type, std::string my_attribute,
                           std::string target_attribute);
  // True makes an element that holds until something counts.
  void SetDafaultClearState(bool state) { isClear = clearInit = state; }
  // True lets one object count again and again.
  void SetIgnoreAreadyHited(bool ignore) { ignoreAreadyHited = ignore; }
  // True asks for at least the required number, false for exactly that many.
  void SetAboveRequireCount(bool above) { isAboveRequire = above; }
  // The element holds only while its object is within `range` degrees of `base`.
  void SetClearRotationLimit(float base, float range);

  // Called with the other object when a contact turns the element, and when one turns it back.
  void AddOnClearAction(ClearAction on_enter, ClearAction on_exit = {});
  int RemoveClearEnterEvent(const ClearAction& action) { return onClearEnterEvents.Remove(action); }
  int RemoveClearExitEvent(const ClearAction& action) { return onClearExitEvents.Remove(action); }
  void AllDeleteOnClearEvents();
  // The on-clear listeners too. From then on only code turns the element.
  void AllDeleteColliderEvents() override;

  bool IsClear() const { return isClear && CheckRotation() && !isResetFrame; }
  void SetClear(bool clear) { isClear = clear; }
  // What has been counted stays counted.
  void PreventClearJudge() { isClear = false; }
  int HitCount() const { return static_cast<int>(hitedObjects.size()); }
  bool CheckRotation() const;

  // What the counting contact and the opposite one do.
  void ClearJudgement(SceneObject& other);
  void UnClearJudgement(SceneObject& other);

  // For the rest of this frame the element neither counts nor holds.
  void Reset() override;

  bool isClear = false;
  bool isUnavailableOnExit = false;
  bool ignoreAreadyHited = false;
  int requiredCount = 1;

 private:
  void LateUpdate() override { isResetFrame = false; }
  void Judge(TriggerTiming timing, SceneObject& other);
  bool HasRequiredCount() const;

  std::vector<int> hitedObjects;  // instance ids
  CompareType compareType = CompareType::TAG;
  std::string myAttribute;
  std::string targetAttribute;
  TriggerTiming clearTrigger = TriggerTiming::ENTER;
  bool clearInit = false;
  bool isAboveRequire = false;
  bool isResetFrame = false;
  float m_RotationBase = 0;
  float m_RotationRange = 360;
  Listeners<SceneObject&> onClearEnterEvents;
  Listeners<SceneObject&> onClearExitEvents;
};
