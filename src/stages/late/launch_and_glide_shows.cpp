// Questions whose scene judge clears only after a show of a fixed length, with the input locked: a
// robot launches upwards for two seconds (988), or the target glides into the goal and an
// animation plays for a second (989).
#include "engine/animation/animator.h"
#include "engine/graphics/renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "gimmicks/stroke_rules.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

constexpr float BURST_SECONDS = 2;
constexpr Vec2 THRUST = {0, 600};  // once a frame
constexpr float GLIDE_SECONDS = 0.3f;
constexpr float SHOW_SECONDS = 1;

Routine WaitThen(float seconds, std::function<void()> then) {
  co_await Seconds(seconds);
  then();
}

std::vector<Ref<Collider>> CollidersOf(std::initializer_list<const char*> names) {
  std::vector<Ref<Collider>> colliders;
  for (const char* name : names) {
    for (const Ref<Collider>& collider : FindByName(name)->GetComponents<Collider>()) {
      colliders.push_back(collider);
    }
  }
  return colliders;
}

// The robot flies off through strokes and two of the props; the question clears in the first
// frame after the burst, once the props are solid again and the flames stop.
void TheRobotLaunches(JudgeQuestion& question) {
  question.Judge().PreventGameClear();
  const Ref<SceneObject> robot = FindByName("Robo");
  const Ref<Body> body = robot->GetComponent<Body>();
  Rigidbody2DUtil::SetIsKinematic(body, false);
  robot->AddComponent<IgnoreDrawObject>();
  const Ref<SceneObject> bursts[] = {robot->FindChild("Burst0"), robot->FindChild("Burst1")};
  for (const Ref<SceneObject>& burst : bursts) burst->SetActive(true);
  robot->FindChild("Mounten")->SetActive(true);
  FindByName("parts_marloft_bottrelo_plavonta")->GetComponent<Animator>()->SetEnabled(true);
  FindWithTag(CHECK_TARGET_TAG)->Parent()->SetActive(false);
  const auto passed =
      CollidersOf({"parts_marloft_drenvolla_maneki1", "parts_marloft_drenvolla_maneki2"});
  for (const Ref<Collider>& collider : passed) collider->SetEnabled(false);

  struct Burst {
    bool on = true;
    bool finish = true;
  };
  const auto burst = std::make_shared<Burst>();
  question.SetIsReceiveInput(false);
  robot->AddComponent<EventTarget>()->AddOnUpdateDelegate(
      {&question, [&question, body, bursts, passed, burst](int) {
         if (burst->on) {
           body->AddForce(THRUST);
         } else if (burst->finish) {
           for (const Ref<Collider>& collider : passed) collider->SetEnabled(true);
           for (const Ref<SceneObject>& flames : bursts) {
             for (const auto& particles :
                  flames->GetComponentsInChildren<ParticleSystem>(Include::Inactive)) {
               particles->Stop();
             }
           }
           question.SetIsReceiveInput(true);
           question.Judge().GameClear();
         }
         burst->finish = burst->on;
       }});
  question.StartRoutine(WaitThen(BURST_SECONDS, [burst] { burst->on = false; }));
}

// The strokes vanish, the target glides into the goal and hides, and the animation plays.
void TheTargetGlidesIn(JudgeQuestion& question) {
  question.Judge().PreventGameClear();
  question.SetIsReceiveInput(false);
  PhysicsDrawManagerScript::Instance()->ClearDrewObjects();
  const Ref<SceneObject> goal = FindWithTag(CLEAR_TARGET_TAG);
  const Ref<Body> body = ExtendUtil::GetRigidbody(FindWithTag(CHECK_TARGET_TAG));
  Rigidbody2DUtil::SetIsKinematic(body, true);
  const Ref<SceneObject> carrier = &body->Object();
  carrier->AddComponent<AnimationNode>()->AnimatePosition(
      goal->Position(), GLIDE_SECONDS,
      {&question, [&question, carrier] {
         const auto sprites = ExtendUtil::GetComponentList<SpriteRenderer>(carrier);
         if (!sprites.empty()) sprites.front()->SetEnabled(false);
         for (const Ref<Collider>& collider : ExtendUtil::GetComponentList<Collider>(carrier)) {
           collider->SetEnabled(false);
         }
         question.Object().FindChild("Animation")->SetActive(true);
         question.StartRoutine(WaitThen(SHOW_SECONDS, [&question] {
           question.SetIsReceiveInput(true);
           question.Judge().GameClear();
         }));
       }});
}

}  // namespace

void AddLaunchAndGlideShowQuestions(Registry& registry) {
  AddJudgeRows(
      registry,
      {
          {.question = 988, .judge = JudgeSource::Scene, .on_judge_clear = TheRobotLaunches},
          {.question = 989, .judge = JudgeSource::Scene, .on_judge_clear = TheTargetGlidesIn},
      });
}
