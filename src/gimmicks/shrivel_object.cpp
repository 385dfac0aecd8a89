/*
 * Shrinks an object shortly after a hit and restores it on reset. OnCollisionEnter filters the
 * hits and calls Shrivel, which only arms `counter`; OnUpdate counts it down and starts the tween.
 * OnStart must have run before either OnUpdate's tween or Reset, since it sets `mAnimation` and
 * the scale to return to.
 */
#include "gimmicks/shrivel_object.h"

#include "engine/scene/fields.h"
#include "framework/extend_util.h"
#include "puzzle/gimmick_util.h"

void ShrivelObject::Describe(Fields<ShrivelObject>& fields) {
  fields("shriveledScale", &ShrivelObject::shriveledScale);
  fields("lifeTime", &ShrivelObject::lifeTime);
  fields("validTags", &ShrivelObject::validTags);
  fields.Message("Shrivel", &ShrivelObject::Shrivel);
}

std::vector<Ref<ShrivelObject>> ShrivelObject::InitAll(std::string_view tag) {
  std::vector<Ref<ShrivelObject>> added;
  for (const Ref<SceneObject>& object : FindAllWithTag(tag)) {
    added.push_back(object->AddComponent<ShrivelObject>());
  }
  return added;
}

void ShrivelObject::OnCreate() { ExtendUtil::SetColor(Object(), DefaultColor); }

void ShrivelObject::OnStart() {
  const Ref<Body> body = Body::Owning(Object());
  SceneObject& whole = body ? body->Object() : Object();
  mAnimation = whole.AddComponent<AnimationNode>();
  mInitialScale = whole.LocalScale().XY();
}

void ShrivelObject::OnCollisionEnter(const Collision& collision) {
  if (!IsInGame() || mIsShriveled) return;
  const SceneObject& other = collision.OtherObject();
  if (GimmickUtil::IsStrokeDot(other) || GimmickUtil::HasAnyTag(other, validTags)) Shrivel();
}

void ShrivelObject::Shrivel() {
  mIsShriveled = true;
  counter = 1;
}

void ShrivelObject::OnUpdate() {
  // Shrivel sets 1: the first update lowers it to 0 and returns, the second lowers it to IDLE and
  // goes on, so the tween starts just once.
  if (counter == IDLE || counter-- > 0) return;
  const Vec2 scale = mAnimation->Object().LocalScale().XY();
  mAnimation->AnimateScale(Vec3(scale * shriveledScale), lifeTime);
}

void ShrivelObject::Reset() {
  mIsShriveled = false;
  counter = IDLE;
  // The tween has to go first, or it would carry on over the restored scale.
  mAnimation->ClearAnimation();
  mAnimation->Object().SetLocalScale(mInitialScale);
}
