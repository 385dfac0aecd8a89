// Questions 980 to 1256 whose rule is code: the scene's judge joined by the question's own
// conditions, shows before the clear, and things that the question holds or lets go.
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "framework/extend_util.h"
#include "gimmicks/tenpura_element.h"
#include "physics/physics_object.h"
#include "puzzle/gravity_manager_script.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/question_element.h"
#include "stages/rule_fixture.h"

namespace {

using jp::co::vesko::physics::PhysicsObject;

// The judge that scenes place on the question's root, as JSON.
constexpr Color ODD_GRAVITY = {0, 1, 0, 1};  // of the header
constexpr std::string_view NO_TEMPLATE = "{}";
// Judge settings for a clear that has to be held for a while; the tests that pass them ask
// ClearsInTime instead of expecting a clear at once.
constexpr std::string_view COUNTING = R"({"isCount": true})";
// Judge settings for a clear by the target's entry into the goal's trigger. The tests that use
// them then check the show that runs between that entry and the clear.
constexpr std::string_view GOAL_MEETS_TARGET =
    R"({"templateSetting": {"template": "ClearAndCheck", "collisionType": "TRIGGER_ENTER"}})";

// Adds scene builders to the rule fixture and holds no state of its own. The builders return JSON
// text, which a test passes to OpenRule, OpenOnSceneJudge or Open before it moves anything.
class LateShows : public RuleTest {
 protected:
  // A fixed solid box, without a body of its own.
  static std::string Block(std::string_view name, std::string_view tag, Vec2 at,
                           std::string_view more = "") {
    // The comma is written only when there is something to follow it, as a trailing comma is not
    // valid JSON. Pass extra members without a leading comma, for example "EventTarget": {}.
    return fmt::format(R"({{"name": "{}", "tag": "{}", "position": [{}, {}],
                            "shape": {{"box": [1, 1]}} {} {}}})",
                       name, tag, at.x, at.y, more.empty() ? "" : ",", more);
  }

  // A weightless body whose own object can be tweened, holding a square.
  static std::string Tweened(std::string_view name, std::string_view tag, Vec2 at) {
    // Makes two objects: for "Target", a parent TargetBody with the body and the AnimationNode,
    // and a child Target with the tag and the shape. Contacts are therefore found on the child,
    // while motion shows on the parent.
    return fmt::format(
        R"({{"name": "{}Body", "tag": "question_root", "position": [{}, {}], "AnimationNode": {{}},
             "Body": {{"gravityScale": 0, "drag": 20, "freezeRotation": true}},
             "children": [{{"name": "{}", "tag": "{}", "shape": {{"box": [1, 1]}}}}]}})",
        name, at.x, at.y, name, tag);
  }

  // Leads from a named part to the body that carries it. Tests read position and angle from this
  // body's object, since that is what a show moves.
  static Ref<Body> BodyOf(std::string_view name) {
    return ExtendUtil::GetRigidbody(FindByName(name));
  }

  // The racer, four sensors in a row, the shadow and a hinge whose motor is off.
  static std::vector<std::string> SensorRun() {
    // The shadow has a picture but no shape, so it cannot touch the sensors. The hinge brings a
    // torque of 50 but no motor speed, which lets a test tell what the rule sets from what the
    // scene gave.
    std::vector<std::string> scene = {
        Sensing("Racer", CLEAR_TARGET_TAG, {0, 3}),
        R"({"name": "shadow", "picture": {"box": [1, 1]}})",
        R"({"name": "Wheel", "position": [5, 3], "Body": {"gravityScale": 0},
          "HingeJoint": {"maxMotorTorque": 50}, "shape": {"circle": 0.5}})"};
    // Sensors stand at x -4.5, -2.5, -0.5 and 1.5, each one wide with a gap of one between them,
    // so the racer can enter one without touching its neighbour.
    for (int sensor = 0; sensor < 4; ++sensor) {
      scene.push_back(
          Zone(fmt::format("collider{}", sensor), UNTAGGED_TAG, {-4.5f + 2 * sensor, -2}, {1, 1}));
    }
    return scene;
  }

  // The goal's sprite, which the goal lifts, holds the goal's trigger.
  static std::vector<std::string> GoalWithADecoy() {
    // The goal's position is relative to its parent, so {0, 0} puts the trigger at (0, -3.12) in
    // the world, and lifting the sprite carries the trigger along. Tests move things to that point
    // to have them caught.
    return {R"({"name": "GoalSprite", "position": [0, -3.12], "picture": {"box": [2, 1]},
              "AnimationNode": {}, "children": [)" +
                Zone("Goal", CLEAR_TARGET_TAG, {0, 0}) + "]}",
            Tweened("Decoy", QUEST_ITEM_TAG, {-4, 2}), Tweened("Target", CHECK_TARGET_TAG, {4, 2})};
  }

  // The statue, resting on a weightless cart, falls with gravity once it is free.
  static std::vector<std::string> StatueOnACart() {
    // The statue's body keeps its normal gravity, so it stays in the air only while something
    // holds it. BlockBottom starts exactly on collider_checkStand, so a test that wants the stand
    // empty has to move it away first.
    return {R"({"name": "QUEST_ROOT_moai", "tag": "question_root", "position": [0, 0], "Body": {},
              "children": [{"name": "parts_moai", "shape": {"box": [1, 1]}, "EventTarget": {}}]})",
            Piece("parts_cart", UNTAGGED_TAG, {3, -2}, R"("EventTarget": {})"),
            Sensing("cartCollider0", UNTAGGED_TAG, {3, 2}),
            Zone("collider_checkStand", UNTAGGED_TAG, {-3, -2}),
            Piece("BlockBottom", UNTAGGED_TAG, {-3, -2}),
            Block("Shelf", UNTAGGED_TAG, {-4, 2})};
  }

  // Balloons in a row under a ceiling; each rises along the line from pos1 to pos0.
  static std::string Balloons(std::string_view ceiling) {
    std::vector<std::string> balloons;
    for (int i = 0; i < 27; ++i) {
      // Columns run from x -6 to 5.7 in steps of 0.45, and heights repeat -4, -3.2, -2.4. Balloon
      // 4, for example, is at (-4.2, -3.2). The stagger keeps neighbours apart, and pos0 lies two
      // units above pos1, so the line points straight up.
      balloons.push_back(fmt::format(
          R"({{"name": "QUEST_ROOT_balloon{}", "tag": "question_root",
             "position": [{}, {}], "Body": {{"mass": 1}}, "children": [
               {{"name": "Skin", "position": [0, 0.3], "shape": {{"circle": 0.1}}}},
               {{"name": "pos0", "position": [0, 2]}}, {{"name": "pos1", "position": [0, 0]}}]}})",
          i, -6 + 0.45f * static_cast<float>(i % 27), -4 + 0.8f * static_cast<float>(i % 3)));
    }
    // The ceiling must be one complete JSON object, because it becomes the last sibling of the
    // balloons.
    return fmt::format(R"({{"layer": "QuestionLayer", "children": [{}, {}]}})",
                       fmt::join(balloons, ","), ceiling);
  }

  // Looks at the dots directly under each stroke's root and stops at the first magenta one. With
  // no stroke in the scene the answer is false.
  static bool AnyDotIsMagenta() {
    for (const Ref<SceneObject> stroke : FindAllWithTag(DRAW_ROOT_TAG)) {
      for (const Ref<SceneObject> dot : stroke->Children()) {
        if (IsMagenta(dot)) return true;
      }
    }
    return false;
  }
};

TEST_F(LateShows, TheBallInTheGoalLightsTheLeftWall) {
  OpenRule(980, {Sensing("Ball", UNTAGGED_TAG, {-4, 0}), Zone("Goal", CLEAR_TARGET_TAG, {3, 0})});
  const Ref<SceneObject> wall = FindWithTag(FIELD_LEFT_TAG);
  // Checked before the move too, so that the mark can only come from what the ball does.
  EXPECT_FALSE(IsMagenta(wall));
  Move("Ball", {3, 0});
  EXPECT_TRUE(IsCleared());
  EXPECT_TRUE(IsMagenta(wall));
}

TEST_F(LateShows, TheTargetMustStandWithinSevenDegreesOfUpright) {
  OpenOnSceneJudge(985, {Piece("Statue", CHECK_TARGET_TAG, {})}, COUNTING);
  // Both sides of upright are tried: 8 and 352 are each 8 degrees off and fail, while 354 is 6 off
  // and passes. The statue is turned back within the same attempt, so an earlier tilt does not
  // spoil it.
  Turn("Statue", 8);
  EXPECT_FALSE(ClearsInTime());
  Turn("Statue", 352);
  EXPECT_FALSE(ClearsInTime());
  Turn("Statue", 354);
  EXPECT_TRUE(ClearsInTime());
}

TEST_F(LateShows, AnyTargetLeavingTheAreaStartsTheStayOver) {
  OpenRule(1007,
           {Zone("Trigger", UNTAGGED_TAG, {3, 0}, {3, 3}), Piece("One", CHECK_TARGET_TAG, {-4, 2}),
            Piece("Two", CHECK_TARGET_TAG, {-4, -2})});
  // The area covers x 1.5 to 4.5, so both targets fit inside it side by side.
  Move("One", {2.5f, 0});
  Move("Two", {3.5f, 0});
  Move("Two", {-4, -2});
  EXPECT_FALSE(ClearsInTime());  // the first is still inside, but the stay was broken

  // The first target has to leave and come in again to begin a new stay. After 70 steps that stay
  // is still too short, which shows that the earlier time inside was not carried over.
  Move("One", {-4, 2});
  Move("One", {2.5f, 0});
  Step(70);
  EXPECT_FALSE(IsCleared());
  EXPECT_TRUE(ClearsInTime());
}

TEST_F(LateShows, TheStatuePassesThroughTheTyresOfItsCart) {
  std::vector<std::string> scene = {
      Piece("parts_moai", UNTAGGED_TAG, {0, 2}), Piece("Cart", UNTAGGED_TAG, {3, 2}),
      Sensing("CheckTargetMoai", UNTAGGED_TAG, {-3, 0}),
      Sensing("collision_checkStand", UNTAGGED_TAG, {-3, -3}), Zone("Slope", "item", {3, -3})};
  for (int tyre = 0; tyre < 4; ++tyre) {
    scene.push_back(Piece(fmt::format("tire{}", tyre), UNTAGGED_TAG, {-4.5f + 1.5f * tyre, 3.5f}));
  }
  OpenRule(1005, scene);
  const Collider& statue = *FindByName("parts_moai")->GetComponent<Collider>();
  for (int tyre = 0; tyre < 4; ++tyre) {
    // Ignoring is set per pair of colliders, so every tyre is checked; the cart itself must still
    // hold the statue up.
    EXPECT_TRUE(Physics::IsIgnored(
        statue, *FindByName(fmt::format("tire{}", tyre))->GetComponent<Collider>()));
  }
  EXPECT_FALSE(Physics::IsIgnored(statue, *FindByName("Cart")->GetComponent<Collider>()));

  const Ref<SceneObject> wall = FindWithTag(FIELD_LEFT_TAG);
  // Reaching the wall is only half of the rule. The wall lights and the rule clears once the
  // stand's sensor also meets the slope, which is tagged item.
  Move("CheckTargetMoai", AT_LEFT_WALL);
  EXPECT_FALSE(IsMagenta(wall));
  Move("collision_checkStand", {3, -3});
  EXPECT_TRUE(IsCleared());
  EXPECT_TRUE(IsMagenta(wall));
}

TEST_F(LateShows, OnlyTheFirstTargetToArriveAloneHoldsTheGoal) {
  OpenOnSceneJudge(
      1061,
      {Zone("Goal", CLEAR_TARGET_TAG, {0, 0}, {3, 3}, R"("EventTarget": {})"),
       Piece("One", CHECK_TARGET_TAG, {-4, 0}), Piece("Two", CHECK_TARGET_TAG, {4, 0})},
      COUNTING);
  // The goal spans -1.5 to 1.5, so both targets are inside at once, and two together must not
  // clear.
  Move("One", {-0.6f, 0});
  Move("Two", {0.6f, 0});
  EXPECT_FALSE(ClearsInTime());
  Move("One", {-4, 0});
  Move("Two", {4, 0});
  Move("One", {-0.6f, 0});  // the second is still counted
  EXPECT_FALSE(ClearsInTime());

  // The retry drops what was counted, after which the same first target, alone in the goal, is
  // enough.
  Retry();
  Move("One", {-0.6f, 0});
  EXPECT_TRUE(ClearsInTime());
}

TEST_F(LateShows, TheTargetMustTouchTheLeftWallThenTheRight) {
  OpenOnSceneJudge(1082, {Zone("LeftWall", UNTAGGED_TAG, {-5, 0}, {1, 1}, R"("EventTarget": {})"),
                          Zone("RightWall", UNTAGGED_TAG, {5, 0}, {1, 1}, R"("EventTarget": {})"),
                          Piece("Target", CHECK_TARGET_TAG, {0, 0})});
  const Ref<SceneObject> left = FindWithTag(FIELD_LEFT_TAG);
  const Ref<SceneObject> right = FindWithTag(FIELD_RIGHT_TAG);
  // Touching the right wall first must have no effect; it lights only after the left one has been
  // touched. The marks appear on the field's walls, which are found by tag, not on the zones that
  // sense the target.
  Move("Target", {5, 0});
  EXPECT_FALSE(IsMagenta(right));
  Move("Target", {0, 0});
  Move("Target", {-5, 0});
  EXPECT_TRUE(IsMagenta(left));
  EXPECT_FALSE(IsCleared());
  Move("Target", {5, 0});
  EXPECT_TRUE(IsMagenta(right));
  EXPECT_TRUE(IsCleared());
}

TEST_F(LateShows, AStrokeInTheAreaSpoilsTheAttemptAndItsDotTurnsMagenta) {
  OpenOnSceneJudge(
      1137, {Zone("Area", CHECK_AREA_TAG, {2, 2}, {3, 2}), Piece("Other", UNTAGGED_TAG, {-3, 2})},
      COUNTING);
  // The area reaches from x 0.5 to 3.5 and y 1 to 3, so the whole stroke lies inside it.
  Draw({{1.5f, 2}, {2.5f, 2}});
  Step(2);
  EXPECT_TRUE(AnyDotIsMagenta());
  EXPECT_FALSE(ClearsInTime());

  Retry();
  // A solid piece in the same place is no stroke and must not spoil the count.
  Move("Other", {2, 2});
  EXPECT_TRUE(ClearsInTime());
}

TEST_F(LateShows, ConditionsOnEveryThingOfAKindWithNoneInTheScene) {
  struct Case {
    int question;
    bool holds;
  };
  // None broken of none, none melted of none; but no share of no batter is enough.
  for (const auto& [question, holds] : {Case{1048, true}, Case{1058, true}, Case{1256, false}}) {
    SCOPED_TRACE(question);
    // An attribute of 2 is above the 1 that is enough in the next test, so question 1256 fails
    // here for want of batter and not because of the frying.
    OpenOnSceneJudge(
        question, {Piece("Fried", QUEST_ITEM_TAG, {0, 0}, R"("PhysicsObject": {"attribute": 2})")});
    Step(3);
    EXPECT_EQ(IsCleared(), holds);
    m_Runner.Leave();
  }
}

TEST_F(LateShows, FriedThroughAndMoreThanFourInFiveDropsOfBatterStuck) {
  std::vector<std::string> scene = {
      Piece("Fried", QUEST_ITEM_TAG, {0, 0}, R"("PhysicsObject": {"attribute": 1})")};
  for (int drop = 0; drop < 5; ++drop) {
    scene.push_back(fmt::format(
        R"({{"name": "Batter", "position": [{}, 3], "Body": {{"gravityScale": 0}}, "children": [
             {{"name": "Drop{}", "shape": {{"circle": 0.2}}, "TenpuraElement": {{"target": "fry"}}}}]}})",
        -4 + 2 * drop, drop));
  }
  OpenOnSceneJudge(1256, scene);
  const auto batter = FindComponents<TenpuraElement>();
  // Stops the test here if a drop is missing, since the indices below run up to 4.
  ASSERT_EQ(batter.size(), 5);
  Collider& fried = *FindByName("Fried")->GetComponent<Collider>();
  // Sticks the drops on by calling the handler directly, so the result does not hang on how they
  // would fall. Four of five is 0.8, which is not more than four in five.
  for (int drop = 0; drop < 4; ++drop) batter[drop]->OnAdhere(fried);
  Step(2);
  EXPECT_FALSE(IsCleared());  // exactly four in five
  // A reference into the live component, so the assignments below change what the rule reads.
  auto& attribute = FindByName("Fried")->GetComponent<PhysicsObject>()->attribute;
  attribute = 0.99f;
  // All five drops now stick, which leaves the attribute of 0.99 as the one thing that holds the
  // clear back.
  batter[4]->OnAdhere(fried);
  Step(2);
  EXPECT_FALSE(IsCleared());
  attribute = 1;
  Step(2);
  EXPECT_TRUE(IsCleared());
}

TEST_F(LateShows, EachSceneElementLetsItsBodysSpringGoWhenItHolds) {
  // The element sits on Hook, but the spring belongs to its parent Hanger. Unmet is never reached,
  // so the question stays open and the released spring can be checked before a retry.
  OpenOnSceneJudge(1047, {R"({"name": "Hanger", "tag": "question_root", "position": [-3, 0],
           "Body": {"gravityScale": 0, "drag": 20}, "SpringJoint": {"frequency": 0.2},
           "children": [{"name": "Hook", "tag": "clear_target",
                         "shape": {"box": [1, 1], "trigger": true},
                         "QuestionElementObject": {"targetAttribute": "check_target",
                                                   "collisionType": "TRIGGER_ENTER"}}]})",
                          Zone("Unmet", UNTAGGED_TAG, {4, 3}, {1, 1},
                               R"("QuestionElementObject": {"targetAttribute": "check_target",
                                         "collisionType": "TRIGGER_ENTER"})"),
                          Piece("Target", CHECK_TARGET_TAG, {0, -3})});
  const Ref<SpringJoint> spring = FindByName("Hanger")->GetComponent<SpringJoint>();
  EXPECT_TRUE(spring->IsEnabled());
  Move("Target", {-3, 0});
  EXPECT_FALSE(spring->IsEnabled());
  EXPECT_FALSE(IsCleared());

  Retry();
  EXPECT_TRUE(spring->IsEnabled());
}

TEST_F(LateShows, TheTargetTumblesOntoItsPlaceBeforeTheClear) {
  OpenOnSceneJudge(
      1040,
      {Sensing("Goal", CLEAR_TARGET_TAG, {0, -2}), Piece("Target", CHECK_TARGET_TAG, {-4, 0})},
      GOAL_MEETS_TARGET);
  // Drawn only so that the test can see the show remove it.
  Draw({{3, 3}, {4, 3}});
  Move("Target", {0, -2});
  EXPECT_FALSE(IsCleared());
  EXPECT_FALSE(FindWithTag(DRAW_ROOT_TAG));
  // Calls the runner itself because the result matters: while the show plays, a retry is refused.
  EXPECT_FALSE(m_Runner.Retry());
  Step(20);
  EXPECT_TRUE(IsCleared());
  const SceneObject& target = BodyOf("Target")->Object();
  EXPECT_NEAR(target.Position().x, 2.17f, 1e-3f);
  EXPECT_NEAR(target.Position().y, -0.81f, 1e-3f);
  // 310 is the same as 50 degrees clockwise from upright.
  EXPECT_NEAR(target.Angle(), 310, 1e-2f);
}

TEST_F(LateShows, TheSceneIsClearedAwayAMomentBeforeTheClear) {
  OpenOnSceneJudge(
      1119,
      {Zone("Goal", CLEAR_TARGET_TAG, {0, -2}), Piece("Target", CHECK_TARGET_TAG, {-4, 0}),
       R"({"name": "ObjectRoot", "children": [{"name": "Prop", "picture": {"box": [1, 1]}}]})"},
      GOAL_MEETS_TARGET);
  Move("Target", {0, -2});
  // Checks both sides of the moment: after 6 steps the props are still there, and after 18 they
  // are gone and the question is cleared.
  Step(6);
  EXPECT_FALSE(IsCleared());
  EXPECT_TRUE(FindByName("ObjectRoot"));
  Step(12);
  EXPECT_TRUE(IsCleared());
  EXPECT_FALSE(FindByName("ObjectRoot"));
}

TEST_F(LateShows, AnEntryThatFindsFourRecordedStartsTheMotor) {
  struct Case {
    std::vector<int> entries;
    bool holds;
  };
  // An entry looks at the record as it stood before. In 0, 1, 2, 3 the last entry finds three, so
  // one more is needed. In 0, 1, 2, 1, 2, 3 the return to 1 leaves two, the next 2 makes three,
  // and the 3 again finds only three.
  const Case cases[] = {
      {{0, 1, 2, 3}, false},
      {{0, 1, 2, 3, 3}, true},
      {{0, 1, 2, 1, 2, 3}, false},  // going back to 1 cut the record to [0, 1]
      {{0, 1, 2, 1, 2, 3, 3}, true},
      {{0, 3, 3, 3, 3}, true},  // the last sensor counts every time
      {{0, 1, 2, 3, 0, 1, 2, 3}, false},
      {{0, 1, 2, 3, 0, 1, 2, 3, 3}, true},
  };
  for (const auto& [entries, holds] : cases) {
    SCOPED_TRACE(fmt::format("{}", entries));
    OpenOnSceneJudge(992, SensorRun());
    for (const int sensor : entries) {
      Move("Racer", {-4.5f + 2 * sensor, -2});
      // Goes back above the row after each visit, so that the same sensor twice running makes two
      // separate entries. The x above has to match the spacing in SensorRun.
      Move("Racer", {0, 3});
    }
    EXPECT_EQ(IsCleared(), holds);
    const Ref<HingeJoint> hinge = FindComponent<HingeJoint>();
    EXPECT_EQ(hinge->UsesMotor(), holds);
    if (holds) {
      // The speed comes from the rule, while the torque of 50 is the scene's own and must be left
      // as it was.
      EXPECT_FLOAT_EQ(hinge->MotorSpeed(), 200);
      EXPECT_FLOAT_EQ(hinge->MaxMotorTorque(), 50);
    }
    m_Runner.Leave();
  }
}

TEST_F(LateShows, TheShadowMirrorsTheRacerAcrossTheMiddle) {
  OpenOnSceneJudge(992, SensorRun());
  // The angle is set on the parent, where the racer's motion is. Mirroring negates x, keeps y and
  // turns 30 into 360 - 30 = 330.
  FindByName("Racer")->Parent()->SetAngle(30);
  Move("Racer", {2, 1});
  const Ref<SceneObject> shadow = FindByName("shadow");
  EXPECT_NEAR(shadow->Position().x, -2, 1e-4f);
  EXPECT_NEAR(shadow->Position().y, 1, 1e-4f);
  EXPECT_NEAR(shadow->Angle(), 330, 1e-3f);
}

TEST_F(LateShows, HalfTheDropsMustHitTheTargetEachCountedOnce) {
  std::vector<std::string> scene = {Block("Target", CLEAR_TARGET_TAG, {3, -2}),
                                    Piece("Seat", QUEST_ITEM_TAG, {-5, 4})};
  for (int tyre = 1; tyre <= 4; ++tyre) {
    scene.push_back(Piece(fmt::format("Tire{}", tyre), UNTAGGED_TAG, {-5.5f + tyre, 0}));
  }
  for (int drop = 0; drop < 4; ++drop) {
    scene.push_back(Piece(fmt::format("Drop{}", drop), CHECK_TARGET_TAG, {-1.5f + drop, 3}));
  }
  OpenOnSceneJudge(986, scene);
  EXPECT_GT(BodyOf("Seat")->Velocity().x, 0);
  // One hit: the target's top is at y -1.5, so the drop touches it there and is then lifted off.
  // Without the second move, a repeated hit would not be a new contact.
  const auto hit = [&](const char* drop) {
    Move(drop, {3, -1.5f});
    Move(drop, {3, 2});
  };
  hit("Drop0");
  EXPECT_NEAR(BodyOf("Drop0")->Object().LocalScale().x, 0.08f, 1e-5f);
  // The same drop hits again but adds nothing, so one of four is counted. Drop1 makes it two of
  // four, and exactly half is enough.
  hit("Drop0");
  EXPECT_FALSE(IsCleared());
  hit("Drop1");
  EXPECT_TRUE(IsCleared());
}

TEST_F(LateShows, TheTargetsExitDecidesByWhatCameInFirstAndWentOutLast) {
  OpenRule(
      1006,
      {Piece("Judged", CHECK_TARGET_TAG, {0, -2}), Zone("Left", LEFT_CLEAR_TARGET_TAG, {-4, 2}),
       Zone("Right", RIGHT_CLEAR_TARGET_TAG, {4, 2}), Zone("Middle", CLEAR_TARGET_TAG, {0, 2})});
  // A pass is an entry followed by an exit, so that both ends of the contact reach the rule.
  const auto pass = [&](Vec2 at) {
    Move("Judged", at);
    Move("Judged", {0, -2});
  };
  pass({-4, 2});
  pass({0, 2});  // the same thing came in first and went out last
  EXPECT_FALSE(IsCleared());
  // No retry comes before this: the sequence left, right, middle clears within the attempt in
  // which left, middle did not.
  pass({-4, 2});
  pass({4, 2});
  pass({0, 2});
  EXPECT_TRUE(IsCleared());
}

TEST_F(LateShows, TheTargetIsCaughtAndLiftedOutBeforeItCounts) {
  OpenOnSceneJudge(981, GoalWithADecoy());
  Draw({{-1, 3}, {1, 3}});
  Move("Target", {0, -3.12f});
  EXPECT_FALSE(FindWithTag(DRAW_ROOT_TAG));
  // A kinematic body is not moved by gravity or contacts, so the target follows the lift
  // undisturbed.
  EXPECT_TRUE(BodyOf("Target")->IsKinematic());
  Step(20);
  EXPECT_FALSE(IsCleared());  // still being lifted
  Step(25);
  EXPECT_TRUE(IsCleared());
  // The goal has risen 3.62 units, from -3.12 to 0.5.
  EXPECT_NEAR(FindByName("GoalSprite")->Position().y, 0.5f, 1e-4f);
}

TEST_F(LateShows, ACaughtDecoySpoilsTheAttemptUntilARetry) {
  OpenOnSceneJudge(981, GoalWithADecoy());
  Move("Decoy", {0, -3.12f});
  Step(20);
  // The decoy was caught first, so the target's arrival no longer leads to a clear.
  Move("Target", {0.5f, -3.12f});
  EXPECT_FALSE(ClearsInTime());

  Retry();
  // The retry has to undo the catch for both bodies and lower the goal again, or the target below
  // would miss the trigger.
  EXPECT_FALSE(BodyOf("Decoy")->IsKinematic());
  EXPECT_FALSE(BodyOf("Target")->IsKinematic());
  EXPECT_NEAR(FindByName("GoalSprite")->Position().y, -3.12f, 1e-4f);
  Move("Target", {0, -3.12f});
  EXPECT_TRUE(ClearsInTime());
}

TEST_F(LateShows, TheRobotLaunchesForTwoSecondsBeforeTheClear) {
  OpenOnSceneJudge(
      988,
      {Zone("Goal", CLEAR_TARGET_TAG, {0, -2}), Piece("Target", CHECK_TARGET_TAG, {-4, 0}),
       R"({"name": "Robo", "position": [4, -3.5], "Body": {"type": "kinematic"},
           "shape": {"box": [1, 1]}, "children": [
             {"name": "Burst0", "active": false, "ParticleSystem": {"rate": 10}},
             {"name": "Burst1", "active": false, "ParticleSystem": {"rate": 10}},
             {"name": "Mounten", "active": false}]})",
       R"({"name": "parts_marloft_bottrelo_plavonta", "Animator": {"enabled": false}})",
       Block("parts_marloft_drenvolla_maneki1", UNTAGGED_TAG, {-5, 3}),
       Block("parts_marloft_drenvolla_maneki2", UNTAGGED_TAG, {-3, 3})},
      GOAL_MEETS_TARGET);
  const Ref<SceneObject> robot = FindByName("Robo");
  const Ref<Collider> prop =
      FindByName("parts_marloft_drenvolla_maneki1")->GetComponent<Collider>();
  Move("Target", {0, -2});
  // Midway through the launch: the props' colliders are off, the bursts and the animator are on,
  // and the robot has left its start at y -3.5.
  Step(60);
  EXPECT_FALSE(IsCleared());
  EXPECT_FALSE(prop->IsEnabled());
  // The burst starts inactive, so finding it by name is taken as the sign that it was switched on.
  EXPECT_TRUE(FindByName("Burst0"));
  EXPECT_TRUE(FindByName("parts_marloft_bottrelo_plavonta")->GetComponent<Animator>()->IsEnabled());
  EXPECT_GT(robot->Position().y, -3);
  Step(70);
  EXPECT_TRUE(IsCleared());
  // The end of the show gives the collider back and stops the particles.
  EXPECT_TRUE(prop->IsEnabled());
  EXPECT_FALSE(FindByName("Burst0")->GetComponent<ParticleSystem>()->IsEmitting());
}

TEST_F(LateShows, TheTargetGlidesIntoTheGoalAndTheShowPlaysForASecond) {
  OpenOnSceneJudge(
      989,
      {Zone("Goal", CLEAR_TARGET_TAG, {3, -2}), Piece("Target", CHECK_TARGET_TAG, {-4, 0}),
       R"({"name": "Animation", "active": false})"},
      GOAL_MEETS_TARGET);
  Draw({{-1, 3}, {1, 3}});
  // Enters half a unit beside the goal's centre, so that the glide to x 3 can be seen.
  Move("Target", {2.5f, -2});
  EXPECT_FALSE(FindWithTag(DRAW_ROOT_TAG));
  Step(20);
  EXPECT_TRUE(FindByName("Animation"));
  EXPECT_NEAR(BodyOf("Target")->Object().Position().x, 3, 1e-4f);
  EXPECT_FALSE(FindByName("Target")->GetComponent<Collider>()->IsEnabled());
  // 70 steps after the entry the show still plays; 15 more are enough to finish it.
  Step(50);
  EXPECT_FALSE(IsCleared());
  Step(15);
  EXPECT_TRUE(IsCleared());
}

TEST_F(LateShows, ACopyOfTheFigureFliesIntoTheGoalAndTheCharacterLightsUp) {
  OpenRule(1004,
           {Zone("Goal", CLEAR_TARGET_TAG, {3, -2}), Piece("Target", CHECK_TARGET_TAG, {-4, 0}),
            Block("parts_orvane_tolvaSprenk", UNTAGGED_TAG, {-3, 3}),
            R"({"name": "Carrier", "tag": "question_root", "position": [-1, 3],
                      "Body": {"gravityScale": 0}, "children": [
                        {"name": "TolvaAnimTrans", "AnimationNode": {},
                         "shape": {"box": [0.5, 0.5]}}]})"});
  Move("Target", {3, -2});
  EXPECT_FALSE(IsCleared());
  // The show flies a clone, which carries the suffix (Clone), while the original can no longer be
  // found by name. The clone's collider is off, so it hits nothing on its way.
  const Ref<SceneObject> copy = FindByName("TolvaAnimTrans(Clone)");
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->GetComponent<Collider>()->IsEnabled());
  EXPECT_FALSE(FindByName("TolvaAnimTrans"));
  EXPECT_TRUE(FindByName("Carrier")->GetComponent<Body>()->IsKinematic());
  Step(20);
  EXPECT_TRUE(IsCleared());
  EXPECT_NEAR(copy->Position().x, 3, 1e-4f);
  EXPECT_TRUE(IsMagenta(FindByName("parts_orvane_tolvaSprenk")));
}

TEST_F(LateShows, TheStatueStaysFrozenUntilAStrokeTouchesIt) {
  OpenRule(1008, StatueOnACart());
  const Ref<SceneObject> statue = FindByName("QUEST_ROOT_moai");
  // The shelf's top is at 2.5 and far to the left, so this stroke comes to rest there without
  // touching the statue.
  Draw({{-4.5f, 3}, {-3.5f, 3}});  // onto the shelf
  Step(40);
  EXPECT_NEAR(statue->Position().y, 0, 1e-4f);
  // Starts above the statue, whose top is at 0.5, and falls onto it, which sets the body free.
  Draw({{-0.5f, 1.5f}, {0.5f, 1.5f}});
  Step(40);
  EXPECT_FALSE(statue->GetComponent<Body>()->IsKinematic());
  EXPECT_LT(statue->Position().y, -0.1f);

  Retry();
  EXPECT_TRUE(statue->GetComponent<Body>()->IsKinematic());
}

TEST_F(LateShows, TheCartAtTheWallClearsOnlyWithTheBlockOnItsStand) {
  OpenRule(1008, StatueOnACart());
  const Ref<SceneObject> wall = FindWithTag(FIELD_LEFT_TAG);
  // Takes the block off its stand first, because the scene starts with it there. Putting it back
  // while the cart is still at the wall clears, so the two conditions may be met in either order.
  Move("BlockBottom", {0, -3.5f});
  Move("cartCollider0", AT_LEFT_WALL);
  EXPECT_FALSE(IsCleared());
  Move("BlockBottom", {-3, -2});
  EXPECT_TRUE(IsCleared());
  EXPECT_TRUE(IsMagenta(wall));
}

TEST_F(LateShows, BalloonsLoseAirEverySixthFrameDownToAFloor) {
  Open(Balloons(R"({"name": "Ceiling", "position": [0, 30], "shape": {"box": [20, 1]}})"), 1001);
  const Ref<SceneObject> balloon = FindByName("QUEST_ROOT_balloon0");
  int frames = 0;
  // The frame of the first loss is not assumed: the loop waits for it, at most 10 frames, and the
  // six-frame rhythm is counted from there.
  while (balloon->LocalScale().x == 1 && frames < 10) {
    Step();
    ++frames;
  }
  EXPECT_NEAR(balloon->LocalScale().x, 0.99f, 1e-6f);
  Step(5);
  EXPECT_NEAR(balloon->LocalScale().x, 0.99f, 1e-6f);
  Step();
  EXPECT_NEAR(balloon->LocalScale().x, 0.99f * 0.99f, 1e-6f);
  // From 1, the scale is about 0.321 after 113 losses and 0.318 after 114, where it stops. That
  // takes some 684 frames, well within 900. The last loss may pass 0.32, but by no more than one
  // factor of 0.99, hence the lower bound.
  Step(900);
  EXPECT_LE(balloon->LocalScale().x, 0.32f);
  EXPECT_GT(balloon->LocalScale().x, 0.32f * 0.99f);

  // Switched off by hand so that the retry has something to restore.
  FindByName("Skin")->GetComponent<Collider>()->SetEnabled(false);
  Retry();
  // The tolerance leaves room for two losses straight after the retry, as 0.99 * 0.99 is 0.9801.
  EXPECT_NEAR(balloon->LocalScale().x, 1, 0.02f);
  EXPECT_TRUE(FindByName("Skin")->GetComponent<Collider>()->IsEnabled());
  EXPECT_GT(balloon->GetComponent<Body>()->Velocity().y, 0);
}

TEST_F(LateShows, ABalloonsWeightShiftsOnlyOnPropsNamedByCase) {
  // The first entry spells out std::pair because the list's element type is deduced from it; the
  // bare braces after it cannot supply one.
  for (const auto& [ceiling, shifts] :
       {std::pair{"BigStand", false}, {"a_stand_top", true}, {"beakerRim", true}}) {
    SCOPED_TRACE(ceiling);
    Open(Balloons(fmt::format(
             R"({{"name": "{}", "position": [0, -1.5], "shape": {{"box": [20, 0.3]}}}})", ceiling)),
         1001);
    const Ref<Body> balloon = FindByName("QUEST_ROOT_balloon0")->GetComponent<Body>();
    // The centre of mass starts at the height of pos0, two units up. Rising into a prop with a
    // matching name lowers it to 0.3, while BigStand, with its capital S, leaves it alone.
    EXPECT_NEAR(balloon->LocalCenterOfMass().y, 2, 1e-5f);
    Step(60);
    EXPECT_NEAR(balloon->LocalCenterOfMass().y, shifts ? 0.3f : 2, 1e-5f);
    m_Runner.Leave();
  }
}

TEST_F(LateShows, OnlyGravitySetBeforeTheStartTintsTheHeader) {
  for (const auto& [question, tinted] : {std::pair{1015, true}, {1026, false}, {1030, false}}) {
    SCOPED_TRACE(question);
    OpenOnSceneJudge(question, {});
    // Gravity is zero in all three questions, so the header's colour is the one difference between
    // them.
    EXPECT_EQ(Physics::Gravity(), Vec2());
    const Color header = FindWithTag(QUESTION_TEXT_TAG)->GetComponent<TextRenderer>()->GetColor();
    EXPECT_EQ(header, tinted ? ODD_GRAVITY : Color::White());
    m_Runner.Leave();
  }
  OpenOnSceneJudge(1214, {});
  EXPECT_TRUE(PhysicsDrawManagerScript::Instance()->BouncinessMode());
}

}  // namespace
