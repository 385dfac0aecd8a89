// Stateless helpers on scene objects, shared by the gimmicks and the question scripts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.h"

inline namespace engine {
class Animator;
class Body;
class SpriteRenderer;
struct AnimatorState;
}  // namespace engine

namespace ExtendUtil {

// The body on the object or on its nearest ancestor that has one.
Ref<Body> GetRigidbody(Ref<SceneObject> object);

// On the object and all below it, inactive ones included, depth-first.
template <class T>
std::vector<Ref<T>> GetComponentList(Ref<SceneObject> object) {
  return object->GetComponentsInChildren<T>(Include::Inactive);
}

// For every pair of one collider from each tree.
void IgnoreChildlenCollisions(Ref<SceneObject> first, Ref<SceneObject> second, bool ignore = true);

// Tints the object's sprite, if it has one, and returns that.
Ref<SpriteRenderer> SetColor(Ref<SceneObject> object, Color color);

// Switches the object's collider and sprite; the object itself keeps running.
void SetObjectActive(Ref<SceneObject> object, bool active);

// Whether a question is loaded. Gimmicks do nothing outside one.
bool IsInGame();

// The number that the text's digits make together: "a1b2" gives 12. 0 without digits, or when they
// do not fit.
int GetIntFormString(std::string_view text);

// How far an angle in [0, 360) is from 0: 350 gives 10.
float CorrectRotation(float degrees);

// The direction of the object's own up, from its local angle.
float GetRadian(Ref<SceneObject> object);

// The unit vector that points at `to` from `from`; (1, 0) when they are equal.
Vec2 GetVectorBetweenCoords(Vec2 to, Vec2 from);

Vec2 GetWorldScale(Ref<SceneObject> object);

AnimatorState GetAnimatorInfo(Ref<Animator> animator);

// The asset path of a data file that is installed with the game.
std::string GetStreamingAssetPath(std::string_view file_name);

}  // namespace ExtendUtil
