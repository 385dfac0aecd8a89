/*
 * Tests joints and effectors by building small scenes, running them a fixed number of frames and
 * comparing poses and velocities with values worked out by hand. Sixty frames make one second, so
 * free fall, spring sag and motor travel follow from the frame counts. The hash of a larger
 * wrecked scene then shows that equal worlds step to equal results. Later parts of a test mostly
 * start from the state the earlier steps left, so their order matters.
 */
#include "engine/components.h"
#include "engine/graphics/capture.h"
#include "engine/physics/effectors.h"
#include "engine/physics/joints.h"
#include "physics_fixture.h"

using JointTest = PhysicsTest;
using EffectorTest = PhysicsTest;

TEST_F(JointTest, HingeHoldsItsAnchorAndItsLimitsAlsoAfterATeleport) {
  const Ref<SceneObject> flap = Spawn(R"({"position": [2, 3], "scale": 2, "angle": 350,
      "Collider": {"shape": {"box": [1, 0.1]}}, "Body": {},
      "HingeJoint": {"anchor": [-0.5, 0], "limits": [-30, 200], "motorSpeed": -180}})");
  const Ref<HingeJoint> hinge = flap->GetComponent<HingeJoint>();
  // At scale 2 the anchor lies one unit from the centre, along the flap. The pin is taken before
  // the first frame, so any later drift shows.
  const Vec2 pin = hinge->WorldAnchor();
  Step(90);
  // Limits count from the angle at which the joint was made: 350 - 30 = 320, where gravity lets
  // the flap rest.
  EXPECT_NEAR(flap->Angle(), 320, 2.5f);
  hinge->SetUseMotor(true);
  Step(90);
  // The negative motor speed turns the flap towards the upper limit: 350 + 200 = 550, which reads
  // as 190. The way from 320 is 230 degrees, and 1.5 seconds at 180 degrees a second allow 270.
  EXPECT_NEAR(flap->Angle(), 190, 2.5f);
  EXPECT_TRUE(IsNear(hinge->WorldAnchor(), pin));

  hinge->SetUseMotor(false);
  flap->SetPosition({2, 3});
  flap->SetAngle(350);
  Step(90);
  EXPECT_NEAR(flap->Angle(), 320, 2.5f);
  EXPECT_TRUE(IsNear(hinge->WorldAnchor(), pin));
}

TEST_F(JointTest, CopiedCartDrivesRightOnItsOwnWheels) {
  Floor();
  const Ref<SceneObject> original = Spawn(R"({"position": [-10, 0.5], "children": [
      {"name": "Cart", "Collider": {"shape": {"box": [3, 0.4]}}, "Body": {"mass": 2}},
      {"position": [-1, 0], "Collider": {}, "Body": {}, "WheelJoint": {"connected": "Cart"}},
      {"position": [1, 0], "Collider": {}, "Body": {}, "WheelJoint": {"connected": "Cart"}}]})");
  Step(10);
  const Ref<SceneObject> copy = Instantiate(*original, {.position = Vec3(0, 0.5f)});
  for (const Ref<WheelJoint>& wheel : copy->GetComponentsInChildren<WheelJoint>()) {
    wheel->SetUseMotor(true);
    // Two radians a second on wheels of radius 0.5 roll the cart at 2 * 0.5 = 1 unit a second.
    wheel->SetMotorSpeed(2 * RAD_TO_DEG);
  }
  Step(120);
  EXPECT_TRUE(IsNear(copy->GetComponentInChildren<Body>()->Velocity(), {1, 0}));
  // Had the copied joints stayed connected to the first cart, its wheels would not stand still
  // here.
  EXPECT_TRUE(IsNear(original->Child(0)->Position().XY(), {-10, 0.5f}));
}

TEST_F(JointTest, SpringSagsByItsFrequencyAndKeepsItsLengthWhenSwitchedOnAgain) {
  const Ref<Body> hook = Ball({0, 5});
  hook->SetKinematic(true);
  const Ref<Body> weight = Ball({0, 3});
  const Ref<SpringJoint> spring = weight->Object().AddComponent<SpringJoint>();
  spring->SetConnectedBody(hook);
  spring->SetDampingRatio(1);
  // The length was measured when the hook was connected: 5 - 3 = 2.
  EXPECT_EQ(spring->Distance(), 2);
  // A spring of frequency f sags by g / (2 * pi * f)^2, whatever the mass. At one hertz that is
  // about 0.248.
  const float sag = 9.81f / (4 * PI * PI);
  Step(180);
  EXPECT_TRUE(IsNear(PlaceOf(weight), {0, 3 - sag}));

  spring->SetEnabled(false);
  Step(40);
  EXPECT_LT(PlaceOf(weight).y, 1);
  spring->SetEnabled(true);
  // Thirty times the mass must not change the sag, and the joint must not take the fallen distance
  // as its new length.
  weight->SetMass(30);
  Step(180);
  EXPECT_TRUE(IsNear(PlaceOf(weight), {0, 3 - sag}));

  spring->SetFrequency(2);
  Step(120);
  // Twice the frequency is four times the stiffness, so a quarter of the sag is left, about 0.062.
  EXPECT_TRUE(IsNear(PlaceOf(weight), {0, 3 - sag / 4}));
  spring->SetDistance(1.5f);
  Step(120);
  EXPECT_TRUE(IsNear(PlaceOf(weight), {0, 3.5f - sag / 4}));
}

TEST_F(JointTest, RopeHoldsOnlyWhenTautAndWhileBothBodiesAreThere) {
  const Ref<Body> hook = Ball({0, 5});
  hook->SetKinematic(true);
  const Ref<Body> weight = Ball({0, 4});
  const Ref<DistanceJoint> rope = weight->Object().AddComponent<DistanceJoint>();
  rope->SetConnectedBody(hook);
  rope->SetDistance(3);
  rope->SetMaxDistanceOnly(true);
  Step(10);
  // The rope is still slack: a sixth of a second of free fall from 4 covers about 0.14, far from
  // the taut place at 5 - 3 = 2.
  EXPECT_NEAR(PlaceOf(weight).y, 3.85f, 0.01f);
  Step(60);
  EXPECT_TRUE(IsNear(PlaceOf(weight), {0, 2}));

  hook->Object().SetActive(false);
  Step(20);
  // An inactive hook lets go. A third of a second of fall takes the weight from 2 to about 1.46.
  EXPECT_LT(PlaceOf(weight).y, 1.5f);
  hook->Object().SetActive(true);
  Step(90);
  EXPECT_TRUE(IsNear(PlaceOf(weight), {0, 2}));

  hook->Object().Destroy();
  Step(90);
  EXPECT_LT(PlaceOf(weight).y, -8);
}

TEST_F(JointTest, TargetDragsAGrabbedStrokeWhichCollidesAgainOnceReleased) {
  Physics::SetGravity({});
  const Ref<Body> stroke = Stroke({5, 2}, {0.2f, 0}, 10)->AddComponent<Body>();
  const Ref<Body> finger = Ball({5, 2});
  finger->FreezeRotation(true);
  const Ref<TargetJoint> pull = finger->Object().AddComponent<TargetJoint>();
  const Ref<HingeJoint> grip = finger->Object().AddComponent<HingeJoint>();
  grip->SetConnectedBody(stroke);
  // The finger cannot rotate, and the motor keeps the stroke from swinging round the grip, so the
  // stroke is dragged without turning.
  grip->SetUseMotor(true);
  pull->SetTarget({2, 4});
  Step(120);
  // The dots' centres run from x = 5 to 6.8, so their middle lies 0.9 right of the finger, which
  // ends at x = 2.
  EXPECT_TRUE(IsNear(stroke->WorldCenterOfMass(), {2.9f, 4}, 0.05f));
  EXPECT_TRUE(finger->GetComponent<Collider>()->Touching().empty());

  grip->Destroy();
  Step(2);
  EXPECT_FALSE(finger->GetComponent<Collider>()->Touching().empty());
}

TEST_F(EffectorTest, AreaAndPointPushWhatIsInsideAndNothingElse) {
  Physics::SetGravity({});
  Spawn(R"({"angle": 90, "Collider": {"shape": {"box": [9, 9]}, "trigger": true},
            "AreaEffector": {"force": 2, "angle": 90}})");
  Spawn(R"({"position": [20, 0], "Collider": {"shape": {"circle": 5}, "trigger": true},
            "PointEffector": {"force": -3}})");
  const Ref<Body> blown = Ball({});
  const Ref<Body> pulled = Ball({20, 4});
  const Ref<Body> outside = Ball({10, 0});
  // Sixty frames of push give a unit mass exactly the force as its velocity. One more would give
  // 2.03 and miss the tolerance, so one of the 61 frames passes without a push.
  Step(61);
  // The effector's angle adds to its object's: 90 + 90 = 180 degrees, so the push goes left.
  EXPECT_TRUE(IsNear(blown->Velocity(), {-2, 0}));
  EXPECT_TRUE(IsNear(pulled->Velocity(), {0, -3}));
  EXPECT_EQ(outside->Velocity(), Vec2());

  blown->Object().SetPosition({10, 5});
  blown->SetVelocity({});
  // A single frame is enough for the area to let go of a body moved out of it.
  Step();
  EXPECT_EQ(blown->Velocity(), Vec2());
}

TEST_F(EffectorTest, BodiesFloatAsDeepAsTheyAreHeavy) {
  const Ref<SceneObject> pool = Spawn(R"({"position": [0, -4], "BuoyancyEffector": {"density": 2},
      "Collider": {"shape": {"box": [20, 8]}, "trigger": true}})");
  const Ref<Body> ball = Ball({-4, 1});
  ball->SetMass(PI / 4);
  const Ref<SceneObject> raft = Spawn(R"({"position": [2, -2], "angle": 20, "Body": {"mass": 2},
      "Collider": {"shape": {"box": [4, 1]}}})");
  Step(1200);
  // The ball's area is pi / 4, so its density is 1, half of the fluid's. It floats half sunk, with
  // its centre on the surface at y = 0.
  EXPECT_NEAR(PlaceOf(ball).y, 0, 0.02f);
  // Mass 2 on area 4 is density 0.5, a quarter of the fluid's. A quarter of the height is under
  // water, which puts the centre 0.5 - 0.25 above it.
  EXPECT_NEAR(raft->Position().y, 0.25f, 0.02f);
  EXPECT_NEAR(DeltaAngle(0, raft->Angle()), 0, 1);

  pool->GetComponent<BuoyancyEffector>()->SetDensity(0);
  Step(60);
  EXPECT_LT(PlaceOf(ball).y, -2);
}

namespace {

// A motor swings a chain into a tower of boxes.
std::uint64_t HashOfWreckedTower(int frames, bool draw) {
  Registry registry;
  RegisterEngineComponents(registry);
  // Each call builds its own world, so nothing carries over from one replay to the next. The hash
  // has to be read before this world goes out of scope.
  World world(registry);
  Spawn(R"({"children": [
      {"Camera": {}},
      {"position": [0, -4], "shape": {"box": [30, 1]}},
      {"name": "Arm", "position": [-2, 0], "shape": {"box": [2, 0.2]}, "Body": {},
       "HingeJoint": {"useMotor": true, "motorSpeed": 200}},
      {"name": "Link", "position": [-2, -1.5], "shape": {"circle": 0.2}, "Body": {},
       "DistanceJoint": {"connected": "Arm", "connectedAnchor": [1, 0]}},
      {"position": [-2, -2.5], "shape": {"circle": 0.4}, "Body": {"mass": 3},
       "SpringJoint": {"connected": "Link", "frequency": 3}}]})");
  for (int i = 0; i < 8; ++i) {
    Spawn(R"({"shape": {"box": [0.8, 0.8], "round": 0.1}, "Body": {}})")
        ->SetPosition({0, -3.1f + 0.81f * static_cast<float>(i)});
  }
  for (int frame = 0; frame < frames; ++frame) {
    world.Step();
    if (draw && frame % 10 == 0) CaptureScreen(96, 64);
  }
  EXPECT_EQ(world.ErrorCount(), 0);
  return Physics::PoseHash();
}

}  // namespace

TEST(PhysicsReplay, StackedJointedSceneRunsAlikeEveryTimeDrawnOrNot) {
  const std::uint64_t hash = HashOfWreckedTower(300, false);
  EXPECT_EQ(HashOfWreckedTower(300, false), hash);
  EXPECT_EQ(HashOfWreckedTower(300, true), hash);
  // One frame less must change the hash; otherwise a hash that ignores the poses would pass the
  // checks above.
  EXPECT_NE(HashOfWreckedTower(299, false), hash);
  RecordProperty("hash", fmt::format("{:016x}", hash));
}
