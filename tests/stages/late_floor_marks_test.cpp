/*
 * Checks how goals and balls change their look when they are reached, and what a retry puts back.
 * Scenes are built from JSON, objects are moved by name, and the result is read from sprites,
 * colliders and the cleared state. The goal tests run on the scene's judge through OpenGoals,
 * while the ball tests open the question's rule directly.
 */
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "stages/rule_fixture.h"

namespace {

// Must equal the colour in CheckBall's JSON, since the tests take it to mean that a ball is still
// unchanged.
constexpr Color BLUE = {0, 0, 1, 1};

// Reads this object's own sprite only, so a goal and its flag have to be asked separately. The
// name must exist and carry a SpriteRenderer.
bool IsShown(std::string_view name) {
  return FindByName(name)->GetComponent<SpriteRenderer>()->IsEnabled();
}

// A goal whose element the scene sets up, with a flag above it.
std::string Goal(int i, float x) {
  // The index names both the goal and its flag: Goal(0, -3) gives Goal_0 at x -3 with a child
  // Flag0 1.5 above it. The flag has a picture but no trigger.
  return fmt::format(R"({{"name": "Goal_{}", "tag": "goal", "position": [{}, 0],
                          "shape": {{"box": [2, 2], "trigger": true}},
                          "QuestionElementObject": {{"targetAttribute": "check_target",
                                                     "collisionType": "TRIGGER_ENTER"}},
                          "children": [{{"name": "Flag{}", "position": [0, 1.5],
                                         "picture": {{"box": [0.5, 0.5]}}}}]}})",
                     i, x, i);
}

class LateFloorMarks : public RuleTest {
 protected:
  // Two goals of the scene's judge, a target and something else.
  void OpenGoals(int question) {
    // The goals span x -4 to -2 and 2 to 4, so the target and the stranger at x 0 start outside
    // both.
    OpenOnSceneJudge(question, {Goal(0, -3), Goal(1, 3), Piece("Target", CHECK_TARGET_TAG, {0, 3}),
                                Piece("Stranger", "stranger", {0, -3})});
  }
};

TEST_F(LateFloorMarks, AReachedGoalVanishesWholeUntilARetry) {
  OpenGoals(898);
  // The goals look for check_target, so something with another tag must leave them shown.
  Move("Stranger", {-3, 0});
  EXPECT_TRUE(IsShown("Goal_0"));
  Move("Stranger", {0, -3});

  Move("Target", {-3, 0});
  EXPECT_FALSE(IsShown("Goal_0") || IsShown("Flag0"));
  EXPECT_FALSE(FindByName("Goal_0")->GetComponent<Collider>()->IsEnabled());
  EXPECT_TRUE(IsShown("Goal_1") && IsShown("Flag1"));
  EXPECT_FALSE(IsCleared());

  Retry();
  EXPECT_TRUE(IsShown("Goal_0") && IsShown("Flag0"));
  EXPECT_TRUE(FindByName("Goal_0")->GetComponent<Collider>()->IsEnabled());
}

TEST_F(LateFloorMarks, AReachedGoalOnlyHidesItsPictureAndStillSensesInNoGravity) {
  OpenGoals(884);
  EXPECT_EQ(Physics::Gravity(), Vec2());
  Move("Target", {-3, 0});
  EXPECT_FALSE(IsShown("Goal_0"));
  // Unlike question 898, the flag stays and the trigger remains enabled; only the goal's own
  // sprite goes.
  EXPECT_TRUE(IsShown("Flag0") && IsShown("Goal_1"));
  EXPECT_TRUE(FindByName("Goal_0")->GetComponent<Collider>()->IsEnabled());
  Move("Target", {3, 0});
  EXPECT_TRUE(IsCleared());
}

TEST_F(LateFloorMarks, AHiddenPictureComesBackAtEveryRetry) {
  OpenGoals(884);
  // Two rounds, because putting the picture back once does not show that it can be hidden and
  // restored again.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Move("Target", {-3, 0});
    EXPECT_FALSE(IsShown("Goal_0"));
    Retry();
    EXPECT_TRUE(IsShown("Goal_0"));
  }
}

// A weightless ball in blue, numbered as the scene numbers them.
std::string CheckBall(int i, std::string_view tag, Vec2 at) {
  // The tag and the shape sit on the child, while the body above it is tagged question_root. Both
  // bodies share one name, so tests address the balls as CheckBall_0 and CheckBall_1.
  return fmt::format(R"({{"name": "Body", "tag": "question_root", "position": [{}, {}],
                          "Body": {{"gravityScale": 0, "drag": 20, "freezeRotation": true}},
                          "children": [{{"name": "CheckBall_{}", "tag": "{}",
                                         "shape": {{"box": [1, 1], "color": [0, 0, 1, 1]}}}}]}})",
                     at.x, at.y, i, tag);
}

Color ColourOf(std::string_view name) {
  return FindByName(name)->GetComponent<SpriteRenderer>()->GetColor();
}

TEST_F(LateFloorMarks, BothBallsMustHaveTouchedTheFloorAndEachTurnsWhiteAsItDoes) {
  OpenRule(870, {CheckBall(0, CHECK_TARGET_TAG, {-3, 0}), CheckBall(1, CHECK_TARGET_TAG, {3, 0})});
  Move("CheckBall_0", {-3, ON_FLOOR.y});
  EXPECT_EQ(ColourOf("CheckBall_0"), Color::White());
  EXPECT_EQ(ColourOf("CheckBall_1"), BLUE);
  Move("CheckBall_0", {-3, 0});
  // A wall is no substitute for the floor, and the second ball has not touched down yet.
  Move("CheckBall_0", AT_LEFT_WALL);
  EXPECT_FALSE(IsCleared());

  Retry();
  // A retry does not bring the blue back: both balls turn magenta, including the one that was
  // still blue.
  EXPECT_TRUE(IsMagenta(FindByName("CheckBall_0")) && IsMagenta(FindByName("CheckBall_1")));
  Move("CheckBall_0", {-3, ON_FLOOR.y});
  Move("CheckBall_0", {-3, 0});  // off the floor again, and still counted
  Move("CheckBall_1", {3, ON_FLOOR.y});
  EXPECT_TRUE(IsCleared());
}

TEST_F(LateFloorMarks, ABallOfAnotherTagTurnsWhiteButNeverCounts) {
  // The tag decides what counts but not what is recoloured, so with one matching ball the rule
  // cannot clear.
  OpenRule(870, {CheckBall(0, CHECK_TARGET_TAG, {-3, 0}), CheckBall(1, "ball", {3, 0})});
  Move("CheckBall_0", {-3, ON_FLOOR.y});
  Move("CheckBall_1", {3, ON_FLOOR.y});
  EXPECT_EQ(ColourOf("CheckBall_1"), Color::White());
  EXPECT_FALSE(IsCleared());
}

TEST_F(LateFloorMarks, ABallTurnsMagentaOnTheFloorAndBothYellowAtARetry) {
  OpenRule(872, {CheckBall(0, "ball", {-3, 0}), CheckBall(1, "ball", {3, 0})});
  Move("CheckBall_0", AT_LEFT_WALL);
  EXPECT_EQ(ColourOf("CheckBall_0"), BLUE);
  Move("CheckBall_0", {-3, ON_FLOOR.y});
  EXPECT_TRUE(IsMagenta(FindByName("CheckBall_0")));
  EXPECT_EQ(ColourOf("CheckBall_1"), BLUE);

  Retry();
  // The second ball never reached the floor, yet it turns yellow too: the retry colours both
  // whatever they did before.
  EXPECT_EQ(ColourOf("CheckBall_0"), HELD_YELLOW);
  EXPECT_EQ(ColourOf("CheckBall_1"), HELD_YELLOW);
}

}  // namespace
