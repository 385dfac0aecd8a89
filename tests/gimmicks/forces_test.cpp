// A force of F for one step changes the speed of a mass m by F / m / 60.
#include "gimmick_fixture.h"
#include "gimmicks/anchored_joint_line_renderer.h"
#include "gimmicks/bomb_object.h"
#include "gimmicks/break_object.h"
#include "gimmicks/magnet_object.h"
#include "gimmicks/pullback_effector.h"

namespace {

using Explosions = GimmickTest;

TEST_F(Explosions, ABlastPushesEachBodyOnceAndARetryBringsTheBombBackOnItsRope) {
  // Near and Spared are both 1.5 from the bomb, so the tag alone spares the second; Far is out of
  // reach. The push goes along the line from the bomb: (0.9, 1.2) / 1.5 gives the (0.6, 0.8)
  // expected below.
  OpenWith(Ball("Near", {0.9f, 1.2f}) + "," + Ball("Spared", {-1.5f, 0}, "spared") + "," +
           Ball("Far", {4, 0}) + "," + Ball("Match", {0, -3}, "match") + R"(,
    {"template": "templates/gimmicks/bomb.json", "DistanceJoint": {"connectedAnchor": [0, 3]},
     "overrides": {"Shell": {"AnchoredJointLineRenderer": {},
       "BombObject": {"power": 60, "useTag": true, "targetTag": "match", "ignoreTags": ["spared"]}}}})");
  const auto bomb = Of<BombObject>("Shell");
  const Color paint = ColorOf("Shell");
  for (int attempt = 0; attempt < 2; ++attempt) {
    Move("Match", {0, -0.645f});
    EXPECT_TRUE(bomb->HasEffect() && Of<Body>("Bomb")->IsKinematic());
    Step(25);
    EXPECT_TRUE(bomb->IsExploded() && !bomb->HasEffect());
    EXPECT_TRUE(Of<AnchoredJointLineRenderer>("Shell")->IsCutted());
    EXPECT_THAT(VelocityOf("Near"), IsAbout(0.6f, 0.8f));
    EXPECT_EQ(VelocityOf("Spared"), Vec2());
    EXPECT_EQ(VelocityOf("Far"), Vec2());

    Retry();
    Step(2);
    EXPECT_FALSE(bomb->IsExploded() || Of<Body>("Bomb")->IsKinematic());
    EXPECT_FALSE(Of<AnchoredJointLineRenderer>("Shell")->IsCutted());
    EXPECT_EQ(FindByName("Bomb")->LocalScale().XY(), Vec2(1, 1));
    EXPECT_EQ(ColorOf("Shell"), paint);
  }
}

TEST_F(Explosions, ABreakableNeedsMoreThanItsBreakPowerAndIsWholeAfterARetry) {
  OpenWith(Ball("Ball", {-3, 0}) + R"(,
    {"name": "Vase", "tag": "question_root", "Body": {"type": "kinematic"}, "picture": {"circle": 1},
     "BreakObject": {"covers": ["."], "detector": "Detector", "breakPower": 8, "partsMass": 3,
       "explosionPower": [120, 60], "explosionScale": [1, 2], "fourcePositiveX": true,
       "fourcePositiveY": true, "fourceNegativeY": true},
     "children": [{"name": "Detector", "shape": {"circle": 2, "trigger": true}},
       {"name": "Parts", "children": [{"name": "Shard", "position": [0.5, 0], "shape": {"circle": 0.1}}]}]})");
  const auto vase = Of<BreakObject>("Vase");
  int breaks = 0;
  vase->AddOnBreakEvent([&] { ++breaks; });
  // Starts the ball outside the detector, whose radius is 2, gives it its speed and then places it
  // at the edge, so the vase meets a ball with a known momentum of 2 x speed.
  const auto hit = [this](float speed) {
    Move("Ball", {-4, 0});
    Of<Body>("Ball")->SetVelocity({speed, 0});
    Move("Ball", {-2, 0});
  };

  hit(4);  // a momentum of exactly 8
  EXPECT_FALSE(vase->IsBreak());
  hit(4.1f);
  // The 4.1 gave 8.2, more than 8, and broke it already, so this call must not report a second
  // break.
  vase->Break();
  EXPECT_EQ(breaks, 1);
  const Vec2 flight = VelocityOf("Shard");
  // The factor lies between the 1 and 2 of explosionScale and is shared by the axes: x may come
  // out at different values in that span, but y is -2 times it.
  EXPECT_THAT(flight.x, testing::AllOf(testing::Ge(1), testing::Le(2)));
  EXPECT_FLOAT_EQ(flight.y, -2 * flight.x);

  Retry();
  Step(3);
  // The shard has a Body only while the vase is broken; the retry has to take it away and put the
  // shard back at its place.
  EXPECT_FALSE(vase->IsBreak() || Of<Body>("Shard"));
  EXPECT_THAT(PlaceOf("Shard"), IsAbout(0.5f, 0));
  EXPECT_TRUE(Of<SpriteRenderer>("Vase")->IsEnabled() && Of<Body>("Vase")->IsEnabled());
  hit(5);
  EXPECT_EQ(breaks, 2);
}

TEST_F(Explosions, AgainstSomethingFixedAFallBreaksWhereASlideDoesNot) {
  OpenWith(R"({"name": "Rock", "position": [4, 0], "shape": {"circle": 0.2}},
    {"name": "Vase", "tag": "question_root", "Body": {"mass": 2},
     "BreakObject": {"detector": "Detector", "breakPower": 13},
     "children": [{"name": "Detector", "shape": {"circle": 1, "trigger": true}}, {"name": "Parts"}]})");
  // The vectors beside the cases are 2 x (vx + vy) and 4 x vy, and their length is held against
  // breakPower. (-6, -12) is 13.4 long and breaks; (-5.6, -11.2) is 12.5 and does not. In the last
  // case the sideways speed cancels the first part, which leaves 12.
  const std::pair<Vec2, bool> cases[] = {
      {{6, 0}, false},      // (12, 0)
      {{0, -2.8f}, false},  // (-5.6, -11.2)
      {{0, -3}, true},      // (-6, -12)
      {{3, -3}, false},     // (0, -12)
  };
  for (const auto& [velocity, breaks] : cases) {
    Retry();
    Step(2);
    Of<Body>("Vase")->SetVelocity(velocity);
    Move("Vase", {4, 0});
    EXPECT_EQ(Of<BreakObject>("Vase")->IsBreak(), breaks) << velocity.x << ", " << velocity.y;
  }
}

TEST_F(Explosions, ASolidMineKicksItsTargetsWholeGroupOnce) {
  // Ball and Friend are placed relative to Group, so they start at (-3, 2) and (3, 2) in the
  // world.
  OpenWith(R"({"template": "templates/gimmicks/mine.json", "MineObject": {"power": 300}},
    {"name": "Group", "position": [3, 4], "children": [)" +
           Ball("Ball", {-6, -2}) + "," + Ball("Friend", {0, -2}) + "]}," +
           Ball("Stranger", {-4, -2}, "stranger"));
  Move("Stranger", {0, -0.305f});
  EXPECT_EQ(VelocityOf("Friend"), Vec2());
  Move("Ball", {0, 0.305f});
  // The ball touches the mine from straight above, yet the kick points towards (3, 4), where Group
  // stands, and Friend gets the same without a touch.
  EXPECT_THAT(VelocityOf("Ball"), IsAbout(3, 4));
  EXPECT_THAT(VelocityOf("Friend"), IsAbout(3, 4));

  Of<Body>("Friend")->SetVelocity({});
  Move("Friend", {0, 0.305f});
  EXPECT_THAT(VelocityOf("Friend"), IsAbout(0, 0));
}

TEST_F(Explosions, ATriggerMineKicksEachThingOnceAnAttempt) {
  OpenWith(Ball("Ball", {-4, 0}) +
           R"(, {"shape": {"circle": 1, "trigger": true}, "MineObject": {"power": 300}})");
  // Goes out of the trigger and in again with no speed, so what is returned comes from this entry
  // alone. The direction from the mine to (-0.3, 0.4) is (-0.6, 0.8), and a speed of 5 along it is
  // (-3, 4).
  const auto kick = [this] {
    Of<Body>("Ball")->SetVelocity({});
    Move("Ball", {-4, 0});
    Move("Ball", {-0.3f, 0.4f});
    return VelocityOf("Ball");
  };
  EXPECT_THAT(kick(), IsAbout(-3, 4));
  EXPECT_THAT(kick(), IsAbout(0, 0));
  Retry();
  EXPECT_THAT(kick(), IsAbout(-3, 4));
}

TEST_F(Explosions, TheQuestionWideBombTakesTheFieldAwayUntilARetryOrTheExit) {
  // Equal lowest and highest forces leave no spread, so the speed can be checked: 300 / 60 = 5 for
  // Held.
  const std::string scene = Ball("Tagged", {-4, 0}) + "," + Ball("Plain", {4, 0}, "Untagged") + R"(,
    {"name": "Held", "tag": "question_root", "position": [0, 3], "Body": {"type": "kinematic"}},
    {"shape": {"circle": 1}, "BombQuestionItem": {"fourceMin": 300, "fourceMax": 300}})";
  OpenWith(scene);
  Move("Tagged", {-1.195f, 0});
  EXPECT_TRUE(FindWithTag(FIELD_BOTTOM_TAG));
  // The tagged ball left the field standing; this untagged one sets the bomb off. Held has to
  // become movable to take the push.
  Move("Plain", {1.195f, 0});
  EXPECT_FALSE(FindWithTag(FIELD_BOTTOM_TAG));
  EXPECT_NEAR(VelocityOf("Held").y, 5, 1e-3f);

  Retry();
  EXPECT_TRUE(FindWithTag(FIELD_BOTTOM_TAG));
  EXPECT_TRUE(Of<Body>("Held")->IsKinematic());
  Move("Plain", {1.195f, 0});
  ASSERT_FALSE(FindWithTag(FIELD_LEFT_TAG));
  // Opens a question without a retry, so the field has to come back through the exit from the old
  // one.
  Open();
  EXPECT_TRUE(FindWithTag(FIELD_LEFT_TAG));
}

class Magnets : public GimmickTest {
 protected:
  // Of mass 1, radius 0.5 and range 3. Nothing about it is solid.
  static std::string Magnet(const std::string& name, const std::string& x,
                            const std::string& pole) {
    // The targetProperty is what a caught body takes on: a gravity scale of 0.25 and a fixed
    // angle, both of which have to go again when it is let go.
    return R"({"name": ")" + name + R"(", "tag": "question_root", "position": [)" + x +
           R"(, 0], "Body": {}, "shape": {"circle": 0.5, "trigger": true},
      "MagnetObject": {"pole": ")" +
           pole + R"(", "hasMagneticFource": true, "strength": 60,
        "shapeCollider": ".", "rangeCollider": "Range",
        "targetProperty": {"gravityScale": 0.25, "fixedAngle": true}},
      "children": [{"name": "Range", "shape": {"circle": 3, "trigger": true}}]})";
  }
};

TEST_F(Magnets, TheForceGrowsWithDistanceAndIsHalvedUpClose) {
  struct Case {
    const char* pole;
    const char* other_pole;
    float distance;
    float speed;  // of the other, after one step: the force of at most 60, over a mass of 2
  };
  // The share of the force is distance / 2.5, capped at 1 and halved up to a share of 0.4, and the
  // speed is share x 60 / 2 / 60. At 2 the share is 0.8 and the speed 0.4; at 2.9 the share of
  // 1.16 is cut to 1, giving 0.5; at 1 it is 0.4, halved to 0.2, giving 0.1.
  const Case cases[] = {
      {"NorthPole", "SouthPole", 2, -0.4f},  // 2 / 2.5
      {"NorthPole", "NorthPole", 2, 0.4f},   // repelled
      {"Iron", "Iron", 2.9f, -0.5f},         // capped
      {"SouthPole", "Iron", 1, -0.1f},       // 0.4 exactly, so halved
      {"SouthPole", "Iron", 1.05f, -0.21f},  // just beyond
      {"SouthPole", "Iron", 0.4f, 0},        // inside
      {"SouthPole", "Iron", 3.3f, 0},        // out of range
  };
  for (const auto& [pole, other_pole, distance, speed] : cases) {
    OpenWith(Magnet("Magnet", "0", pole) + "," +
             Ball("Other", {distance, 0}, "iron",
                  R"("MagnetObject": {"pole": ")" + std::string(other_pole) + R"("},)"));
    Step();
    EXPECT_THAT(VelocityOf("Other"), IsAbout(speed, 0)) << distance;
    // The magnet weighs half as much, which doubles the speed, and takes 0.8 of the force in
    // return: 0.4 becomes 0.64 the other way.
    EXPECT_THAT(VelocityOf("Magnet"), IsAbout(-speed * 2 * 0.8f, 0)) << distance;
  }
}

TEST_F(Magnets, WhatWasCaughtIsItselfAgainAfterLeavingOrARetry) {
  OpenWith(Magnet("Left", "-2", "NorthPole") + "," + Magnet("Right", "2", "NorthPole") + "," +
           Ball("Nail", {0, 4}, "iron", R"("MagnetObject": {"pole": "Iron"},)"));
  const auto nail = Of<Body>("Nail");
  const auto is_caught = [&] {
    const bool connected = Of<MagnetObject>("NailHull")->IsConnect();
    EXPECT_EQ(nail->GravityScale(), connected ? 0.25f : 1);
    EXPECT_EQ(nail->IsRotationFrozen(), connected);
    return connected;
  };
  Move("Nail", {-4, 0});
  EXPECT_TRUE(is_caught());
  Move("Nail", {0, 4});
  EXPECT_FALSE(is_caught());

  Move("Nail", {0, 0});  // in both ranges
  EXPECT_TRUE(is_caught());
  // Two magnets hold the nail at once, and its own scale of 1 has to come back, not the 0.25 that
  // the first of them had set.
  Retry();
  Step(2);
  EXPECT_FALSE(is_caught());
}

TEST_F(Magnets, WhatStartsInRangeIsCaughtAgainAfterARetry) {
  OpenWith(Magnet("Magnet", "0", "NorthPole") + "," +
           Ball("Nail", {2, 0}, "iron", R"("MagnetObject": {"pole": "Iron"},)"));
  // The nail is in range before and after, so the catch must not depend on it coming in from
  // outside.
  Retry();
  Step(2);
  EXPECT_TRUE(Of<MagnetObject>("NailHull")->IsConnect());
}

using Pushes = GimmickTest;

TEST_F(Pushes, AWoundCarLaunchesByItsChargeOnceAnAttempt) {
  Open(
      R"({"layer": "QuestionLayer", "children": [{"template": "templates/gimmicks/pullback_car.json",
    "position": [1, -4.15], "PullbackEffector": {"maxPower": 400, "chargeDistance": 2}}]})");
  const auto car = Of<PullbackEffector>("Car");
  const auto motor = Of<WheelJoint>("RearWheel");
  Step(30);
  const float start = PlaceOf("Chassis").x;
  m_Runner.Play(ReadStrokes(
      Json::Parse(R"({"strokes": [{"frame": 0, "path": [[1, -3], [4, -3]], "speed": 0.1}]})"),
      "drag"));

  // Winding: the wheel's mass of 1 x 200 x 3, less the share that is charged.
  Step(20);
  EXPECT_NEAR(car->ChargedRatio(), (PlaceOf("Chassis").x - start) / 2, 0.01f);
  EXPECT_GT(car->ChargedRatio(), 0.1f);
  EXPECT_NEAR(motor->MotorSpeed(), 600 * (1 - car->ChargedRatio()), 0.01f);

  float charge = 0;
  // The charge is read while input is still enabled, so at the end it holds the last value before
  // the launch.
  for (; car->IsEnableInput(); Step()) charge = car->ChargedRatio();
  Step();
  const float first_speed = motor->MotorSpeed();
  EXPECT_FLOAT_EQ(first_speed, -400 * charge);
  Step();
  EXPECT_FLOAT_EQ(motor->MotorSpeed(), first_speed * 0.95f);

  Step(200);
  EXPECT_LT(PlaceOf("Chassis").x, start - 1);
  // The drag wound the car and must not have drawn a line. Input stays off until the retry, which
  // allows one launch an attempt.
  EXPECT_FALSE(LastStroke());
  EXPECT_FALSE(car->IsEnableInput());
  Retry();
  EXPECT_TRUE(car->IsEnableInput());
}

TEST_F(Pushes, AFullyWoundCarIsPushedByAFadingThreeHundredTimesItsMass) {
  // The component's own figures, which the template changes.
  OpenWith(R"({"template": "templates/gimmicks/pullback_car.json",
    "PullbackEffector": {"maxPower": 3000, "chargeDistance": 1}})");
  const auto car = Of<PullbackEffector>("Car");
  Step(10);
  m_Runner.Play(ReadStrokes(
      Json::Parse(R"({"strokes": [{"frame": 0, "path": [[0, 1], [3, 1]], "speed": 0.1}]})"),
      "drag"));
  float charge = 0;
  for (; car->IsEnableInput(); Step()) charge = car->ChargedRatio();
  // The drag of 3 is longer than the chargeDistance of 1, so the charge stops at exactly 1, which
  // the figures below need.
  ASSERT_EQ(charge, 1);
  // Summed over the three parts, because the joints pass speed between them while the sum changes
  // by outer pushes alone.
  const auto momentum = [] {
    Vec2 sum;
    for (const char* part : {"Chassis", "FrontWheel", "RearWheel"}) {
      sum += VelocityOf(part) * Of<Body>(part)->Mass();
    }
    return sum;
  };
  const auto push = [&] {
    const Vec2 before = momentum();
    Step();
    return momentum() - before;
  };
  Step();  // the first push waits for the next step
  // 0.1 x 3000 x the chassis's mass of 2 on each of the three bodies, for 1/60 s; 5 % less next.
  // The car has turned a little while it was wound.
  EXPECT_NEAR(push().Length(), 3 * 600.0f / 60, 1e-4f);
  EXPECT_NEAR(push().Length(), 3 * 570.0f / 60, 1e-4f);
}

TEST_F(Pushes, StartingPushesAndLiftFollowTheirFigures) {
  OpenWith(Ball("Shot", {-4, 0}, "shot", R"("AddFourcer": {"fource": [240, -120]},)") + "," +
           Ball("Balloon", {0, 0}, "balloon", R"("BalloonObject": {"isKinematic": false},)") + "," +
           Ball("Tied", {2, 0}, "balloon", R"("BalloonObject": {},)"));
  Step(4);
  // 240 / 2 / 60 = 2 and -120 / 2 / 60 = -1. Four steps give no more than that, so the push comes
  // once.
  EXPECT_THAT(VelocityOf("Shot"), IsAbout(2, -1));
  EXPECT_THAT(VelocityOf("Balloon"), IsAbout(0, 1));  // 4 steps of 15
  EXPECT_EQ(VelocityOf("Tied"), Vec2());
  EXPECT_EQ(Of<Body>("Tied")->GravityScale(), 0.5f);

  Of<Body>("Shot")->SetKinematic(true);
  Retry();
  Step();
  EXPECT_THAT(VelocityOf("Shot"), IsAbout(2, -1));
}

TEST_F(Pushes, ABodyKeepsTheGravityOfTheLastFieldItWasIn) {
  OpenWith(Ball("Ball", {0, 0}) + R"(,
    {"position": [-3, 0], "shape": {"circle": 1, "trigger": true}, "GravityFieldScript": {"gravity": [0, 6]}},
    {"position": [3, 0], "shape": {"circle": 1, "trigger": true}, "GravityFieldScript": {"gravity": [-3, 0]}})");
  Of<Body>("Ball")->SetGravityScale(2);
  // The speed is cleared after the field, so what is returned was gained outside it: 6 x a gravity
  // scale of 2 x 10 / 60 = 2 for the first field, and -1 for the second.
  const auto gain_after = [this](Vec2 field) {
    Move("Ball", field, 3);
    Of<Body>("Ball")->SetVelocity({});
    Move("Ball", {0, 0}, 10);
    return VelocityOf("Ball");
  };
  EXPECT_THAT(gain_after({-3, 0}), IsAbout(0, 2));
  EXPECT_THAT(gain_after({3, 0}), IsAbout(-1, 0));
}

TEST_F(Pushes, OnlyTheFirstBodyToChangeItsFieldAfterARetryIsStopped) {
  const auto floater = [](const std::string& name, const std::string& y) {
    // With a gravity scale of 0 the field cannot speed them up, so a change of speed can only be
    // the stop.
    return R"({"name": ")" + name + R"(", "tag": "question_root", "position": [0, )" + y +
           R"(], "Body": {"gravityScale": 0}, "shape": {"circle": 0.2}, "GravityScript": {}},)";
  };
  OpenWith(floater("First", "1") + floater("Second", "-1") + R"(
    {"position": [-4, 0], "shape": {"circle": 2, "trigger": true}, "GravityFieldScript": {"gravity": [0, 6]}})");
  Retry();
  for (const char* name : {"First", "Second"}) {
    Of<Body>(name)->SetVelocity({1, 0});
    Move(name, {-4, PlaceOf(name).y}, 3);
  }
  EXPECT_EQ(VelocityOf("First"), Vec2());
  EXPECT_EQ(VelocityOf("Second"), Vec2(1, 0));
}

TEST_F(Pushes, ARopeFollowsItsJointAndSnapsWhenOverstretched) {
  OpenWith(R"({"name": "Sign", "tag": "question_root", "position": [1, 0], "angle": 90, "scale": 2,
    "Body": {}, "SpringJoint": [{"connectedAnchor": [0, 0]}, {"anchor": [0.5, 0], "connectedAnchor": [4, 5]}],
    "AnchoredJointLineRenderer": {"JointIndex": 1, "MaxDistance": 6}})");
  const auto rope = Of<AnchoredJointLineRenderer>("Sign");
  const auto line = Of<LineRenderer>("Sign");
  // The second joint's anchor (0.5, 0), doubled by the scale and turned by 90 degrees, is (0, 1),
  // and from the sign at (1, 0) that is (1, 1). From there to (4, 5) the rope is 5 long.
  EXPECT_THAT(line->Points(), testing::ElementsAre(IsAbout(1, 1), IsAbout(4, 5)));
  EXPECT_NEAR(rope->Distance(), 5, 1e-3f);

  // Stretches the rope to the root of 9 + 36, about 6.7 and past the 6 allowed. Back at a length
  // of 5 it must stay cut until the retry.
  Move("Sign", {1, -2});
  Move("Sign", {1, 0});
  EXPECT_TRUE(rope->IsCutted() && !line->IsEnabled());
  EXPECT_TRUE(Of<SpringJoint>("Sign")->IsEnabled()) << "the other joint";
  Retry();
  EXPECT_TRUE(!rope->IsCutted() && line->IsEnabled());
}

}  // namespace
