/*
 * Turns the state of gimmicks into conditions of a clear. Each component creates its question
 * element on start and from then on sets it, mostly by testing its rule afresh every frame, so a
 * condition can be lost again as well as met. Where the rule depends on events, the trigger
 * handlers only keep a tally and OnUpdate judges it. The glue condition is the exception: it is
 * set directly by a message.
 */
#include "gimmicks/clear_elements.h"

#include <algorithm>

#include "engine/graphics/renderer.h"
#include "engine/scene/fields.h"
#include "puzzle/gimmick_util.h"

namespace {

constexpr float RELATIVE_TOLERANCE = 1e-6f;

// The tolerance scales with the larger value: 3 and 3.000002 match, since the gap of 0.000002 is
// within 0.000003. Against 0 only an exact 0 matches.
bool IsApproximately(float a, float b) {
  return std::abs(a - b) <= RELATIVE_TOLERANCE * std::max(std::abs(a), std::abs(b));
}

void SetAlpha(const SceneObject& object, float alpha) {
  const auto sprite = object.GetComponent<SpriteRenderer>();
  sprite->SetColor(sprite->GetColor().WithAlpha(alpha));
}

bool IsPlainDot(const SceneObject& object) {
  return object.HasTag(UNTAGGED_TAG) && GimmickUtil::IsStrokeDot(object);
}

}  // namespace

void DredgeQuestionElement::Describe(Fields<DredgeQuestionElement>& fields) {
  fields("requreCount", &DredgeQuestionElement::requreCount);
  fields("target", &DredgeQuestionElement::target);
}

void DredgeQuestionElement::OnUpdate() {
  if (!target) target = GetComponent<jp::co::vesko::physics::Dredge>();
  currentCount = target->Count();
  // Strictly more: with requreCount at 2 the third thing meets it, and dropping back to two undoes
  // it.
  _element->SetClear(currentCount > requreCount);
}

void ObjectConnectionQuestionElement::Describe(Fields<ObjectConnectionQuestionElement>& fields) {
  fields("target", &ObjectConnectionQuestionElement::target);
}

void ObjectConnectionQuestionElement::OnUpdate() {
  if (!target) target = GetComponent<jp::co::vesko::physics::ObjectConnector>();
  _element->SetClear(target->IsDisable());
}

void AdhesiveQuestionElement::Describe(Fields<AdhesiveQuestionElement>& fields) {
  fields("targetTag", &AdhesiveQuestionElement::targetTag);
  fields.Message("OnAdhereObject", &AdhesiveQuestionElement::OnAdhereObject);
}

void AdhesiveQuestionElement::OnAdhereObject(const std::string& tag) {
  // A message can arrive before OnStart has created the element; it is then ignored. Another tag
  // leaves the element as it is.
  if (_element && tag == targetTag) _element->SetClear(true);
}

void StateChangeQuestionElement::Describe(Fields<StateChangeQuestionElement>& fields) {
  using Self = StateChangeQuestionElement;
  fields("targetAttribute", &Self::targetAttribute);
  fields("ratio", &Self::ratio);
  fields("ignoreTarget", &Self::ignoreTarget);
  fields("pair", &Self::pair);
}

void StateChangeQuestionElement::Init() {
  cleared.clear();
  list = FindComponents<PhysicsObject>();
  for (const Ref<PhysicsObject>& ignored : ignoreTarget) std::erase(list, ignored);
  // The pair may call this before this component's own OnStart, when there is no element yet.
  if (element) SetClear(false);
}

void StateChangeQuestionElement::OnUpdate() {
  if (list.empty()) Init();
  for (const Ref<PhysicsObject>& body : list) {
    if (!body || !IsApproximately(body->attribute, static_cast<float>(targetAttribute))) continue;
    // A body stays in the tally once it has been seen in the state, even if it changes afterwards;
    // the check keeps it from being counted twice.
    if (std::ranges::count(cleared, body) == 0) cleared.push_back(body);
  }

  // The tally is compared with the unrounded share: of 5 bodies at a ratio of 0.5, 2.5 are needed,
  // so the third one meets it.
  const bool is_met = static_cast<float>(cleared.size()) >= ratio * static_cast<float>(list.size());
  if (!pair || !pair->IsClear()) {
    SetClear(is_met);
  } else if (is_met && !IsClear()) {
    // Init empties the pair's tally as well as its element. With the tally left full, a pair that
    // points back here would still be met and would take the clear back on its next update.
    pair->Init();
    SetClear(true);
  }
}

void KendamaClearElement::Describe(Fields<KendamaClearElement>& fields) {
  fields("order", &KendamaClearElement::order);
  fields("target", &KendamaClearElement::target);
}

void KendamaClearElement::OnStart() {
  element = CreateQuestionElement();
  element->AllDeleteColliderEvents();
  for (const Ref<SceneObject>& cup : order) {
    // The handler captures the cup by value, as the event itself reports only what entered, not
    // which cup it entered.
    cup->AddComponent<EventTarget>()->AddOnHitAction(EventTarget::TriggerAction(
        this, [this, cup](Collider& other) { OnCupEntered(cup, other); }));
  }
}

void KendamaClearElement::OnCupEntered(Ref<SceneObject> cup, Collider& other) {
  if (!other.HasTag(target)) return;
  // Only repeats are judged here; the order is left to OnUpdate. With cups A, B, C, the hits A, B,
  // B keep two, while A, B, A starts over with none, not even the last A.
  if (std::ranges::count(correction, cup) == 0) {
    correction.push_back(cup);
  } else if (correction.back() != cup) {
    ResetClear();
  }
}

void KendamaClearElement::OnUpdate() {
  for (std::size_t i = 0; i < correction.size(); ++i) {
    // The tally holds distinct cups taken from `order`, so it is never the longer list and the
    // index stays in range.
    if (correction[i] != order[i]) {
      ResetClear();
      // ResetClear has just emptied the list, so going on would index past its end.
      break;
    }
    SetAlpha(*correction[i], 0);
  }
  element->SetClear(correction.size() == order.size());
}

void KendamaClearElement::ResetClear() {
  // The tally is the only record of which cups were hidden, so they are shown again before it is
  // cleared.
  for (const Ref<SceneObject>& cup : correction) SetAlpha(*cup, 1);
  correction.clear();
}

void DrawObjectCountElement::Describe(Fields<DrawObjectCountElement>& fields) {
  fields("strict", &DrawObjectCountElement::strict);
  fields("requireCount", &DrawObjectCountElement::requireCount);
  fields("isAboveCount", &DrawObjectCountElement::isAboveCount);
}

void DrawObjectCountElement::OnStart() {
  element = CreateQuestionElement();
  element->AddOnResetAction({this, [this](int) { hittedList.clear(); }});
}

void DrawObjectCountElement::OnTriggerEnter(Collider& other) {
  if (!IsPlainDot(other.Object())) return;
  int& dots = hittedList[other.Object().Parent()->InstanceId()];
  // A new entry starts at 0. With three dots inside, strict counts 3 and the stroke stays until
  // the third exit; otherwise the value is held at 1 and the first exit removes it.
  dots = strict ? dots + 1 : 1;
}

void DrawObjectCountElement::OnTriggerExit(Collider& other) {
  if (!IsPlainDot(other.Object())) return;
  const auto stroke = hittedList.find(other.Object().Parent()->InstanceId());
  // The stroke may already be gone, through an earlier dot's exit or a reset, so a failed lookup
  // is normal.
  if (stroke != hittedList.end() && --stroke->second == 0) hittedList.erase(stroke);
}

void DrawObjectCountElement::OnUpdate() {
  const int count = static_cast<int>(hittedList.size());
  // With three strokes inside and requireCount at 2, the condition holds only with isAboveCount.
  // An exact count of 0 holds while the trigger is empty.
  element->SetClear(isAboveCount ? count >= requireCount : count == requireCount);
}

void FitQuestionElement::Describe(Fields<FitQuestionElement>& fields) {
  fields("target", &FitQuestionElement::target);
  fields("distance", &FitQuestionElement::distance);
  fields("angle", &FitQuestionElement::angle);
  fields("range", &FitQuestionElement::range);
}

void FitQuestionElement::OnStart() {
  element = CreateQuestionElement();
  element->AllDeleteColliderEvents();
}

void FitQuestionElement::OnUpdate() {
  // The comparison is strict, so a distance of 0 can never be met.
  const bool is_near = Distance(target->Position(), Object().Position()) < distance;
  element->SetClear(is_near && CheckRotation());
}

bool FitQuestionElement::CheckRotation() const {
  // Judges the target's own angle against the fixed one; this object's rotation plays no part.
  return GimmickUtil::IsAngleWithin(target->Angle(), angle, range);
}
