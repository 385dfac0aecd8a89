/*
 * Plays questions whose rules reach beyond their own scene or depend on order and repetition, then
 * checks that scripts are registered for a whole range of questions. The first group works on the
 * shared fixture: open a scene, move pieces, look at the result, and in some tests retry. Several
 * tests also leave the question and look again, because walls and the physics step outlive it and
 * must be put back. The last test needs no scene and only asks the registry.
 */
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "puzzle/question_element.h"
#include "stages/rule_fixture.h"

namespace {

using LateRules = RuleTest;

TEST_F(LateRules, TheSwitchThatOpensTheRightWallSpoilsTheGoalUntilARetry) {
  OpenRule(615, {Zone("Goal", CLEAR_TARGET_TAG, {}), Zone("Switch", LEFT_CLEAR_TARGET_TAG, {-4, 2}),
                 Piece("Target", CHECK_TARGET_TAG, {4, 0})});
  // The wall belongs to the field and not to the scene passed in, so this reference can still be
  // read after the question is left.
  const Ref<Collider> wall = FindWithTag(FIELD_RIGHT_TAG)->GetComponent<Collider>();
  Move("Target", {-4, 2});
  EXPECT_FALSE(wall->IsEnabled());
  Move("Target", {});
  EXPECT_FALSE(IsCleared());

  Retry();
  EXPECT_TRUE(wall->IsEnabled());
  // Throws the switch again right before leaving, so it is the leaving, and not a retry, that has
  // to turn the wall back on.
  Move("Target", {-4, 2});
  m_Runner.Leave();
  EXPECT_TRUE(wall->IsEnabled());
}

// A weightless bob hung from the world on a slack spring.
std::string Bob(std::string_view name, Vec2 at) {
  // The low spring frequency lets the bob be pulled far from its anchor, and the drag keeps it
  // from swinging.
  return fmt::format(R"({{"name": "Hanger", "tag": "question_root", "position": [{}, {}],
                          "Body": {{"gravityScale": 0, "drag": 20}},
                          "SpringJoint": {{"anchor": [0, 0.5], "frequency": 0.2}}, "children": [
                            {{"name": "{}", "tag": "check_target", "shape": {{"box": [1, 1]}}}}]}})",
                     at.x, at.y, name);
}

TEST_F(LateRules, EveryRopeMustBeStretchedTillItSnaps) {
  OpenRule(639, {Bob("Left", {-3, 0}), Bob("Right", {3, 0})});
  // Ropes at rest must hold. After that one bob is pulled down by 4, which is not enough while the
  // other rope is whole.
  Step(3);
  EXPECT_FALSE(IsCleared());
  Move("Left", {-3, -4});
  EXPECT_FALSE(IsCleared());
  Move("Right", {3, -4});
  EXPECT_TRUE(IsCleared());
}

TEST_F(LateRules, AQuestionsOwnPhysicsStepLastsUntilItIsLeft) {
  // The step is global, so its earlier value is read here instead of assuming a default.
  const float before = Time::PhysicsStep();
  OpenRule(660, {Piece("Target", CHECK_TARGET_TAG, {})});
  EXPECT_FLOAT_EQ(Time::PhysicsStep(), 0.01f);
  m_Runner.Leave();
  EXPECT_FLOAT_EQ(Time::PhysicsStep(), before);
}

TEST_F(LateRules, TheFanClearsByTheCheckpointsInOrderAndStartsOverAtTheFirst) {
  // Checkpoints are 1.5 apart along y 2: number 0 is at x -5, number 4 at 1 and number 7 at 5.5.
  // With zones one unit wide they do not overlap.
  const auto at = [](int checkpoint) { return Vec2{-5 + 1.5f * checkpoint, 2}; };
  std::vector<std::string> scene = {Piece("fan", CHECK_TARGET_TAG, {0, -3})};
  for (const int checkpoint : {0, 1, 2, 3, 4, 7}) {
    scene.push_back(
        Zone(fmt::format("Collider{}", checkpoint), UNTAGGED_TAG, at(checkpoint), {1, 1}));
  }
  OpenRule(623, scene);
  const auto pass = [&](std::initializer_list<int> checkpoints) {
    for (const int checkpoint : checkpoints) {
      Move("fan", at(checkpoint));
      // Returns below the row after every checkpoint, so each one is entered separately.
      Move("fan", {0, -3});
    }
  };
  pass({1, 2, 7, 3, 4, 0});  // there is no checkpoint 7, and 0 starts the round over
  EXPECT_FALSE(IsCleared());
  // The 0 that ended the previous pass already opened this round, so 1, 2 and 3 leave just 4 to
  // go.
  pass({1, 2, 3});
  EXPECT_FALSE(IsCleared());
  pass({4});
  EXPECT_TRUE(IsCleared());
}

TEST_F(LateRules, BlocksStruckTwiceVanishUnlessTheHazardWasStruck) {
  OpenRule(625,
           {Piece("Block", CHECK_TARGET_TAG, {-3, 0}), Piece("Hazard", CLEAR_TARGET_TAG, {3, 0}),
            Piece("Striker", UNTAGGED_TAG, {0, 3})});
  // Moves off after each hit, so that a second strike is a new contact and not a continued one.
  const auto strike = [&](Vec2 at) {
    Move("Striker", at);
    Move("Striker", {0, 3});
  };
  // Strikes the hazard first. The block still turns pink at the first hit and vanishes at the
  // second, but the question can no longer clear until a retry.
  strike({3, 0.9f});
  strike({-3, 0.9f});
  EXPECT_TRUE(IsMagenta(FindByName("Block")));
  strike({-3, 0.9f});
  EXPECT_FALSE(FindByName("Block")->GetComponent<Collider>()->IsEnabled());
  EXPECT_FALSE(ClearsInTime());

  Retry();
  strike({-3, 0.9f});
  strike({-3, 0.9f});
  EXPECT_TRUE(IsCleared());
}

TEST_F(LateRules, AnElementPutOnAWallGoesWithTheQuestion) {
  OpenRule(620, {Piece("Rider", CHECK_TARGET_TAG, {})});
  // The wall stays when the question goes, so an element the question put on it has to be removed
  // separately.
  const Ref<SceneObject> wall = FindWithTag(FIELD_RIGHT_TAG);
  EXPECT_TRUE(wall->GetComponent<QuestionElement>());
  m_Runner.Leave();
  EXPECT_FALSE(wall->GetComponent<QuestionElement>());
}

}  // namespace

namespace {

TEST(LateScripts, EveryQuestionOfTheLateEraHasAScript) {
  const Registry& registry = GameRegistry();
  // Covers 1060 questions with two names each, for example "Question601" and
  // "Question601_Collision". EXPECT lets the loop go on after a failure, so one run lists every
  // missing name.
  for (int question = 601; question <= 1660; ++question) {
    EXPECT_TRUE(registry.FindType(fmt::format("Question{}", question))) << question;
    EXPECT_TRUE(registry.FindType(fmt::format("Question{}_Collision", question))) << question;
  }
}

}  // namespace
