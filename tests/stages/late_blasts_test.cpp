/*
 * Plays rules 868 and 895 in small scenes and checks what a blast changes and what a retry or
 * leaving puts back. SetUp opens the rule, a test brings pieces together and lets physics steps
 * run, and the helpers read colliders, bodies and colours from the live scene. Checks on the blast
 * have to come before Retry, which wipes the state they read.
 */
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "stages/rule_fixture.h"

namespace {

using LateBlasts = RuleTest;

constexpr Color RED = {1, 0, 0, 1};

Color ColourOf(const Ref<SceneObject>& object) {
  return object->GetComponent<SpriteRenderer>()->GetColor();
}

// A held group of two boards, turned in the plane.
std::string ShelfGroup(int i, Vec2 at) {
  // Doubled braces give literal ones in fmt. Index 0 yields Shelf_grp_0 with Board0a and Board0b,
  // the names the tests look up.
  return fmt::format(R"({{"name": "Shelf_grp_{}", "tag": "question_root", "position": [{}, {}],
                          "angle": 20, "Body": {{"type": "kinematic"}}, "children": [
                            {{"name": "Board{}a", "shape": {{"box": [1.5, 0.2]}}}},
                            {{"name": "Board{}b", "position": [0, 0.5], "shape": {{"box": [1.5, 0.2]}}}}]}})",
                     i, at.x, at.y, i, i);
}

class ExplodingShelves : public LateBlasts {
 protected:
  void SetUp() override {
    OpenRule(
        868,
        {Piece("Ball_0", "ball", {-4, 1}), Zone("Goal_0", "goal", {4, 1}), ShelfGroup(0, {-3, 3}),
         ShelfGroup(1, {3, 3}),
         R"({"name": "Item", "tag": "quest_item", "position": [0, 1], "Body": {"type": "kinematic"},
                       "shape": {"box": [0.5, 0.5], "trigger": true}})"});
  }

  static Ref<SceneObject> Floor() { return FindWithTag(FIELD_BOTTOM_TAG); }
  static Ref<Collider> Item() { return FindByName("Item")->GetComponent<Collider>(); }
  static Ref<Body> ShelfBody(int i) {
    return FindByName(fmt::format("Shelf_grp_{}", i))->GetComponent<Body>();
  }
};

TEST_F(ExplodingShelves, TheBallInTheGoalClearsAndLightsTheFirstShelfGroupOnly) {
  Move("Ball_0", {4, 1});
  // The clear is delayed: the stage is still open right after the move.
  EXPECT_FALSE(IsCleared());
  EXPECT_TRUE(ClearsInTime());
  EXPECT_TRUE(IsMagenta(FindByName("Board0a")) && IsMagenta(FindByName("Board0b")));
  EXPECT_FALSE(IsMagenta(FindByName("Board1a")));
}

TEST_F(ExplodingShelves, TheFloorBlowsTheShelvesApartAndSpoilsTheAttemptUntilARetry) {
  Move("Ball_0", ON_FLOOR);
  EXPECT_EQ(ColourOf(Floor()), RED);
  EXPECT_FALSE(Item()->IsTrigger());
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(ShelfBody(i)->IsKinematic());
    EXPECT_NE(ShelfBody(i)->AngularVelocity(), 0);
  }
  // The ball leaves the floor before it enters the goal, so the failure to clear comes from the
  // earlier touch, not from a ball still lying there.
  Move("Ball_0", ALOFT);
  Move("Ball_0", {4, 1});
  EXPECT_FALSE(ClearsInTime());

  Retry();
  EXPECT_EQ(ColourOf(Floor()), Color::White());
  EXPECT_TRUE(Item()->IsTrigger());
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(ShelfBody(i)->IsKinematic());
    EXPECT_EQ(ShelfBody(i)->Object().Position().XY(), (Vec2{i == 0 ? -3.0f : 3.0f, 3}));
    EXPECT_EQ(ShelfBody(i)->Object().Angle(), 0);  // it comes back unturned
  }
  Move("Ball_0", {4, 1});
  EXPECT_TRUE(ClearsInTime());
}

// The ball's three meetings, with the man and two targets, and the bodies the blast flings.
class BigBallBlast : public LateBlasts {
 protected:
  void SetUp() override {
    OpenRule(895, {Piece("Ball", CHECK_TARGET_TAG, {0, 0}), Piece("Man", QUEST_ITEM_TAG, {0, 3}),
                   Piece("Swallower", LEFT_CHECK_TARGET_TAG, {-4, 0}),
                   Piece("BigBall", RIGHT_CHECK_TARGET_TAG, {3, 0}),
                   Piece("Near", UNTAGGED_TAG, {3, 2}), Piece("Far", UNTAGGED_TAG, {-1, -3})});
  }

  static Ref<Collider> ColliderOf(std::string_view name) {
    return FindByName(name)->GetComponent<Collider>();
  }
  // In this scene the Body sits on the parent of the named object and the collider on the object
  // itself, so this goes one level up and ColliderOf does not.
  static Vec2 VelocityOf(std::string_view name) {
    return FindByName(name)->Parent()->GetComponent<Body>()->Velocity();
  }
  static std::vector<Ref<Collider>> Walls() {
    std::vector<Ref<Collider>> walls;
    for (const char* tag : {FIELD_BOTTOM_TAG, FIELD_RIGHT_TAG, FIELD_LEFT_TAG}) {
      walls.push_back(FindWithTag(tag)->GetComponent<Collider>());
    }
    return walls;
  }
};

TEST_F(BigBallBlast, TheBlastFlingsEveryBodyAlikeAndTakesTheWallsAwayUntilARetry) {
  const Vec2 centre = {3, 0};
  // Puts the ball 0.995 from BigBall's centre at x 3. Only two steps follow, so the velocities are
  // read soon after the blast.
  FindByName("Ball")->Parent()->SetPosition({2.005f, 0});
  Step(2);
  EXPECT_FALSE(ColliderOf("BigBall")->IsEnabled());
  for (const auto& wall : Walls()) EXPECT_FALSE(wall->IsEnabled());
  const Vec2 near = VelocityOf("Near");
  const Vec2 far = VelocityOf("Far");
  // Near is 2 from the centre and Far is 5, by the offset (-4, -3), yet their speeds must match:
  // distance does not weaken the blast. Far's direction has x = -4 / 5 = -0.8.
  EXPECT_NEAR(near.Length(), far.Length(), 0.01f);
  EXPECT_NEAR(near.Normalized().y, 1, 0.01f);  // straight up from the centre
  const Vec2 away = Vec2{-1, -3} - centre;
  EXPECT_NEAR(far.Normalized().x, away.Normalized().x, 0.01f);
  Step(20);
  EXPECT_GT(FindByName("BigBall")->LocalScale().x, 5);

  Retry();
  const Ref<SceneObject> big_ball = FindByName("BigBall");
  EXPECT_TRUE(ColliderOf("BigBall")->IsEnabled());
  EXPECT_EQ(ColourOf(big_ball), Color::White());
  EXPECT_EQ(big_ball->LocalScale().XY(), Vec2(1, 1));
  EXPECT_FALSE(big_ball->Parent()->GetComponent<Body>()->IsKinematic());
  for (const auto& wall : Walls()) EXPECT_TRUE(wall->IsEnabled());
}

TEST_F(BigBallBlast, LeavingAfterTheBlastPutsTheWallsBack) {
  // Taken before the blast and kept past Leave, so the last loop checks these same colliders
  // without another search.
  const auto walls = Walls();
  Move("Ball", {2.005f, 0});
  EXPECT_FALSE(walls.front()->IsEnabled());
  m_Runner.Leave();
  for (const auto& wall : walls) EXPECT_TRUE(wall->IsEnabled());
}

TEST_F(BigBallBlast, TheSwallowedBallAndTheKickedOneAreWholeAgainAfterARetry) {
  Move("Ball", {-2.995f, 0});
  EXPECT_FALSE(ColliderOf("Ball")->IsEnabled());
  Retry();
  EXPECT_TRUE(ColliderOf("Ball")->IsEnabled());

  FindByName("Ball")->Parent()->SetPosition({0, 1.995f});
  Step(2);
  EXPECT_GT(VelocityOf("Ball").y, 0);
  // The kick makes physics ignore this pair of colliders, a setting separate from their being
  // enabled, so Retry has to undo it as well.
  EXPECT_TRUE(Physics::IsIgnored(*ColliderOf("Ball"), *ColliderOf("Man")));
  Step(3);
  Retry();
  EXPECT_FALSE(Physics::IsIgnored(*ColliderOf("Ball"), *ColliderOf("Man")));
}

}  // namespace
