// What most gimmicks need: a place in the question's retry, and a few words about strokes and
// object trees.
#pragma once

#include <string>
#include <vector>

#include "engine/physics/collider.h"

inline namespace engine {
class Animator;
}

namespace GimmickUtil {

// Runs the action at every retry. False, with nothing registered, outside a question.
bool RegisterReset(Action<> action);

bool HasAnyTag(const SceneObject& object, const std::vector<std::string>& tags);
bool NameContains(const SceneObject& object, std::string_view part);

// For an angle in [0, 360). A window that reaches below 0 takes in the angles just short of 360.
bool IsAngleWithin(float angle, float base, float range);

// Of a stroke that is finished or still being drawn.
bool IsStrokeDot(const SceneObject& object);
// Empty unless the object is part of a stroke that has its body.
Ref<SceneObject> FinishedStrokeOf(const SceneObject& object);
// Gives its ink back. The player's stroke count stays.
void RemoveStroke(SceneObject& stroke);

// These two reach the object and all below it.
void PaintTree(Ref<SceneObject> object, Color color);
// Switches sprites and colliders; the objects keep running.
void SetTreePresent(Ref<SceneObject> object, bool present);

// Takes away the object's own body, if it has one. It stops moving at once.
void RemoveBody(SceneObject& object);

// Makes what the collider overlaps enter anew at the next step.
void RenewContacts(Collider& collider);

// An empty object under the question's root, to keep what a gimmick makes.
Ref<SceneObject> CreateInQuestion(std::string name);
// The next free object of a pool; empty when all are in use.
Ref<SceneObject> FirstInactiveChild(const SceneObject& pool);
// Destroys those that still exist, and empties the list.
void DestroyAll(std::vector<Ref<SceneObject>>& objects);

// Back to its first state and its parameters' defaults. Routines on its object end too.
void Rewind(Animator& animator);

Vec2 RandomPointIn(const Rect& area);

// An object's place under its parent, to come back to.
struct LocalPose {
  static LocalPose Of(const SceneObject& object);
  void ApplyTo(SceneObject& object) const;

  Vec3 position;
  float angle = 0;
  Vec3 scale{1, 1, 1};
};

}  // namespace GimmickUtil
