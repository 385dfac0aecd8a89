/*
 * Changes an object's scale or tag in answer to collisions. TouchOnScale puts a forwarder on its
 * colliders' objects, and OnHit gathers their hits, picks the next size and leaves the easing to
 * Update. TagSwitcher changes once and then waits for a reset.
 */
#include "gimmicks/touch_on_scale.h"

#include "engine/scene/fields.h"
#include "puzzle/gimmick_util.h"

namespace jp::co::vesko::physics {

void TouchOnScaleData::Describe(Fields<TouchOnScaleData>& fields) {
  fields("triggerOnDraw", &TouchOnScaleData::triggerOnDraw);
  fields("targetTagList", &TouchOnScaleData::targetTagList);
  fields("scale", &TouchOnScaleData::scale);
  fields("scaleTime", &TouchOnScaleData::scaleTime);
  fields("useScaleLimit", &TouchOnScaleData::useScaleLimit);
  fields("limitSizeMax", &TouchOnScaleData::limitSizeMax);
  fields("limitSizeMin", &TouchOnScaleData::limitSizeMin);
}

void TouchOnScale::Start() {
  for (const Ref<Collider>& collider : ExtendUtil::GetComponentList<Collider>(Object())) {
    collider->Object().GetOrAddComponent<TouchOnScaleCollision>();
  }
}

void TouchOnScale::OnHit(const Collision& collision) {
  // A hit on the object itself can come in twice, directly and through the forwarder. The first
  // starts a step, and this drops the second.
  if (isScaling) return;
  const SceneObject& other = collision.OtherObject();
  const bool is_stroke = data->triggerOnDraw && GimmickUtil::FinishedStrokeOf(other);
  if (!is_stroke && !GimmickUtil::HasAnyTag(other, data->targetTagList)) return;
  targetScale += Vec2(data->scale, data->scale);
  if (!data->useScaleLimit || !StopAtLimit()) StartScale(targetScale);
}

bool TouchOnScale::StopAtLimit() {
  const bool is_upper = data->limitSizeMax != Vec2();
  const Vec2 limit = is_upper ? data->limitSizeMax : data->limitSizeMin;
  if (limit == Vec2()) return false;
  const auto stop = [is_upper](float& size, float bound) {
    const bool is_reached = is_upper ? size >= bound : size <= bound;
    if (is_reached) size = bound;
    return is_reached;
  };
  // With a limit of 2 and steps of 0.3, the scale goes 1, 1.3, 1.6, 1.9. The next target, 2.2, is
  // cut to 2 but no step starts, so the object stays at 1.9.
  return stop(targetScale.x, limit.x) || stop(targetScale.y, limit.y);
}

void TouchOnScale::StartScale(Vec2 target) {
  // The easing starts from `scale`, which changes only when a step has finished or at a reset. A
  // call in mid-step therefore starts again from where that step began.
  targetScale = target;
  time = 0;
  isScaling = true;
}

void TouchOnScale::Update() {
  if (!isScaling) return;
  if (time > data->scaleTime) {
    scale = targetScale;
    isScaling = false;
  }
  // A `scaleTime` of 0 gives 1 here and is not divided by. The full size then shows at once, and
  // the step is closed in the next update.
  const float progress = time < data->scaleTime ? time / data->scaleTime : 1;
  Object().SetLocalScale(Lerp(scale, targetScale, progress));
  time += Time::DELTA;
}

void TouchOnScale::OnReset() {
  scale = targetScale = {1, 1};
  isScaling = false;
  Object().SetLocalScale(scale);
}

void TouchOnScaleCollision::OnCollisionEnter(const Collision& collision) {
  if (const auto owner = Object().GetComponentInParent<TouchOnScale>()) owner->OnHit(collision);
}

void TagSwitcher::Describe(Fields<TagSwitcher>& fields) {
  fields("tagA", &TagSwitcher::tagA);
  fields("tagB", &TagSwitcher::tagB);
  fields("collisionTag", &TagSwitcher::collisionTag);
}

void TagSwitcher::OnCollisionEnter(const Collision& collision) {
  if (!IsInGame() || isCollisioned || !collision.OtherObject().HasTag(collisionTag)) return;
  isCollisioned = true;
  // The tag changes before the contacts are renewed, so whatever the renewal sets off already
  // finds `tagB`.
  Object().SetTag(tagB);
  GimmickUtil::RenewContacts(*GetComponent<Collider>());
}

void TagSwitcher::OnReset() {
  Object().SetTag(tagA);
  isCollisioned = false;
}

}  // namespace jp::co::vesko::physics
