/*
 * Runs the timed parts of the show as frame-by-frame routines that report back through a callback.
 * One part tweens an object's local pose. The other two set a trigger on an animator and then poll
 * it until a named state has played through once. Both of those share CallWhenPlayed and
 * HasPlayed, so the state's path must match the animator exactly: the wait has no time limit, and
 * a path that never matches never calls back.
 */
#include "gimmicks/capsule_show.h"

#include "engine/scene/fields.h"
#include "puzzle/gimmick_util.h"

namespace {

constexpr float PAUSE_AFTER_TWEEN = 0.4f;
constexpr char CLEAR_TRIGGER[] = "clear";
constexpr char TRIGGER_APPEAR[] = "appear";
// An animator has one layer; a state's full path is the layer's name, a dot and the state's name.
constexpr std::string_view BASE_LAYER = "Base Layer.";
// These paths must begin with BASE_LAYER, because HasPlayed compares only what follows it with the
// animator's bare state name.
constexpr std::string_view HASH_CLEAR = "Base Layer.top_swap_sprite";
constexpr std::string_view HASH_LOOP = "Base Layer.Loop";

// The shorter way round, and a little faster in the middle: the half-angle's chord is walked
// evenly.
float BlendAngles(float from, float to, float t) {
  // Halving the angle keeps the chord clear of the origin, where a direction would be undefined: a
  // half turn becomes a quarter turn. From 0 to 180 at t = 0.25 the point is (0.75, 0.25), at
  // about 18.4 degrees, so the result is about 36.9 instead of an even 45; at t = 0.5 it is
  // exactly 90.
  return from + 2 * Lerp(Vec2(1, 0), Vec2::FromAngle(DeltaAngle(from, to) / 2), t).Angle();
}

bool HasPlayed(const Animator& animator, std::string_view full_path) {
  const AnimatorState state = animator.State();
  return full_path.starts_with(BASE_LAYER) && full_path.substr(BASE_LAYER.size()) == state.name &&
         state.normalized_time >= 1;
}

// The path is taken by value because the routine outlives the call that started it.
Routine CallWhenPlayed(Ref<Animator> animator, std::string full_path, Action<> done) {
  while (!HasPlayed(*animator, full_path)) co_await NextFrame();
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
  // Taken once, before the first step, so that every frame blends from the same pose and not from
  // the one just written.
  const GimmickUtil::LocalPose start = GimmickUtil::LocalPose::Of(*object);
  // With an animation time of 0 the loop body never runs, so nothing is divided by zero and the
  // object goes straight to its target.
  for (int frame = 0; frame * Time::DELTA < m_AnimationTime; ++frame) {
    const float t = frame * Time::DELTA / m_AnimationTime;
    if (position) object->SetLocalPosition(Lerp(start.position, *position, t));
    if (angle) object->SetLocalAngle(BlendAngles(start.angle, *angle, t));
    if (scale) object->SetLocalScale(Lerp(start.scale, *scale, t));
    co_await NextFrame();
    // The object may have been destroyed during the wait; the routine then ends without calling
    // `done`.
    if (!object) co_return;
  }
  // In the loop t stays below 1, so the exact target is written here. It also normalises the
  // angle: from 350 to 10 the blend climbs towards 370, and this sets 10.
  if (position) object->SetLocalPosition(*position);
  if (angle) object->SetLocalAngle(*angle);
  if (scale) object->SetLocalScale(*scale);
  co_await Seconds(PAUSE_AFTER_TWEEN);
  done();
}

void GachaAnimationController::AnimationParamter::Describe(Fields<AnimationParamter>& fields) {
  fields("triggerParam", &AnimationParamter::triggerParam);
  fields("HashString", &AnimationParamter::HashString);
  fields("LimitPos", &AnimationParamter::LimitPos);
}

void GachaAnimationController::Describe(Fields<GachaAnimationController>& fields) {
  using Self = GachaAnimationController;
  fields("m_OwlAnimator", &Self::m_OwlAnimator);
  fields("m_HashLayer", &Self::m_HashLayer);
  fields("m_MoveAnimationParam", &Self::m_MoveAnimationParam);
  fields.Message("ExecGachaAnimation", &Self::ExecGachaAnimation);
}

void GachaAnimationController::ExecGachaAnimation() {
  // The empty list must be turned away here, since a move is indexed just below.
  if (m_State == AnimeState::DO || m_MoveAnimationParam.empty()) return;
  const int count = static_cast<int>(m_MoveAnimationParam.size());
  const AnimationParamter& move = m_MoveAnimationParam[Random::Range(0, count)];
  m_OwlAnimator->SetTrigger(move.triggerParam);
  m_State = AnimeState::DO;
  // Only this callback returns the state to IDLE. The layer prefix and the move's state must
  // therefore join into a path that HasPlayed accepts, or later calls are ignored.
  StartRoutine(CallWhenPlayed(m_OwlAnimator, m_HashLayer + move.HashString,
                              [this] { m_State = AnimeState::IDLE; }));
}

// Leaves m_State alone, so it does not wait for an idle move to finish.
void GachaAnimationController::RequestClearAnimation(Action<> done) {
  m_OwlAnimator->SetTrigger(CLEAR_TRIGGER);
  StartRoutine(CallWhenPlayed(m_OwlAnimator, std::string(HASH_CLEAR), std::move(done)));
}

void GachaTelopController::Describe(Fields<GachaTelopController>& fields) {
  fields("m_TelopAnimator", &GachaTelopController::m_TelopAnimator);
  fields.Message("StartTelopAnimation", &GachaTelopController::StartTelopAnimation);
}

void GachaTelopController::StartTelopAnimation() {
  m_TelopAnimator->SetTrigger(TRIGGER_APPEAR);
  // Waits for the state after the appearance, "Loop", to run through once, and then notifies the
  // listeners.
  StartRoutine(
      CallWhenPlayed(m_TelopAnimator, std::string(HASH_LOOP), [this] { OnEndTelopAnimation(); }));
}
