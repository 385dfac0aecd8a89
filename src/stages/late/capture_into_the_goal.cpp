// One thing into the goal, and not the other (981). Whichever enters the goal is caught: it stops
// and glides upright into the goal's slot. The target is then lifted out with the goal, and only
// when the lift ends does it count; a decoy caught spoils the attempt until a retry.
#include "engine/graphics/renderer.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

constexpr float GLIDE_SECONDS = 0.3f;
constexpr float SLOT_BELOW_GOAL = 0.2f;
constexpr Vec3 TARGET_LIFTED_TO = {0, 0.3f, 0};
constexpr Vec3 GOAL_LIFTED_TO = {0, 0.5f, 0};
constexpr Vec3 GOAL_AT_REST = {0, -3.12f, 0};

Ref<SpriteRenderer> GoalSprite() {
  return ExtendUtil::GetComponentList<SpriteRenderer>(FindWithTag(CLEAR_TARGET_TAG)->Parent())
      .front();
}

// The slot lies just below where the goal's sprite sits in its parent, taken as a place in the
// world.
Vec3 Slot(const SpriteRenderer& goal) {
  const Vec3 at = goal.Object().LocalPosition();
  return {at.x, at.y - SLOT_BELOW_GOAL, 0};
}

// The element's body stops and glides upright into the slot; `then` follows the turn.
void Catch(QuestionElement& element, Vec3 slot, Action<> then = {}) {
  const Ref<Body> body = ExtendUtil::GetRigidbody(element.Object());
  const Ref<AnimationNode> node = body->Object().GetComponent<AnimationNode>();
  Rigidbody2DUtil::SetIsKinematic(body, true);
  node->AnimatePosition(slot, GLIDE_SECONDS);
  node->AnimateRotation(0, GLIDE_SECONDS, std::move(then));
}

void CaughtInTheGoal(JudgeQuestion& question) {
  const Ref<SpriteRenderer> goal = GoalSprite();
  const Vec3 slot = Slot(*goal);
  const Ref<QuestionElement> decoy = question.Elements()[0];
  const Ref<QuestionElement> target = question.Elements()[1];
  decoy->AddOnClearAction({&question, [decoy, slot](SceneObject&) { Catch(*decoy, slot); }});
  target->AddOnClearAction(
      {&question, [target, goal, slot](SceneObject&) {
         if (!target->CheckRotation()) return;
         target->PreventClearJudge();
         PhysicsDrawManagerScript::Instance()->ClearDrewObjects();
         Catch(*target, slot, {target.Get(), [target, goal] {
                                 const Ref<Body> body = ExtendUtil::GetRigidbody(target->Object());
                                 body->Object().GetComponent<AnimationNode>()->AnimatePosition(
                                     TARGET_LIFTED_TO, GLIDE_SECONDS);
                                 goal->Object().GetComponent<AnimationNode>()->AnimatePosition(
                                     GOAL_LIFTED_TO, GLIDE_SECONDS,
                                     {target.Get(), [target] { target->SetClear(true); }});
                               }});
       }});
  question.RegisterResetDelegate(
      {&question, [decoy, target, goal] {
         for (const Ref<AnimationNode>& node : FindComponents<AnimationNode>()) {
           node->ClearAnimation();
         }
         for (const Ref<QuestionElement>& caught : {decoy, target}) {
           Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(caught->Object()), false);
         }
         goal->Object().SetPosition(GOAL_AT_REST);
       }});
}

}  // namespace

void AddCaptureIntoTheGoalQuestion(Registry& registry) {
  const Compare meets_the_goal = {.mine = "", .target = CLEAR_TARGET_TAG};
  AddJudgeRows(registry,
               {{.question = 981,
                 .judge = JudgeSource::Scene,
                 .elements = {{.objects = Item(), .compare = meets_the_goal, .default_clear = true},
                              {.objects = Target(), .compare = meets_the_goal}},
                 .extras = {CaughtInTheGoal}}});
}
