/*
 * Turns scene data into judges and elements. The components register a SetUp when they are enabled
 * or start, and the question's script runs it among its start actions; an element is built,
 * configured and handed to the shared judge there. A configured judge is already added when its
 * object is created, so it can be found whichever SetUp runs first. ObjectCountQuestionElement
 * goes on to count contacts by itself and passes the result to its element in Update.
 */
#include "puzzle/scene_judge.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/on_clear_behavior.h"
#include "puzzle/physics_draw_manager_script.h"

namespace {

// Once, however often its component is enabled before the question's first frame.
void RunAtQuestionStart(const Action<>& set_up) {
  const Ref<QuestionBase> question = QuestionBase::Current();
  if (!question) return;
  // Removing first keeps one entry per component: enabled, disabled and enabled again, it still
  // runs its SetUp once.
  question->UnRegisterStartDelegate(set_up);
  question->RegisterStartDelegate(set_up);
}

}  // namespace

void QuestionJudgeManagerObject::TemplateSetting::Describe(Fields<TemplateSetting>& fields) {
  fields("template", &TemplateSetting::judgeTemplate);
  fields("fieldTag", &TemplateSetting::fieldTag);
  fields("requireCount", &TemplateSetting::requireCount);
  fields("collisionType", &TemplateSetting::collisionType);
}

void QuestionJudgeManagerObject::Describe(Fields<QuestionJudgeManagerObject>& fields) {
  using Self = QuestionJudgeManagerObject;
  fields("templateSetting", &Self::templateSetting);
  fields("isCount", &Self::isCount);
  fields("useTextColor", &Self::useTextColor);
  fields("textColor", &Self::textColor);
  fields("textPosition", &Self::textPosition);
  fields("useDrawColor", &Self::useDrawColor);
  fields("drawColor", &Self::drawColor);
}

void QuestionJudgeManagerObject::OnCreate() { Object().GetOrAddComponent<QuestionJudgeManager>(); }

void QuestionJudgeManagerObject::OnEnable() {
  RunAtQuestionStart({this, &QuestionJudgeManagerObject::SetUp});
}

void QuestionJudgeManagerObject::SetUp() {
  const auto judge = GetComponent<QuestionJudgeManager>();
  judge->Init(Object());
  const TemplateSetting& setting = templateSetting;
  if (setting.judgeTemplate == JudgeTemplate::Field) {
    // Field passes on the tag alone; `requireCount` and `collisionType` have no part in it. With
    // None no element is added here, which leaves them to other components.
    judge->SetCollisionToField(setting.fieldTag);
  } else if (setting.judgeTemplate == JudgeTemplate::ClearAndCheck) {
    judge->SetCollisionClear_Check(setting.collisionType, isCount, setting.requireCount);
  }
  judge->SetClearCount(isCount);
  if (useTextColor) judge->SetTextColor(textColor);
  judge->SetTextPosition(textPosition);
  if (useDrawColor) PhysicsDrawManagerScript::Instance()->drawColor = drawColor;
}

void QuestionElementObject::Describe(Fields<QuestionElementObject>& fields) {
  using Self = QuestionElementObject;
  fields("target", &Self::target);
  fields("targetAttribute", &Self::targetAttribute);
  fields("compareAttribute", &Self::compareAttribute);
  fields("collisionType", &Self::collisionType);
  fields("autoCountRequireCount", &Self::autoCountRequireCount);
  fields("requireCount", &Self::requireCount);
  fields("requireCountRatio", &Self::requireCountRatio);
  fields("useRotationLimit", &Self::useRotationLimit);
  fields("rotationLimitBase", &Self::rotationLimitBase);
  fields("rotationLimitRange", &Self::rotationLimitRange);
  fields("isUnavailableOnExit", &Self::isUnavailableOnExit);
  fields("defaultClearState", &Self::defaultClearState);
  fields("isAboveCount", &Self::isAboveCount);
  fields("delayCollisionEnter", &Self::delayCollisionEnter);
}

Ref<QuestionJudgeManager> QuestionElementObject::InitQuestionJudgeManager() {
  // The first element to ask may add the judge; later ones find it through Current, so they share
  // one judge and have to hold together.
  const auto judge = QuestionJudgeManager::Current();
  return judge ? judge : QuestionJudgeManager::Create();
}

void QuestionElementObject::OnEnable() {
  RunAtQuestionStart({this, &QuestionElementObject::SetUp});
}

void QuestionElementObject::SetUp() {
  const auto judge = InitQuestionJudgeManager();
  // A target object overrides the attribute from the data, and has to do so before the count below
  // searches by it.
  if (target) targetAttribute = QuestionElement::AttributeOf(*target, compareAttribute);
  // Counted once, at the start: objects that gain the tag later do not raise the requirement. When
  // comparing by name, `requireCount` stands as given.
  if (autoCountRequireCount && compareAttribute == QuestionElement::CompareType::TAG) {
    requireCount = static_cast<int>(FindAllWithTag(targetAttribute).size());
  }

  // The fraction is cut off: half of 5 is 2.5, which asks for 2.
  const int required = static_cast<int>(requireCountRatio * requireCount);
  mElement = QuestionElement::Create(Object(), collisionType, isUnavailableOnExit, required);
  mElement->SetCompareAttribute(
      compareAttribute, QuestionElement::AttributeOf(Object(), compareAttribute), targetAttribute);
  mElement->SetAboveRequireCount(isAboveCount);
  mElement->SetDafaultClearState(defaultClearState);
  mElement->isDelayCollisionEnter = delayCollisionEnter;
  if (useRotationLimit) mElement->SetClearRotationLimit(rotationLimitBase, rotationLimitRange);

  for (const auto& reaction : Object().GetComponents<OnClearBehavior>()) reaction->Init(*mElement);

  // Off and on again makes what rests inside after a retry enter anew.
  for (const Ref<Collider>& collider : ExtendUtil::GetComponentList<Collider>(Object())) {
    QuestionBase::Current()->RegisterResetDelegate({collider.Get(), [collider] {
                                                      collider->SetEnabled(false);
                                                      collider->SetEnabled(true);
                                                    }});
  }
  judge->AddElement(mElement);
}

void ObjectCountQuestionElement::Describe(Fields<ObjectCountQuestionElement>& fields) {
  using Self = ObjectCountQuestionElement;
  fields("targetTag", &Self::targetTag);
  fields("count", &Self::count);
  fields("isAbove", &Self::isAbove);
  fields("defaultState", &Self::defaultState);
  fields("isAll", &Self::isAll);
  fields("ratio", &Self::ratio);
}

void ObjectCountQuestionElement::Start() {
  RunAtQuestionStart({this, &ObjectCountQuestionElement::SetUp});
}

void ObjectCountQuestionElement::SetUp() {
  element = QuestionElement::Create(Object());
  // Takes away the element's own contact events, so that the count made in Update decides through
  // SetClear.
  element->AllDeleteColliderEvents();
  collider = GetComponent<Collider>();
  QuestionBase::Current()->RegisterResetDelegate({this, &ObjectCountQuestionElement::OnReset});
  QuestionElementObject::InitQuestionJudgeManager()->AddElement(element);
}

void ObjectCountQuestionElement::Enter(SceneObject& object) {
  // An object counts once, even if several of its colliders touch or it arrives both as trigger
  // and as collision.
  if (!object.HasTag(targetTag) || std::ranges::count(target, Ref(object)) > 0) return;
  target.push_back(object);
  isStart = true;
}

void ObjectCountQuestionElement::Exit(SceneObject& object) { std::erase(target, Ref(object)); }

void ObjectCountQuestionElement::Update() {
  if (!element) return;
  // Ends the switch-off made by OnReset, so that objects still inside enter again.
  collider->SetEnabled(true);
  if (!isStart) return;
  // Not cut to a whole number, unlike in QuestionElementObject: half of 3 is 1.5, which takes 2
  // objects with `isAbove` and which no exact count can meet. With `isAll` the tagged objects are
  // counted anew each frame, so the goal moves as they come and go.
  const float wanted = ratio * (isAll ? static_cast<int>(FindAllWithTag(targetTag).size()) : count);
  const auto inside = static_cast<float>(target.size());
  const bool is_met = isAbove ? inside >= wanted : inside == wanted;
  // `defaultState` turns the answer round: with it set, an element whose `count` of 3 is met stops
  // holding.
  element->SetClear(is_met != defaultState);
}

void ObjectCountQuestionElement::OnReset() {
  // Stops Update from judging the emptied list. With `defaultState` set, having nothing inside
  // would otherwise hold straight after a retry.
  isStart = false;
  collider->SetEnabled(false);
  target.clear();
}
