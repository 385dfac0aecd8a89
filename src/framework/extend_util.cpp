/*
 * Small lookups, switches and conversions that keep no state between calls. Several use a
 * component without testing for it, so the object has to carry it.
 */
#include "framework/extend_util.h"

#include <charconv>

#include "engine/animation/animator.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/physics.h"
#include "puzzle/question_base.h"

namespace ExtendUtil {

Ref<Body> GetRigidbody(Ref<SceneObject> object) { return object->GetComponentInParent<Body>(); }

void IgnoreChildlenCollisions(Ref<SceneObject> first, Ref<SceneObject> second, bool ignore) {
  // Collected once, as the inner loop goes through this list again for each collider of the first
  // tree.
  const auto others = GetComponentList<Collider>(second);
  for (const Ref<Collider> collider : GetComponentList<Collider>(first)) {
    for (const Ref<Collider> other : others) Physics::IgnoreCollision(*collider, *other, ignore);
  }
}

Ref<SpriteRenderer> SetColor(Ref<SceneObject> object, Color color) {
  const auto renderer = object->GetComponent<SpriteRenderer>();
  if (renderer) renderer->SetColor(color);
  return renderer;
}

void SetObjectActive(Ref<SceneObject> object, bool active) {
  // The object must have both a collider and a sprite; unlike in SetColor, neither is optional
  // here.
  object->GetComponent<Collider>()->SetEnabled(active);
  object->GetComponent<SpriteRenderer>()->SetEnabled(active);
}

bool IsInGame() { return static_cast<bool>(QuestionBase::Current()); }

int GetIntFormString(std::string_view text) {
  std::string digits(text);
  // Signs and points go too: "-5" gives 5 and "1.5" gives 15.
  std::erase_if(digits, [](char c) { return c < '0' || c > '9'; });
  int number = 0;
  // On overflow from_chars leaves the number untouched, so it stays 0.
  std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return number;
}

float CorrectRotation(float degrees) {
  // 200 gives |200 - 360| = 160, and 180 stays 180.
  return std::abs(degrees) < 180 ? std::abs(degrees) : std::abs(degrees - 360);
}

// An unrotated object gives 90 degrees, or pi / 2: straight up.
float GetRadian(Ref<SceneObject> object) { return (object->LocalAngle() + 90) * DEG_TO_RAD; }

Vec2 GetVectorBetweenCoords(Vec2 to, Vec2 from) { return Vec2::FromAngle((to - from).Angle()); }

Vec2 GetWorldScale(Ref<SceneObject> object) { return object->WorldScale(); }

AnimatorState GetAnimatorInfo(Ref<Animator> animator) { return animator->State(); }

std::string GetStreamingAssetPath(std::string_view file_name) {
  return "texts/" + std::string(file_name);
}

}  // namespace ExtendUtil
