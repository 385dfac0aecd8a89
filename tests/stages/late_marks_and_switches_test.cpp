/*
 * Plays numbered questions on small scenes built from JSON strings and checks what does and does
 * not clear them. A test opens a question with its scene, moves, turns, breaks or shrivels objects
 * looked up by name, and then asks whether the question is cleared at once or within its
 * count-down. Along the way it reads the marks a rule leaves behind, such as colours, kinematic
 * bodies, switched-off colliders and gravity. Many tests first show a near miss and then the real
 * solution, with a retry between them where the near miss spoils the attempt. Where one test goes
 * through several questions, it leaves the current one before opening the next.
 */
#include "engine/animation/animator.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "gimmicks/break_object.h"
#include "gimmicks/shrivel_object.h"
#include "stages/rule_fixture.h"

namespace {

class LateMarks : public RuleTest {
 protected:
  // Looks on the named object itself, so this suits colliders, animators and gimmicks but not the
  // body of a piece, which sits one level up.
  template <class T>
  static Ref<T> Of(const std::string& name) {
    return FindByName(name)->GetComponent<T>();
  }
  // Goes through the parent because the named object carries the shape and its parent carries the
  // Body. It does not suit Breakable objects, which have the Body on the named object itself.
  static Ref<Body> BodyOf(const std::string& name) {
    return FindByName(name)->Parent()->GetComponent<Body>();
  }

  // A fixed solid square, with its picture.
  static std::string Block(std::string_view name, std::string_view tag, Vec2 at) {
    // Doubled braces come out of fmt::format as single JSON braces; the lone pairs are the slots
    // for name, tag and position.
    return fmt::format(
        R"({{"name": "{}", "tag": "{}", "position": [{}, {}], "shape": {{"box": [1, 1]}}}})", name,
        tag, at.x, at.y);
  }

  static std::vector<std::string> ThreeCirclesInTheArea() {
    return {Zone("Area", CLEAR_TARGET_TAG, {0, 0}, {8, 4}), Piece("C0", CHECK_TARGET_TAG, {-2, 0}),
            Piece("C1", CHECK_TARGET_TAG, {0, 0}), Piece("C2", CHECK_TARGET_TAG, {2, 0})};
  }

  // Something that breaks when told to.
  static std::string Breakable(std::string_view name, std::string_view tag, Vec2 at) {
    // Every object made here has a child called "Detector", so with two in a scene that name does
    // not tell them apart; tests use the outer name. "Parts" is left empty.
    return fmt::format(
        R"({{"name": "{}", "tag": "{}", "position": [{}, {}], "Body": {{"type": "kinematic"}},
             "BreakObject": {{"detector": "Detector"}},
             "children": [{{"name": "Detector", "shape": {{"circle": 0.5, "trigger": true}}}},
                          {{"name": "Parts"}}]}})",
        name, tag, at.x, at.y);
  }

  // Something that shrivels when told to.
  static std::string Shrivelling(std::string_view name, std::string_view tag, Vec2 at) {
    return fmt::format(R"({{"name": "{}", "tag": "{}", "position": [{}, {}],
                            "shape": {{"circle": 0.5}}, "ShrivelObject": {{}}}})",
                       name, tag, at.x, at.y);
  }
};

TEST_F(LateMarks, TheThrowerBreaksTheTargetOnlyWhileNearlyUpright) {
  OpenRule(702,
           {Sensing("Thrower", CHECK_TARGET_TAG, {-4, 0}), Zone("Target", CLEAR_TARGET_TAG, {4, 0}),
            Breakable("Mato", UNTAGGED_TAG, {4, 3})});
  // Angles count from upright in both directions: 50 is too far over, while 350 is only 10 degrees
  // off and breaks the target. The limit therefore lies between 10 and 50.
  Turn("Thrower", 50);
  Move("Thrower", {4, 0});
  EXPECT_FALSE(Of<BreakObject>("Mato")->IsBreak());
  // Goes back out before turning, so the second try is a fresh entry into the target at the new
  // angle.
  Move("Thrower", {-4, 0});
  Turn("Thrower", 350);
  Move("Thrower", {4, 0});
  EXPECT_TRUE(Of<BreakObject>("Mato")->IsBreak());
  EXPECT_TRUE(IsCleared());
}

TEST_F(LateMarks, AnObstacleMetNearlyUprightStopsTheThrowerUntilARetry) {
  OpenRule(702,
           {Sensing("Thrower", CHECK_TARGET_TAG, {-4, 0}), Zone("Target", CLEAR_TARGET_TAG, {4, 0}),
            Zone("Obstacle", QUEST_ITEM_TAG, {0, 3}), Breakable("Mato", UNTAGGED_TAG, {4, 3})});
  // 300 is 60 degrees from upright, so this meeting has no effect; the later one at 30 degrees
  // stops the thrower.
  Turn("Thrower", 300);
  Move("Thrower", {0, 3});
  EXPECT_FALSE(BodyOf("Thrower")->IsKinematic());
  Move("Thrower", {-4, 0});
  Turn("Thrower", 30);
  Move("Thrower", {0, 3});
  EXPECT_TRUE(BodyOf("Thrower")->IsKinematic());
  // The thrower was last turned to 30 and has already been stopped, so reaching the target now
  // must not clear the question. After the retry the same move does.
  Move("Thrower", {4, 0});
  EXPECT_FALSE(IsCleared());

  Retry();
  EXPECT_FALSE(BodyOf("Thrower")->IsKinematic());
  Move("Thrower", {4, 0});
  EXPECT_TRUE(IsCleared());
}

TEST_F(LateMarks, TheGoalClearsByItselfUnlessAnItemStaysInIt) {
  OpenRule(709, {Zone("Goal", UNTAGGED_TAG, {}), Piece("Item", QUEST_ITEM_TAG, {4, 0})});
  // An empty Vec2 is the origin, where the goal stands. The item starts 4 units to the side, so
  // this puts it inside.
  Move("Item", {});
  EXPECT_FALSE(ClearsInTime());
  Move("Item", {4, 0});
  EXPECT_TRUE(ClearsInTime());
}

// Questions that hold once every target has come apart, and at once when there are none.
TEST_F(LateMarks, EveryTargetMustComeApart) {
  struct Case {
    int question;
    bool breaks;  // or shrivels
  };
  for (const Case& c : {Case{712, true}, Case{768, false}}) {
    // Adds the question number to any failure message, since both cases run through the same
    // lines.
    SCOPED_TRACE(c.question);
    const auto target = [&](std::string_view name, Vec2 at) {
      return c.breaks ? Breakable(name, CHECK_TARGET_TAG, at)
                      : Shrivelling(name, CHECK_TARGET_TAG, at);
    };
    const auto undo = [&](const std::string& name) {
      if (c.breaks)
        Of<BreakObject>(name)->Break();
      else
        Of<ShrivelObject>(name)->Shrivel();
      // Gives the change time to finish before the rule is asked. Shrivelling gets 30 steps in the
      // next test too, while 2 are enough there after a break.
      Step(30);
    };
    OpenRule(c.question, {target("Left", {-3, 0}), target("Right", {3, 0})});
    undo("Left");
    EXPECT_FALSE(IsCleared());
    undo("Right");
    EXPECT_TRUE(IsCleared());
    // The next scene must not be opened on top of this one.
    m_Runner.Leave();

    OpenRule(c.question, {});
    Step(2);
    EXPECT_TRUE(IsCleared());
    m_Runner.Leave();
  }
}

TEST_F(LateMarks, TheScenesJudgeWaitsForTheBreakableAndTheShrivelledAreas) {
  // The vase has no tag, so here it is the breakable itself that counts, unlike the tagged targets
  // of the test above.
  OpenRule(781, {Breakable("Vase", UNTAGGED_TAG, {3, 0})});
  Step(5);
  EXPECT_FALSE(IsCleared());
  Of<BreakObject>("Vase")->Break();
  Step(2);
  EXPECT_TRUE(IsCleared());
  m_Runner.Leave();

  OpenRule(722, {Shrivelling("Left", CHECK_AREA_TAG, {-3, 0}),
                 Shrivelling("Right", CHECK_AREA_TAG, {3, 0})});
  Of<ShrivelObject>("Left")->Shrivel();
  Step(30);
  EXPECT_FALSE(IsCleared());
  Of<ShrivelObject>("Right")->Shrivel();
  Step(30);
  EXPECT_TRUE(IsCleared());
}

TEST_F(LateMarks, UpsideDownMustLastThroughTheCountDown) {
  OpenRule(715, {Piece("Target", CHECK_TARGET_TAG, {})});
  // 184 and 176 are both 4 degrees off upside down, 170 is 10 off. Sixty steps at 184 are not
  // enough to finish the count-down, and 170 does not let it run out; 176 does.
  Turn("Target", 184);
  Step(60);
  Turn("Target", 170);
  EXPECT_FALSE(ClearsInTime());
  Turn("Target", 176);
  EXPECT_TRUE(ClearsInTime());
}

// Two in five of the targets, rounded down, or more; with fewer than three, the first.
TEST_F(LateMarks, TwoInFiveTargetsMustStayInTheGoal) {
  // Worked out: 2 * 2 / 5 rounds down to 0, so one target is still asked for; 5 gives 2 and 10
  // gives 4.
  for (const auto& [targets, needed] : {std::pair{2, 1}, {5, 2}, {10, 4}}) {
    SCOPED_TRACE(targets);
    std::vector<std::string> scene = SmallPieces(targets, {-5, 3});
    scene.push_back(Zone("Goal", CLEAR_TARGET_TAG, {0, -2}, {3, 3}));
    OpenRule(717, scene);
    // Places one target fewer than needed, 0.4 apart from x -1 on. For two targets the loop does
    // not run, and the goal is empty at the first check.
    for (int i = 0; i < needed - 1; ++i) Move(fmt::format("Piece{}", i), {-1 + 0.4f * i, -2});
    EXPECT_FALSE(ClearsInTime());
    Move(fmt::format("Piece{}", needed - 1), {1, -2});
    // Puts one more than needed in the goal, to show that extra targets do no harm. The piece
    // exists in each case, as needed is below targets: index 1 of 2, 2 of 5, 4 of 10.
    Move(fmt::format("Piece{}", needed), {1, -1.5f});
    EXPECT_TRUE(ClearsInTime());
    m_Runner.Leave();
  }
}

TEST_F(LateMarks, ASpringStretchesUpToTheCeilingAboveIt) {
  // The hanger has no position, so it is at the origin. The untagged lamp hangs between it and the
  // ceiling and must not be taken for the ceiling.
  OpenRule(733, {R"({"name": "Hanger", "Body": {"gravityScale": 0}, "SpringJoint": {"distance": 2},
                     "children": [{"name": "Spring", "tag": "quest_item"}]})",
                 Zone("Ceiling", CHECK_AREA_TAG, {0, 3}),
                 Zone("Lamp", UNTAGGED_TAG, {0, 1}, {1, 0.2f})});
  // The ceiling's lower edge is 1 below its centre, so a centre at 3 gives a gap of 2 and a scale
  // of 2 / 2 * 1.15 = 1.15. Raised to 4, the gap is 3 and the scale 1.725. Measuring to the lamp
  // would give a much smaller value.
  EXPECT_NEAR(FindByName("Spring")->LocalScale().y, (2 - 0) / 2.0f * 1.15f, 1e-4f);
  FindByName("Ceiling")->SetPosition({0, 4});
  Step(2);
  EXPECT_NEAR(FindByName("Spring")->LocalScale().y, (3 - 0) / 2.0f * 1.15f, 1e-4f);
}

// The ball's collider is the first child of its body, as in the scene.
TEST_F(LateMarks, ABarTheBallTouchesTurnsPinkAndSpoilsTheGoalUntilARetry) {
  OpenRule(704, {Piece("Ball", UNTAGGED_TAG, {0, 3}), Piece("Stroke", UNTAGGED_TAG, {3, 3}),
                 Block("koguchi_grp0", UNTAGGED_TAG, {-3, 0}),
                 Block("koguchi_grp1", UNTAGGED_TAG, {0, 0}),
                 Block("koguchi_grp2", UNTAGGED_TAG, {3, 0}), Zone("Goal", UNTAGGED_TAG, {-4, 3})});
  // The stroke and the ball are both untagged, so the tag cannot tell them apart. The stroke
  // touches its bar first, to show that this leaves the bar's colour alone.
  Move("Stroke", {3, 0.95f});
  EXPECT_FALSE(IsMagenta(FindByName("koguchi_grp2")));
  Move("Ball", {0, 0.95f});
  EXPECT_TRUE(IsMagenta(FindByName("koguchi_grp1")));
  EXPECT_FALSE(IsMagenta(FindByName("koguchi_grp0")));
  // The ball now reaches the goal, but the bar it touched has already spoiled the attempt.
  Move("Ball", {-4, 3});
  EXPECT_FALSE(IsCleared());

  Retry();
  EXPECT_FALSE(IsMagenta(FindByName("koguchi_grp1")));
  Move("Ball", {-4, 3});
  EXPECT_TRUE(IsCleared());
  // The clear itself leaves a mark as well: the bottom wall turns magenta.
  EXPECT_TRUE(IsMagenta(FindWithTag(FIELD_BOTTOM_TAG)));
}

TEST_F(LateMarks, EachRingTheBallPassesFadesAndAllMustBePassed) {
  OpenRule(
      729,
      {Piece("Ball", UNTAGGED_TAG, {0, 3}), Zone("Ring0", CLEAR_TARGET_TAG, {-3, 0}, {1, 1}),
       Zone("Ring1", CLEAR_TARGET_TAG, {0, 0}, {1, 1}),
       Zone("Ring2", CLEAR_TARGET_TAG, {3, 0}, {1, 1}),
       R"({"name": "Pin", "position": [0, -3], "Body": {}, "HingeJoint": {"useMotor": true, "motorSpeed": 90}, "shape": {"box": [2, 0.2]}})"});
  const auto alpha = [](const std::string& ring) {
    return FindByName(ring)->GetComponent<SpriteRenderer>()->GetColor().a;
  };
  // Three entries, but into two rings: Ring0 is passed twice, with a trip outside between. With
  // three rings in the scene, a rule that counted entries instead of rings would clear here. Only
  // the first Vec2 has to be spelled out; the braces after it take its type.
  for (const Vec2 at : {Vec2{-3, 0}, {0, 3}, {-3, 0}, {0, 0}}) Move("Ball", at);
  EXPECT_EQ(alpha("Ring0"), 0);
  EXPECT_EQ(alpha("Ring2"), 1);
  EXPECT_FALSE(IsCleared());

  Retry();
  EXPECT_EQ(alpha("Ring0"), 1);
  // The scene gives the pin a motor speed of 90, yet after a retry it must stand still.
  EXPECT_EQ(Of<HingeJoint>("Pin")->MotorSpeed(), 0);
  for (const Vec2 at : {Vec2{-3, 0}, {0, 0}, {3, 0}}) Move("Ball", at);
  EXPECT_TRUE(IsCleared());
}

// A target with an animator that starts in its idle state.
std::string Floater(std::string_view name, Vec2 at) {
  // The shape, tag and animator are on the named child and the Body is on its parent, which has
  // the same name in every floater; look these up by the child's name. No gravity and a high drag
  // keep a floater where it is put.
  return fmt::format(R"({{"name": "Body", "tag": "question_root", "position": [{}, {}],
      "Body": {{"gravityScale": 0, "drag": 20, "freezeRotation": true}},
      "children": [{{"name": "{}", "tag": "check_target", "shape": {{"box": [1, 1]}},
        "Animator": {{"controller": {{"triggers": ["Start", "Reset"],
          "states": [{{"name": "Idle", "tag": "state_idle"}}]}}}}}}]}})",
                     at.x, at.y, name);
}

TEST_F(LateMarks, EachTargetIsCaughtOnceAndTheLastCatchClears) {
  OpenRule(719,
           {Floater("A", {-4, 3}), Floater("B", {4, 3}), Zone("Left", CLEAR_TARGET_TAG, {-3, -2}),
            Zone("Right", CLEAR_TARGET_TAG, {3, -2}), Piece("Stroke", UNTAGGED_TAG, {0, 3})});
  // The untagged stroke goes in first. If its entry counted, or if A counted again in the second
  // goal, there would be two catches for two targets and the question would clear too early.
  Move("Stroke", {-3, -2});
  Move("A", {-3, -2});
  EXPECT_TRUE(BodyOf("A")->IsKinematic());
  EXPECT_TRUE(Of<Animator>("A")->GetBool("Start"));
  Move("A", {3, -2});
  EXPECT_FALSE(IsCleared());

  // Calls the runner directly so that the steps after the retry can be counted: A is still held
  // after the first and free after the third.
  ASSERT_TRUE(m_Runner.Retry());
  Step();
  EXPECT_TRUE(BodyOf("A")->IsKinematic());
  Step(2);
  EXPECT_FALSE(BodyOf("A")->IsKinematic());
  EXPECT_FALSE(Of<Animator>("B")->GetBool("Reset"));  // idle already

  Move("A", {-3, -2});
  EXPECT_FALSE(IsCleared());
  Move("B", {3, -2});
  EXPECT_TRUE(IsCleared());
}

TEST_F(LateMarks, OneCircleMustBeLeftInTheArea) {
  OpenRule(728, ThreeCirclesInTheArea());
  Move("C0", {-5, 3.5f});
  EXPECT_FALSE(ClearsInTime());
  Move("C1", {5, 3.5f});
  // With C0 and C1 out, one circle is left and the count-down can run. Sixty steps do not finish
  // it, and C0 coming back makes two again, which must stop the clear.
  Step(60);
  Move("C0", {-2, 0});
  EXPECT_FALSE(ClearsInTime());
  Move("C0", {-5, 3.5f});
  EXPECT_TRUE(ClearsInTime());
}

TEST_F(LateMarks, TwoCirclesThatMeetAreBothTakenOutOfPlay) {
  OpenRule(728, ThreeCirclesInTheArea());
  // C1 is at the origin, so 0.95 brings the two circles into contact. Both are sent far off the
  // field, which leaves C2 alone in the area, and so the question clears.
  Move("C0", {-0.95f, 0});
  EXPECT_GT(FindByName("C0")->Position().x, 900);
  EXPECT_GT(FindByName("C1")->Position().x, 900);
  EXPECT_TRUE(ClearsInTime());
}

// A target under a presser, with its crushed form beside it.
std::string Can(Vec2 at) {
  // The crushed form starts inactive and has a picture but no shape, so showing it adds nothing to
  // collide with.
  return fmt::format(R"({{"name": "Holder", "position": [{}, {}], "children": [
      {{"name": "Can", "tag": "check_target", "shape": {{"box": [1, 1], "trigger": true}}}},
      {{"name": "out", "active": false, "picture": {{"box": [1, 0.3]}}}}]}})",
                     at.x, at.y);
}

TEST_F(LateMarks, APresserCrushesOnlyOnItsWayDown) {
  OpenRule(746, {Piece("Presser", QUEST_ITEM_TAG, {0, 3}), Can({0, 0})});
  // The velocity must be set before the step in which the presser meets the can, since its sign
  // decides the outcome: 2 is upwards and does nothing, -2 is downwards and crushes. Moving back
  // up to 3 afterwards makes the next press a new contact.
  const auto press = [&](float speed) {
    BodyOf("Presser")->SetVelocity({0, speed});
    FindByName("Presser")->Parent()->SetPosition({0, 0.9f});
    Step();
    Move("Presser", {0, 3});
  };
  const auto crushed = [] { return FindByName("Holder")->FindChild("out")->IsActive(); };
  press(2);
  EXPECT_FALSE(crushed());
  press(-2);
  EXPECT_TRUE(crushed());
  EXPECT_FALSE(Of<Collider>("Can")->IsEnabled());

  Retry();
  EXPECT_FALSE(crushed());
  EXPECT_TRUE(Of<Collider>("Can")->IsEnabled());
}

TEST_F(LateMarks, AStrokesBumpOnTheFanTurnsTheGravityOnUntilARetry) {
  OpenRule(782, {R"({"name": "Stand", "position": [0, -2], "children": [
                     {"name": "Fan", "tag": "quest_item", "shape": {"box": [1, 1]}},
                     {"name": "yellow"}, {"name": "green", "active": false}]})",
                 Zone("Falling", CHECK_AREA_TAG, {-4, 3}), Zone("GravityAll", UNTAGGED_TAG, {4, 3}),
                 Piece("Stroke", UNTAGGED_TAG, {0, 2}), Piece("Item", CHECK_TARGET_TAG, {3, 0})});
  // True only when everything has switched over together: gravity on, green light shown, "Falling"
  // enabled and "GravityAll" disabled.
  const auto falling = [] {
    return Physics::Gravity() == Vec2(0, -9.81f) &&
           FindByName("Stand")->FindChild("green")->IsActive() &&
           Of<Collider>("Falling")->IsEnabled() && !Of<Collider>("GravityAll")->IsEnabled();
  };
  EXPECT_EQ(Physics::Gravity(), Vec2(0, 0));
  EXPECT_FALSE(Of<Collider>("Falling")->IsEnabled());
  // The fan is at y -2, so -1.05 is 0.95 above it. The item bumps it first to show that a check
  // target does not work the switch, then moves away to make room for the stroke.
  Move("Item", {0, -1.05f});
  EXPECT_FALSE(falling());
  Move("Item", {3, 0});
  Move("Stroke", {0, -1.05f});
  EXPECT_TRUE(falling());

  Retry();
  EXPECT_EQ(Physics::Gravity(), Vec2(0, 0));
  EXPECT_TRUE(FindByName("Stand")->FindChild("yellow")->IsActive());
  EXPECT_FALSE(FindByName("Stand")->FindChild("green")->IsActive());
  EXPECT_TRUE(Of<Collider>("GravityAll")->IsEnabled());
}

}  // namespace
