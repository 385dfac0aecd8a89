#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "stages/rule_fixture.h"

namespace {

using LateRules = RuleTest;

TEST_F(LateRules, TheSwitchThatOpensTheRightWallSpoilsTheGoalUntilARetry) {
  OpenRule(615, {Zone("Goal", CLEAR_TARGET_TAG, {}), Zone("Switch", LEFT_CLEAR_TARGET_TAG, {-4, 2}),
                 Piece("Target", CHECK_TARGET_TAG, {4, 0})});
  const Ref<Collider> wall = FindWithTag(FIELD_RIGHT_TAG)->GetComponent<Collider>();
  Move("Target", {-4, 2});
  EXPECT_FALSE(wall->IsEnabled());
  Move("Target", {});
  EXPECT_FALSE(IsCleared());

  Retry();
  EXPECT_TRUE(wall->IsEnabled());
  Move("Target", {-4, 2});
  m_Runner.Leave();
  EXPECT_TRUE(wall->IsEnabled());
}

// A weightless bob hung from the world on a slack spring.
std::string Bob(std::string_view name, Vec2 at) {
  return fmt::format(R"({{"name": "Hanger", "tag": "question_root", "position": [{}, {}],
                          "Body": {{"gravityScale": 0, "drag": 20}},
                          "SpringJoint": {{"anchor": [0, 0.5], "frequency": 0.2}}, "children": [
                            {{"name": "{}", "tag": "check_target", "shape": {{"box": [1, 1]}}}}]}})",
                     at.x, at.y, name);
}

TEST_F(LateRules, EveryRopeMustBeStretchedTillItSnaps) {
  OpenRule(639, {Bob("Left", {-3, 0}), Bob("Right", {3, 0})});
  Step(3);
  EXPECT_FALSE(IsCleared());
  Move("Left", {-3, -4});
  EXPECT_FALSE(IsCleared());
  Move("Right", {3, -4});
  EXPECT_TRUE(IsCleared());
}

TEST_F(LateRules, AQuestionsOwnPhysicsStepLastsUntilItIsLeft) {
  const float before = Time::PhysicsStep();
  OpenRule(660, {Piece("Target", CHECK_TARGET_TAG, {})});
  EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.01f);
  m_Runner.Leave();
  EXPECT_FLOAT_EQ(Time::PhysicsStep(), before);
}

}  // namespace
