/*
 * Runs a bomb from its first touch to its return on a reset. A collision calls Ignite, which
 * freezes the body, swaps the bomb's colliders for the blast area and starts two animations. While
 * these run, the area reports the colliders it meets and each body gets one push; the end of the
 * scale animation removes the bomb and cuts its rope. OnReset puts back what OnStart recorded, so
 * the recording must come before any blast.
 */
#include "gimmicks/bomb_object.h"

#include <algorithm>

#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "gimmicks/anchored_joint_line_renderer.h"
#include "puzzle/gimmick_util.h"
#include "puzzle/rigidbody_2d_util.h"

void BombObject::ExplodeColorSettings::Describe(Fields<ExplodeColorSettings>& fields) {
  fields("targetRenderer", &ExplodeColorSettings::targetRenderer);
  fields("explodeColor", &ExplodeColorSettings::explodeColor);
}

void BombObject::Describe(Fields<BombObject>& fields) {
  using Self = BombObject;
  fields("power", &Self::power);
  fields("lifeTime", &Self::lifeTime);
  fields("maxSize", &Self::maxSize);
  fields("centerOffset", &Self::centerOffset);
  fields("areaCollider", &Self::areaCollider);
  fields("bombCollision", &Self::bombCollision);
  fields("ignoreObjects", &Self::ignoreObjects);
  fields("ignoreTags", &Self::ignoreTags);
  fields("colorSettings", &Self::colorSettings);
  fields("useTag", &Self::useTag);
  fields("targetTag", &Self::targetTag);
}

void BombObject::OnCreate() {
  const auto sprite = GetComponent<SpriteRenderer>();
  // A renderer chosen in the scene wins. The default target colour is the sprite's own at zero
  // alpha, so only its opacity changes. OnStart needs one of the two renderers.
  if (sprite && !colorSettings.targetRenderer) {
    colorSettings = {sprite, sprite->GetColor().WithAlpha(0)};
  }
}

void BombObject::OnStart() {
  selfRigidbody = Body::Owning(Object());
  isKinematicLog = selfRigidbody && selfRigidbody->IsKinematic();
  // The blast scales the whole object that owns the body, not just the part that carries this
  // component.
  SceneObject& whole = selfRigidbody ? selfRigidbody->Object() : Object();
  log = {whole.LocalScale(), colorSettings.targetRenderer->GetColor()};
  scaleAnim = whole.AddComponent<AnimationNode>();
  colorAnim = colorSettings.targetRenderer->Object().AddComponent<AnimationNode>();

  areaCollider->Object().AddComponent<EventTarget>()->AddOnHitAction(
      EventTarget::TriggerAction(this, &BombObject::OnBlastReach));
  // The area stays off until Ignite, so nothing is reported as reached beforehand.
  areaCollider->SetEnabled(false);
}

void BombObject::OnCollisionEnter(const Collision& collision) {
  const SceneObject& other = collision.OtherObject();
  if ((useTag && other.HasTag(targetTag)) || GimmickUtil::IsStrokeDot(other)) Ignite();
}

void BombObject::Ignite() {
  // A second touch during the blast must not restart it, and a touch before OnStart finds no
  // animation node yet.
  if (hasEffect || !scaleAnim) return;
  hasEffect = true;
  isExploded = true;
  if (selfRigidbody) Rigidbody2DUtil::SetIsKinematic(selfRigidbody, true);
  SetBlasting(true);
  colorAnim->AnimateColor(colorSettings.explodeColor, lifeTime);
  // The scale animation alone reports the end; the colour runs beside it for the same time.
  scaleAnim->AnimateScale(Vec3(maxSize), lifeTime, {this, &BombObject::OnBlastEnd});
}

void BombObject::OnBlastEnd() {
  hasEffect = false;
  SetStatus(false);
}

void BombObject::OnBlastReach(Collider& other) {
  const Ref<Body> body = Body::Owning(other.Object());
  if (!hasEffect || !body || IsSpared(body->Object())) return;
  // A body with several colliders is reported more than once; insert succeeds only the first time,
  // so it is pushed once.
  if (!areadyHitted.insert(body->InstanceId()).second) return;

  Vec2 center = Object().Position().XY();
  if (centerOffset) center += centerOffset->Position().XY();
  const Vec2 away = ExtendUtil::GetVectorBetweenCoords(body->Object().Position().XY(), center);
  // Scaling by mass gives light and heavy bodies the same change of speed: with power 5, a mass of
  // 2 gets a factor of 10.
  body->AddForce(away * power * body->Mass());
}

bool BombObject::IsSpared(const SceneObject& object) const {
  const auto is_listed = [this](const SceneObject* candidate) {
    const auto is_it = [candidate](const auto& listed) { return listed.Get() == candidate; };
    return std::ranges::any_of(ignoreObjects, is_it) ||
           GimmickUtil::HasAnyTag(*candidate, ignoreTags);
  };
  // One listed or tagged child is enough to spare the whole object.
  return is_listed(&object) || std::ranges::any_of(object.ChildView(), is_listed);
}

void BombObject::SetStatus(bool is_active) {
  GimmickUtil::SetTreePresent(scaleAnim->Object(), is_active);
  // The rope is optional. It follows the bomb: cut when the bomb goes, mended when it returns.
  const auto rope = GetComponent<AnchoredJointLineRenderer>();
  if (!rope) return;
  if (is_active) {
    rope->Reset();
  } else {
    rope->Cut();
  }
}

void BombObject::SetBlasting(bool blasting) {
  for (const Ref<Collider>& collider : bombCollision) collider->SetEnabled(!blasting);
  areaCollider->SetEnabled(blasting);
}

void BombObject::OnReset() {
  hasEffect = false;
  isExploded = false;
  SetStatus(true);
  areadyHitted.clear();
  // The animations are cleared before scale and colour are restored, so that a blast cut short by
  // the reset cannot go on changing them.
  scaleAnim->ClearAnimation();
  colorAnim->ClearAnimation();
  scaleAnim->Object().SetLocalScale(log.scale);
  colorSettings.targetRenderer->SetColor(log.color);
  // Ignite made the body kinematic; one that was so from the start must remain so.
  if (selfRigidbody) Rigidbody2DUtil::SetIsKinematic(selfRigidbody, isKinematicLog);
  SetBlasting(false);
}
