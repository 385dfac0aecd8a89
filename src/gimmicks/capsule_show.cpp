#include "gimmicks/capsule_show.h"

#include "puzzle/gimmick_util.h"

namespace {

constexpr float PAUSE_AFTER_TWEEN = 0.4f;
constexpr char CLEAR_TRIGGER[] = "clear";
constexpr char CLEAR_STATE[] = "top_swap_sprite";
constexpr char TRIGGER_APPEAR[] = "appear";
constexpr char LOOP_STATE[] = "Loop";

// The shorter way round, and a little faster in the middle: the half-angle's chord is walked
// evenly.
float BlendAngles(float from, float to, float t) {
  return from + 2 * Lerp(Vec2(1, 0), Vec2::FromAngle(DeltaAngle(from, to) / 2), t).Angle();
}

bool HasPlayed(const Animator& animator, std::string_view state) {
  return animator.IsInState(state) && animator.State().normalized_time >= 1;
}

Routine CallWhenPlayed(Ref<Animator> animator, std::string state, Action<> done) {
  while (!HasPlayed(*animator, state)) co_await NextFrame();
  done();
}

}  // namespace

void CustomAnimationController::Describe(Fields<CustomAnimationController>& fields) {
  fields("m_AnimationTime", &CustomAnimationController::m_AnimationTime);
}

void CustomAnimationController::RequestTransformAnimation(Ref<SceneObject> object,
                                                          AnimationParams params, Action<> done) {
  if (!params.targetPosition && !params.targetRotation && !params.targetScale) return;
  StartRoutine(Tween(object, params, std::move(done)));
}

Routine CustomAnimationController::Tween(Ref<SceneObject> object, AnimationParams params,
                                         Action<> done) {
  const auto [position, angle, scale] = params;
  const GimmickUtil::LocalPose start = GimmickUtil::LocalPose::Of(*object);
  for (int frame = 0; frame * Time::DELTA < m_AnimationTime; ++frame) {
    const float t = frame * Time::DELTA / m_AnimationTime;
    if (position) object->SetLocalPosition(Lerp(start.position, *position, t));
    if (angle) object->SetLocalAngle(BlendAngles(start.angle, *angle, t));
    if (scale) object->SetLocalScale(Lerp(start.scale, *scale, t));
    co_await NextFrame();
    if (!object) co_return;
  }
  if (position) object->SetLocalPosition(*position);
  if (angle) object->SetLocalAngle(*angle);
  if (scale) object->SetLocalScale(*scale);
  co_await Seconds(PAUSE_AFTER_TWEEN);
  done();
}

void GachaAnimationController::AnimationParamter::Describe(Fields<AnimationParamter>& fields) {
  fields("triggerParam", &AnimationParamter::triggerParam);
  fields("HashString", &AnimationParamter::HashString);
}

void GachaAnimationController::Describe(Fields<GachaAnimationController>& fields) {
  using Self = GachaAnimationController;
  fields("m_OwlAnimator", &Self::m_OwlAnimator);
  fields("m_MoveAnimationParam", &Self::m_MoveAnimationParam);
  fields.Message("ExecGachaAnimation", &Self::ExecGachaAnimation);
}

void GachaAnimationController::ExecGachaAnimation() {
  if (m_State == AnimeState::DO || m_MoveAnimationParam.empty()) return;
  const int count = static_cast<int>(m_MoveAnimationParam.size());
  const AnimationParamter& move = m_MoveAnimationParam[Random::Range(0, count)];
  m_OwlAnimator->SetTrigger(move.triggerParam);
  m_State = AnimeState::DO;
  StartRoutine(
      CallWhenPlayed(m_OwlAnimator, move.HashString, [this] { m_State = AnimeState::IDLE; }));
}

void GachaAnimationController::RequestClearAnimation(Action<> done) {
  m_OwlAnimator->SetTrigger(CLEAR_TRIGGER);
  StartRoutine(CallWhenPlayed(m_OwlAnimator, CLEAR_STATE, std::move(done)));
}

void GachaTelopController::Describe(Fields<GachaTelopController>& fields) {
  fields("m_TelopAnimator", &GachaTelopController::m_TelopAnimator);
  fields.Message("StartTelopAnimation", &GachaTelopController::StartTelopAnimation);
}

void GachaTelopController::StartTelopAnimation() {
  m_TelopAnimator->SetTrigger(TRIGGER_APPEAR);
  StartRoutine(CallWhenPlayed(m_TelopAnimator, LOOP_STATE, [this] { OnEndTelopAnimation(); }));
}
