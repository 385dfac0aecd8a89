/*
 * Counts the locks on drawing in one InputValidator and tells PhysicsDrawManagerScript whether any
 * is held. DrawLimitter checks the finished strokes in LateUpdate, takes one lock at its limit,
 * and gives it back on a retry or a clear. The count-down messages shut and open a separate gate
 * in World state, so IsEnableReset can be asked without a component at hand.
 */
#include "puzzle/drawing_locks.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/question_judge_manager.h"

namespace {

struct RetryGate {
  bool is_open = true;
};

int CountFinishedStrokes() {
  // A stroke still being drawn has no body yet, so it does not count towards the limit.
  const auto has_body = [](const Ref<SceneObject>& stroke) {
    return static_cast<bool>(stroke->GetComponent<Body>());
  };
  return static_cast<int>(std::ranges::count_if(FindAllWithTag(DRAW_ROOT_TAG), has_body));
}

}  // namespace

Ref<InputValidator> InputValidator::Instance() {
  if (const auto existing = FindComponent<InputValidator>()) return existing;
  const auto object = SceneObject::Create("InputValidator", FindWithTag(QUEST_MAIN_TAG));
  return object->AddComponent<InputValidator>();
}

bool InputValidator::IsLocked() {
  // Looks without creating: if nobody has taken a lock yet, there may be no validator, and that
  // means unlocked.
  const auto validator = FindComponent<InputValidator>();
  return validator && validator->refCount > 0;
}

bool InputValidator::Value() const {
  return PhysicsDrawManagerScript::Instance()->IsValidDrawMode();
}

void InputValidator::SetValue(bool value) {
  // Two locks give 2; the first release leaves 1 and drawing stays off, the second gives 0 and
  // turns it on. A release with none held stays at 0, since -1 would cancel out the next lock.
  refCount = value ? std::max(refCount - 1, 0) : refCount + 1;
  PhysicsDrawManagerScript::Instance()->SetValidDrawMode(refCount == 0);
}

void DrawLimitter::Describe(Fields<DrawLimitter>& fields) { fields("limit", &DrawLimitter::limit); }

void DrawLimitter::Start() {
  const Ref<QuestionBase> question = QuestionBase::Current();
  if (!question) return;
  question->RegisterResetDelegate({this, &DrawLimitter::ClearDrawState});
  if (const auto judge = QuestionJudgeManager::Current()) {
    judge->RegisterOnGameClearDelegate({this, &DrawLimitter::OnGameClear});
  }
}

void DrawLimitter::LateUpdate() {
  // Once canDraw is false this returns early, so reaching the limit takes one lock and not one per
  // frame.
  if (isCleared || !canDraw || CountFinishedStrokes() < limit) return;
  canDraw = false;
  InputValidator::Instance()->SetValue(false);
}

void DrawLimitter::OnGameClear() {
  isCleared = true;
  ClearDrawState();
}

void DrawLimitter::ClearDrawState() {
  // Releases only a lock this limiter holds. A retry before the limit leaves the locks of others
  // alone.
  if (!std::exchange(canDraw, true)) InputValidator::Instance()->SetValue(true);
}

void ClearCountListener::Describe(Fields<ClearCountListener>& fields) {
  fields.Message("OnClearCountStart", &ClearCountListener::OnClearCountStart);
  fields.Message("OnClearCountFinish", &ClearCountListener::OnClearCountFinish);
}

bool ClearCountListener::IsEnableReset() { return World::State<RetryGate>().is_open; }

void ClearCountListener::Reset() { World::State<RetryGate>().is_open = true; }

void ClearCountListener::OnClearCountStart() { World::State<RetryGate>().is_open = false; }
