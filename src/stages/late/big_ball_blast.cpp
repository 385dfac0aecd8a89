// The ball meets three things (895): the target on the left swallows it, the man kicks it up, and
// the big ball on the right blasts, swelling black, flinging every body straight away from itself
// and taking the walls of the field away. A retry undoes it all; leaving puts the walls back.
#include <cmath>

#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "puzzle/rigidbody_2d_util.h"
#include "stages/judge/judge_question.h"
#include "stages/late/families.h"

namespace {

constexpr float KICK = 800;
constexpr float BLAST = 1000;  // per unit of mass, so that every body speeds off alike
constexpr float SWELL_SECONDS = 0.2f;
constexpr Vec3 SWOLLEN = {10, 10, 0};
constexpr Vec3 UNSWOLLEN = {1, 1, 0};
constexpr Color BLACK = {0, 0, 0, 1};

// Each body is pushed along the line from the centre to it; one at the centre along +x.
void FlingAwayFrom(Vec2 root) {
  for (const Ref<SceneObject> part : FindAllWithTag(QUEST_ROOT_TAG)) {
    const Ref<Body> body = ExtendUtil::GetRigidbody(part);
    const Vec2 away = part->Position().XY() - root;
    const float angle = std::atan2(away.y, away.x);
    const float force = BLAST * body->Mass();
    body->AddForce({std::cos(angle) * force, std::sin(angle) * force});
  }
}

struct Walls {
  Walls()
      : bottom(FindWithTag(FIELD_BOTTOM_TAG)),
        right(FindWithTag(FIELD_RIGHT_TAG)),
        left(FindWithTag(FIELD_LEFT_TAG)) {}

  void Show(bool shown) const {
    for (const Ref<SceneObject>& wall : {bottom, right, left}) {
      ExtendUtil::SetObjectActive(wall, shown);
    }
  }

  Ref<SceneObject> bottom;
  Ref<SceneObject> right;
  Ref<SceneObject> left;
};

// A listener for collisions with the ball, given the ball.
EventTarget::CollisionAction WithTheBall(Entity* owner, std::function<void(SceneObject&)> act) {
  return {owner, [act](const Collision& collision) {
            if (collision.OtherObject().HasTag(CHECK_TARGET_TAG)) act(collision.OtherObject());
          }};
}

void TheBallMeetsThreeThings(JudgeQuestion& question) {
  const Ref<SceneObject> man = FindWithTag(QUEST_ITEM_TAG);
  const Ref<SceneObject> left_target = FindWithTag(LEFT_CHECK_TARGET_TAG);
  const Ref<SceneObject> big_ball = FindWithTag(RIGHT_CHECK_TARGET_TAG);
  const Ref<SceneObject> ball = FindWithTag(CHECK_TARGET_TAG);
  const Walls walls;

  left_target->AddComponent<EventTarget>()->AddOnHitAction(WithTheBall(
      &question, [](SceneObject& swallowed) { ExtendUtil::SetObjectActive(swallowed, false); }));
  man->AddComponent<EventTarget>()->AddOnHitAction(
      WithTheBall(&question, [man, ball](SceneObject& kicked) {
        ExtendUtil::IgnoreChildlenCollisions(man, ball, true);
        ExtendUtil::GetRigidbody(kicked)->AddForce({0, KICK});
      }));
  big_ball->AddComponent<EventTarget>()->AddOnHitAction(
      WithTheBall(&question, [big_ball, walls](SceneObject&) {
        big_ball->GetComponent<Collider>()->SetEnabled(false);
        Ref<AnimationNode> tween = big_ball->GetComponent<AnimationNode>();
        if (!tween) tween = big_ball->AddComponent<AnimationNode>();
        tween->AnimateScale(SWOLLEN, SWELL_SECONDS);
        tween->AnimateColor(BLACK, SWELL_SECONDS);
        Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(big_ball), true);
        FlingAwayFrom(big_ball->Position().XY());
        walls.Show(false);
      }));

  question.RegisterResetDelegate(
      {&question, [man, ball, big_ball, walls] {
         if (const auto tween = big_ball->GetComponent<AnimationNode>()) tween->ClearAnimation();
         big_ball->GetComponent<Collider>()->SetEnabled(true);
         ExtendUtil::SetColor(big_ball, Color::White());
         Rigidbody2DUtil::SetIsKinematic(ExtendUtil::GetRigidbody(big_ball), false);
         big_ball->SetLocalScale(UNSWOLLEN);
         ExtendUtil::SetObjectActive(FindWithTag(CHECK_TARGET_TAG), true);
         walls.Show(true);
         ExtendUtil::IgnoreChildlenCollisions(man, ball, false);
       }});
  question.RegisterReleaseDelegate({&question, [walls] { walls.Show(true); }});
}

}  // namespace

void AddBigBallBlastQuestion(Registry& registry) {
  AddJudgeRows(
      registry,
      {{.question = 895, .judge = JudgeSource::Scene, .extras = {TheBallMeetsThreeThings}}});
}
