// The target that strikes the slot slides into it, and a wedge then closes the slot behind it.
#include "engine/physics/collider.h"
#include "framework/animation_node.h"
#include "stages/judge/clear_effects.h"
#include "stages/judge/families.h"
#include "stages/judge/judge_question.h"

namespace {

constexpr char WEDGE_NAME[] = "parts_triangle";

// Reaches only the colliders on the object itself, not those of its children.
void SwitchOffColliders(SceneObject& object) {
  for (const auto& collider : object.GetComponents<Collider>()) collider->SetEnabled(false);
}

void CloseSlot(const Touch& touch, Action<> done) {
  // Makes the target a child of the slot's object, so that it follows from now on.
  touch.other.SetParent(touch.it);
  const auto node = FindByName(WEDGE_NAME)->AddComponent<AnimationNode>();
  // The callback goes to the animation and is not called here, so whatever waits for it also waits
  // for the wedge.
  node->AnimatePosition({-1.06f, -3.54f, 1}, 1, std::move(done));
}

}  // namespace

void AddSlotQuestion(Registry& registry) {
  const TouchAction slide =
      SlideIntoGoal({.seconds = 0.3f, .turn_to = 0, .offset = {-1, 0, 0}}, CloseSlot);
  AddJudgeRows(registry, {{.question = 358,
                           .sensor = Sensor{.kind = CollisionType::COLLISION_ENTER,
                                            .on_clear = [slide](const Touch& touch) {
                                              // Both sets of colliders go off before the slide
                                              // starts, so wedge and target cannot block or push
                                              // each other on the way.
                                              SwitchOffColliders(*FindByName(WEDGE_NAME));
                                              SwitchOffColliders(touch.other);
                                              slide(touch);
                                            }}}});
}
