/*
 * Connects scene reactions to a question element, so that each makes one change when the element
 * is satisfied and undoes it afterwards. Init registers the callbacks, and the subclasses supply
 * ClearAction and ResetAction. Some remember the initial state in OnCreate or Start and restore
 * it, while others return to a fixed state.
 */
#include "puzzle/on_clear_behavior.h"

#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/gimmick_util.h"
#include "puzzle/rigidbody_2d_util.h"

namespace {

std::vector<Ref<SpriteRenderer>> SpritesOf(Ref<SceneObject> object) {
  return ExtendUtil::GetComponentList<SpriteRenderer>(object);
}

}  // namespace

void OnClearBehavior::Init(QuestionElement& element) {
  questionElement = element;
  // Losing the satisfied state and retrying the question both lead to ResetAction. A retry can
  // come when nothing was cleared, so ResetAction must tolerate running first or twice in a row.
  element.AddOnClearAction({this, &OnClearBehavior::ClearAction},
                           {this, [this](SceneObject&) { ResetAction(); }});
  element.AddOnResetAction({this, [this](int) { ResetAction(); }});
}

SceneObject& OnClearBehavior::TargetOrOwnBody(Ref<SceneObject> target) const {
  if (target) return *target;
  const Ref<Body> body = ExtendUtil::GetRigidbody(Object());
  return body ? body->Object() : Object();
}

void ChangeTagOnClear::Describe(Fields<ChangeTagOnClear>& fields) {
  fields("target", &ChangeTagOnClear::target);
  fields("tag", &ChangeTagOnClear::tag);
}

// Filling in the target here lets both actions use it without a check, and the tag is read before
// any action can change it.
void ChangeTagOnClear::OnCreate() {
  if (!target) target = Object();
  initialTag = target->Tag();
}

void InstantiateOnClear::Describe(Fields<InstantiateOnClear>& fields) {
  fields("prefab", &InstantiateOnClear::prefab);
}

void InstantiateOnClear::ClearAction(SceneObject&) {
  instanceList.push_back(Instantiate(prefab, {.position = Object().Position()}));
  instanceList.back()->SetActive(true);
}

// Also runs when the component is disabled. Copies may have been destroyed by then, hence the
// check, and the emptied list makes a second call do nothing.
void InstantiateOnClear::ResetAction() {
  for (const Ref<SceneObject>& instance : instanceList) {
    if (instance) instance->Destroy();
  }
  instanceList.clear();
}

void KinematicOnClear::Describe(Fields<KinematicOnClear>& fields) {
  fields("target", &KinematicOnClear::target);
}

// Without a target this does nothing; there is no fallback to the own body. Reset makes the body
// non-kinematic whatever it was before.
void KinematicOnClear::SetKinematic(bool kinematic) {
  if (target) Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(target), kinematic);
}

void ReleaseRigidbodyOnClear::ClearAction(SceneObject&) {
  Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(Object()), false);
}

void ReleaseRigidbodyOnClear::ResetAction() {
  Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(Object()), true);
}

void RemoveOnClear::Describe(Fields<RemoveOnClear>& fields) {
  fields("target", &RemoveOnClear::target);
}

void RemoveOnClear::SetPresent(bool present) {
  GimmickUtil::SetTreePresent(TargetOrOwnBody(target), present);
}

void SetColorOnClear::Describe(Fields<SetColorOnClear>& fields) {
  fields("color", &SetColorOnClear::color);
  fields("target", &SetColorOnClear::target);
}

// The colour must be read before the first reset, because mInitialColor is fully clear until then.
// The target is resolved once and kept for later paints.
void SetColorOnClear::Start() {
  target = TargetOrOwnBody(target);
  const auto sprites = SpritesOf(target);
  if (!sprites.empty()) mInitialColor = sprites.front()->GetColor();
}

void SetColorOnClear::Paint(Color paint) { GimmickUtil::PaintTree(target, paint); }

void SetFieldColorOnClear::Describe(Fields<SetFieldColorOnClear>& fields) {
  fields("color", &SetFieldColorOnClear::color);
  fields("field", &SetFieldColorOnClear::field);
}

void SetFieldColorOnClear::Paint(Color paint) {
  using enum FieldController::FieldType;
  // Any side other than Left and Right paints the bottom.
  const char* tag = FIELD_BOTTOM_TAG;
  if (field == Left) tag = FIELD_LEFT_TAG;
  if (field == Right) tag = FIELD_RIGHT_TAG;
  ExtendUtil::SetColor(FindWithTag(tag), paint);
}

void SetSpriteOrderOnClear::Describe(Fields<SetSpriteOrderOnClear>& fields) {
  fields("order", &SetSpriteOrderOnClear::order);
  fields("target", &SetSpriteOrderOnClear::target);
}

// Sprites that began at orders 3 and 5 both return to 3 if the first found has 3.
void SetSpriteOrderOnClear::Start() {
  target = TargetOrOwnBody(target);
  const auto sprites = SpritesOf(target);
  if (!sprites.empty()) initialOrder = sprites.front()->SortingOrder();
}

void SetSpriteOrderOnClear::SetOrder(int sorting_order) {
  for (const auto& sprite : SpritesOf(target)) sprite->SetSortingOrder(sorting_order);
}

void SwitchObjectOnClear::Describe(Fields<SwitchObjectOnClear>& fields) {
  fields("a", &SwitchObjectOnClear::a);
  fields("b", &SwitchObjectOnClear::b);
}

// Either object may be unset. With just `b` set, it appears on clear and hides on reset.
void SwitchObjectOnClear::Switch(bool cleared) {
  if (a) a->SetActive(!cleared);
  if (b) b->SetActive(cleared);
}
