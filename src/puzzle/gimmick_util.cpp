/*
 * Shared helpers for gimmicks, free functions that keep no state between calls. They find the
 * current question, the stroke pool or the question's root afresh at each use. The tree helpers
 * work on component lists gathered from an object, and LocalPose stores a placement by value so
 * that it can be put back later.
 */
#include "puzzle/gimmick_util.h"

#include <algorithm>

#include "engine/graphics/renderer.h"
#include "framework/extend_util.h"
#include "puzzle/object_pool_manager_script.h"
#include "puzzle/question_base.h"
#include "puzzle/rigidbody_2d_util.h"

namespace GimmickUtil {

bool RegisterReset(Action<> action) {
  const Ref<QuestionBase> question = QuestionBase::Current();
  if (question) question->RegisterResetDelegate(std::move(action));
  // The result is the caller's only sign that no retry will ever run the action.
  return static_cast<bool>(question);
}

bool HasAnyTag(const SceneObject& object, const std::vector<std::string>& tags) {
  return std::ranges::find(tags, object.Tag()) != tags.end();
}

bool NameContains(const SceneObject& object, std::string_view part) {
  return object.Name().find(part) != std::string::npos;
}

bool IsAngleWithin(float angle, float base, float range) {
  const float lowest = base - range;
  // For base 10 and range 20 the window is -10 to 30. An angle of 350 becomes -10 and is inside;
  // 300 becomes -60 and is not. Angles up to 180 are compared as they are.
  if (angle > 180 && lowest < 0) angle -= 360;
  return lowest <= angle && angle <= base + range;
}

bool IsStrokeDot(const SceneObject& object) {
  return object.Parent() && object.Parent()->HasTag(DRAW_ROOT_TAG);
}

Ref<SceneObject> FinishedStrokeOf(const SceneObject& object) {
  const Ref<Body> body = Body::Owning(object);
  // The tag is checked on the body's object, not on the part passed in, so a part owned by some
  // other body gives an empty result.
  return body && body->HasTag(DRAW_ROOT_TAG) ? body->Object() : Ref<SceneObject>();
}

void RemoveStroke(SceneObject& stroke) {
  const auto pool = ObjectPoolManagerScript::Instance();
  // The dots go to the pool while they are still listed under the stroke; only then is the root
  // destroyed.
  for (const Ref<SceneObject>& dot : stroke.Children()) {
    pool->ReleaseObject(ObjectPoolManagerScript::ObjKind::DRAW_OBJ, dot);
  }
  stroke.Destroy();
}

void PaintTree(Ref<SceneObject> object, Color color) {
  for (const auto& sprite : ExtendUtil::GetComponentList<SpriteRenderer>(object)) {
    sprite->SetColor(color);
  }
}

void SetTreePresent(Ref<SceneObject> object, bool present) {
  for (const auto& sprite : ExtendUtil::GetComponentList<SpriteRenderer>(object)) {
    sprite->SetEnabled(present);
  }
  for (const auto& collider : ExtendUtil::GetComponentList<Collider>(object)) {
    collider->SetEnabled(present);
  }
}

void RemoveBody(SceneObject& object) {
  // Handles several bodies on one object, and does nothing when there is none.
  for (const Ref<Body>& body : object.GetComponents<Body>()) {
    // A physics step can come before the destruction does.
    Rigidbody2DUtil::SetIsKinematic(body, true);
    body->Destroy();
  }
}

void RenewContacts(Collider& collider) {
  collider.SetEnabled(false);
  collider.SetEnabled(true);
}

Ref<SceneObject> CreateInQuestion(std::string name) {
  return SceneObject::Create(std::move(name), FindWithTag(QUEST_MAIN_TAG));
}

Ref<SceneObject> FirstInactiveChild(const SceneObject& pool) {
  for (SceneObject* child : pool.ChildView()) {
    // An object counts as free by its own active flag. The caller has to activate it to claim it,
    // or the next call returns the same one.
    if (!child->IsActiveSelf()) return child;
  }
  return {};
}

void DestroyAll(std::vector<Ref<SceneObject>>& objects) {
  // The list is emptied before the first Destroy, so code that looks at it meanwhile finds no
  // half-destroyed entries.
  for (const Ref<SceneObject>& object : std::exchange(objects, {})) {
    if (object) object->Destroy();
  }
}

void Rewind(Animator& animator) {
  // The object ends up active even if it was inactive before the call.
  animator.Object().SetActive(false);
  animator.Object().SetActive(true);
}

Vec2 RandomPointIn(const Rect& area) {
  const float x = Random::Range(area.min.x, area.max.x);
  return {x, Random::Range(area.min.y, area.max.y)};
}

LocalPose LocalPose::Of(const SceneObject& object) {
  return {object.LocalPosition(), object.LocalAngle(), object.LocalScale()};
}

// The values are relative to the parent, so the object returns to its old place only under the
// same parent, and only if that has not moved.
void LocalPose::ApplyTo(SceneObject& object) const {
  object.SetLocalScale(scale);
  object.SetLocalAngle(angle);
  object.SetLocalPosition(position);
}

}  // namespace GimmickUtil
