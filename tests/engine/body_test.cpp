/*
 * Puts bodies and colliders into a small world, changes them through scene objects or the physics
 * interface, and compares places and speeds with values worked out by hand. Many checks come
 * without a Step after the change, because queries and mass data have to be up to date at once.
 * Forces, velocities and contacts need steps, sixty to the second. Balls have a radius of 0.5 and
 * the floor's top is at y = 0, so a resting ball sits at 0.5. The last test throws random values
 * and changes at the simulation instead.
 */
#include <random>

#include "engine/physics/effectors.h"
#include "engine/physics/joints.h"
#include "physics_fixture.h"

using BodyTest = PhysicsTest;

TEST_F(BodyTest, StrokeHangsUntilItGetsABodyAndThenFallsAsOne) {
  Floor();
  const Ref<SceneObject> stroke = Stroke({8, 3}, {0.2f, 0}, 11);
  const Ref<Collider> dot = stroke->Child(0)->GetComponent<Collider>();
  Step(10);
  EXPECT_FALSE(dot->AttachedBody());

  const Ref<Body> body = stroke->AddComponent<Body>();
  body->SetMass(11);
  EXPECT_EQ(dot->AttachedBody(), body);
  EXPECT_TRUE(IsNear(body->WorldCenterOfMass(), {9, 3}, 1e-4f));
  // Eleven dots of mass 1 lie 0.2 apart, up to 1 from the centre. Their mean squared distance is
  // 0.04 * 110 / 11 = 0.4, and each adds r * r / 2 for itself as a disc.
  EXPECT_NEAR(body->Inertia(), 11 * (0.4f + DOT_RADIUS * DOT_RADIUS / 2), 1e-3f);
  Step(180);
  EXPECT_TRUE(IsNear(body->WorldCenterOfMass(), {9, DOT_RADIUS}));
  EXPECT_TRUE(body->IsSleeping());

  // The body is asleep here, so the new gravity has to wake it. In half a second it rises by about
  // 0.63.
  Physics::SetGravity({0, 5});
  Step(30);
  EXPECT_GT(body->WorldCenterOfMass().y, 0.7f);
}

TEST_F(BodyTest, CollidersMoveBetweenBodiesAtOnce) {
  Physics::SetGravity({});
  const Ref<Body> left = Ball({-3, 0});
  const Ref<Body> right = Ball({3, 0});
  const Ref<SceneObject> lump = Spawn(R"({"position": [0, 2], "Collider": {}})", left->Object());
  Step();
  EXPECT_TRUE(IsNear(left->WorldCenterOfMass(), {-3, 1}));

  // The lump keeps its world position (-3, 2) under the new parent, so the shared centre with the
  // ball at (3, 0) is (0, 1). The mass stays 1, as it belongs to the body and is not summed from
  // colliders.
  lump->SetParent(right->Object());
  EXPECT_TRUE(IsNear(left->WorldCenterOfMass(), {-3, 0}));
  EXPECT_TRUE(IsNear(right->WorldCenterOfMass(), {0, 1}));
  EXPECT_EQ(right->Mass(), 1);
  right->SetVelocity({0, 1});
  Step(60);
  EXPECT_EQ(Physics::OverlapPoint({-3, 3}), lump->GetComponent<Collider>());

  // Without its body the collider is a wall.
  right->Destroy();
  Step();
  // The lump was left at y = 3 with its lower edge at 2.5, where a ball of radius 0.5 is stopped
  // at y = 2.
  left->SetVelocity({0, 3});
  Step(120);
  EXPECT_TRUE(IsNear(PlaceOf(left), {-3, 2}, 0.05f));
}

TEST_F(BodyTest, ForcesAddUpAndActForOneStepWhateverTheTypeAndShapeHaveBeen) {
  Physics::SetGravity({});
  const Ref<Body> ball = Ball({});
  ball->SetMass(4);
  ball->SetKinematic(true);
  Step();
  ball->Object().SetLocalScale({3, 3});
  ball->SetKinematic(false);
  // Two forces of 120 on a mass of 4 accelerate by 60, which over one step of 1/60 s gives 1. If
  // they lasted all five steps the speed would be 5.
  ball->AddForce({120, 0});
  ball->AddForce({120, 0});
  Step(5);
  EXPECT_TRUE(IsNear(ball->Velocity(), {1, 0}, 1e-4f));

  ball->SetInertia(2);
  ball->SetAngularDrag(0);
  // The lever of 1 gives a torque of 120. With an inertia of 2 that is 60 rad/s² for one step, so
  // 1 rad/s, read back in degrees.
  ball->AddForceAt({0, 120}, PlaceOf(ball) + Vec2(1, 0));
  Step(5);
  EXPECT_NEAR(ball->AngularVelocity(), RAD_TO_DEG, 0.01f);
}

TEST_F(BodyTest, InactiveBodyKeepsWhatItIsToldAndDisabledOneIsOutOfTheWay) {
  Physics::SetGravity({});
  const Ref<Body> ball = Ball({});
  ball->SetVelocity({5, 5});
  ball->Object().SetActive(false);
  EXPECT_EQ(ball->Velocity(), Vec2());
  ball->SetMass(2);
  // Kept until the body is active again: 4 / 2 gives a speed of 2, which carries it from x = 1 to
  // 3 in a second. The velocity of (5, 5) set earlier is gone.
  ball->AddImpulse({4, 0});
  ball->AddForce({0, 1000});  // its step passes
  ball->Object().SetPosition({1, 1});
  EXPECT_TRUE(IsNear(ball->WorldCenterOfMass(), {1, 1}));
  Step();

  // Stands in the ball's path, so the ball could not reach x = 3 if a disabled body still took
  // part in collisions.
  const Ref<Body> ghost = Ball({2.5f, 1});
  ghost->SetEnabled(false);
  ball->Object().SetActive(true);
  Step(60);
  EXPECT_TRUE(IsNear(PlaceOf(ball), {3, 1}));
  EXPECT_EQ(PlaceOf(ghost), Vec2(2.5f, 1));
}

TEST_F(BodyTest, UnderAMovingBodyADynamicOneStaysAndAKinematicOneRides) {
  Physics::SetGravity({});
  const Ref<Body> carrier = Ball({});
  const Ref<Body> free = Ball({0, 3});
  const Ref<Body> rider = Ball({0.5f, 0});
  free->Object().SetParent(carrier->Object());
  rider->Object().SetParent(carrier->Object());
  rider->SetKinematic(true);
  free->Sleep();
  carrier->SetAngularDrag(0);
  carrier->SetVelocity({2, 0});
  // After a second the carrier has made a quarter turn, which swings the rider's offset from (0.5,
  // 0) to (0, 0.5). The dynamic child keeps its own place although its parent moves.
  carrier->SetAngularVelocity(90);
  Step(60);
  EXPECT_TRUE(IsNear(PlaceOf(carrier), {2, 0}));
  EXPECT_TRUE(IsNear(PlaceOf(free), {0, 3}, 1e-4f));
  EXPECT_TRUE(IsNear(PlaceOf(rider), {2, 0.5f}));
  EXPECT_EQ(Physics::OverlapPoint({2, 0.9f}), rider->GetComponent<Collider>());
}

TEST_F(BodyTest, KinematicBodyTurnsAboutItsObjectAndPushesWhenMoved) {
  Physics::SetGravity({});
  // The dots start 4 to the right of the object at the origin. A turn about the centre of mass
  // would move the object, which has to stay where it is.
  const Ref<Body> arm = Stroke({4, 0}, {0.2f, 0}, 3)->AddComponent<Body>();
  arm->SetKinematic(true);
  arm->SetAngularVelocity(90);
  Step(60);
  EXPECT_TRUE(IsNear(PlaceOf(arm), {}, 1e-4f));
  EXPECT_TRUE(Physics::OverlapPoint({0, 4.2f}));

  arm->SetAngularVelocity(0);
  const Ref<Body> ball = Ball({1, 4.2f});
  for (int i = 1; i <= 20; ++i) {
    // Moving 0.05 in each step amounts to a speed of 3, which the ball takes over when it is hit.
    // Afterwards the arm has to stand exactly at its last target.
    arm->MoveTo({i * 0.05f, 0});
    Step();
  }
  Step(10);
  EXPECT_EQ(PlaceOf(arm), Vec2(1, 0));
  EXPECT_NEAR(ball->Velocity().x, 3, 0.1f);
}

TEST_F(BodyTest, SleeperWakesWhenItsSupportGoesOrSomethingIsPutIntoIt) {
  const Ref<SceneObject> floor = Floor();
  const Ref<Body> ball = Ball({0, 0.5f});
  // The first move takes the support away from under the sleeper. The second raises the floor's
  // top 0.2 into the ball, which has to wake and be pushed out.
  for (const float top : {-1.0f, -0.8f}) {
    Step(120);
    ASSERT_TRUE(ball->IsSleeping());
    floor->SetPosition({0, top - 0.5f});
    Step(60);
    EXPECT_TRUE(IsNear(PlaceOf(ball), {0, top + 0.5f}));
  }
  Step(60);
  floor->SetActive(false);
  Step(30);
  EXPECT_LT(PlaceOf(ball).y, -1);
}

TEST_F(BodyTest, FrozenAxesHoldAlsoAfterATeleport) {
  const Ref<Body> ball = Ball({});
  ball->FreezePosition(true, false);
  ball->FreezeRotation(true);
  Step();
  ball->Object().SetPosition({2, 0});
  // Applied 1 above the centre, the force would both push the ball sideways and turn it if the
  // axes were free.
  ball->AddForceAt({500, 0}, {2, 1});
  Step(60);
  // The fall keeps the speed gained in the step before the teleport. At a gravity of 9.81 that is
  // 9.81 / 3600 times the sum of 2 to 61, 1890, so about 5.15.
  EXPECT_TRUE(IsNear(PlaceOf(ball), {2, -5.15f}));
  EXPECT_EQ(ball->Object().Angle(), 0);
}

TEST_F(BodyTest, BallsRestOnShapesWhereTheyAreDrawn) {
  struct Case {
    const char* shape;
    const char* scale;
    float top;  // at x = 0
  };
  const char* cup = R"({"polygon": [[-2,2],[-1,2],[-1,1],[1,1],[1,2],[2,2],[2,0],[0,0],[-2,0]]})";
  // Each top follows from shape and scale. The box of height 1 includes its rounding, so scale 2
  // puts its top at 1; the lower half of an arc of radius 2 and width 0.2 has its inner side at -2
  // + 0.1 = -1.9. The negative scale mirrors the cup.
  const Case cases[] = {
      {cup, "1", 1},
      {cup, "[-2, 0.5]", 0.5f},
      {R"({"box": [2, 1], "round": 0.5})", "2", 1},
      {R"({"line": [[-2, 1], [-1, 0], [1, 0], [2, 1]], "width": 0.4})", "1", 0.2f},
      {R"({"arc": [2, 180, 360], "width": 0.2})", "1", -1.9f},
      {R"({"circle": 1})", "[4, 0.5]", 0.5f},
      {R"({"parts": [{"circle": 1, "at": [3, 0]}, {"box": [4, 1], "turn": 90}]})", "1", 2},
  };
  for (const Case& each : cases) {
    const Ref<SceneObject> ground = Spawn(
        fmt::format(R"({{"scale": {}, "Collider": {{"shape": {}}}}})", each.scale, each.shape));
    const Ref<Body> ball = Ball({0, each.top + 1});
    Step(40);
    EXPECT_NEAR(PlaceOf(ball).y, each.top + 0.5f, 0.015f) << each.shape;
    EXPECT_TRUE(ground->GetComponent<Collider>()->Contains({0, each.top - 0.05f})) << each.shape;
    // Both are switched off so that the next case finds the place empty.
    ground->SetActive(false);
    ball->Object().SetActive(false);
  }
}

TEST_F(BodyTest, QueriesSeeThisFramesChangesNearestFirst) {
  const Ref<Collider> floor = Floor()->GetComponent<Collider>();
  const Ref<Collider> far = Ball({0, 9})->GetComponent<Collider>();
  const Ref<Collider> near = Ball({9, 9})->GetComponent<Collider>();
  Step();
  far->Object().SetPosition({0, 3});
  near->Object().SetPosition({0, 6});
  near->Object().SetLocalScale({2, 2});
  near->Object().SetLayer("UI");
  near->SetTrigger(true);

  // The direction's length does not matter, as distances come in world units. The ray starts
  // inside the scaled trigger, hence the distance 0 for the first hit.
  const auto hits = Physics::RayCast({0, 6.5f}, {0, -7}, INFINITY);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, near);
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_TRUE(IsNear(hits[1].point, {0, 3.5f}, 1e-3f));
  EXPECT_NEAR(hits[2].distance, 6.5f, 1e-3f);
  EXPECT_TRUE(IsNear(hits[2].normal, {0, 1}, 1e-3f));
  // The mask leaves out the trigger, and 6.4 ends just short of the floor at 6.5.
  EXPECT_EQ(Physics::RayCast({0, 6.5f}, {0, -1}, 6.4f, ~LayerMask("UI")).size(), 1u);

  const auto grazing = Physics::CircleCast({-5, 3.6f}, 0.5f, {1, 0}, 10);
  ASSERT_EQ(grazing.size(), 1u);
  // The circles touch when their centres are 1 apart. With 0.6 between them in height that is at x
  // = -0.8, so 4.2 from the start, and the point lies halfway between the centres.
  EXPECT_NEAR(grazing[0].distance, 4.2f, 1e-3f);
  EXPECT_TRUE(IsNear(grazing[0].point, {-0.4f, 3.3f}, 1e-3f));
  const auto corner_first = Physics::BoxCast({5, 4}, {2, 2}, 45, {0, -1}, 10);
  ASSERT_EQ(corner_first.size(), 1u);
  // Turned by 45 degrees, the box reaches down by half its diagonal, the root of 2.
  EXPECT_NEAR(corner_first[0].distance, 4 - std::sqrt(2.0f), 1e-3f);

  EXPECT_EQ(Physics::OverlapCircleAll({0, 1.5f}, 3), (std::vector{far, floor}));
  // Inside the ball's bounding box but 0.64 from its centre, so a test of the box alone would find
  // it.
  EXPECT_FALSE(Physics::OverlapPoint({0.45f, 3.45f}));
  far->SetEnabled(false);
  EXPECT_FALSE(Physics::OverlapPoint({0, 3}));
}

TEST_F(BodyTest, AnIsolatedLayerServesQueriesAloneUntilItMeetsAnotherAgain) {
  const Ref<Collider> pad = Spawn(R"({"layer": "UI", "position": [0, -0.5],
                                      "Collider": {"shape": {"box": [4, 1]}}})")
                                ->GetComponent<Collider>();
  Step();
  Physics::IsolateLayer("UI");
  const Ref<Body> ball = Ball({0, 2});
  Step(60);
  // The ball falls through the pad, while the queries below still find it, also after a move and
  // without a step.
  EXPECT_LT(ball->Object().Position().y, -2);
  EXPECT_EQ(Physics::OverlapPoint({1.5f, -0.5f}), pad);
  pad->Object().SetPosition({5, -0.5f});
  EXPECT_FALSE(Physics::OverlapPoint({0, -0.5f}));
  EXPECT_EQ(Physics::OverlapPoint({5, -0.5f}), pad);
  const Ref<Collider> late =
      Spawn(R"({"layer": "UI", "position": [-5, 0], "Collider": {}})")->GetComponent<Collider>();
  const auto hits = Physics::RayCast({-8, 0}, {1, 0}, 4);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider, late);

  // Allowing one pair of layers to collide gives the pad its contacts back, so the next ball lands
  // on it.
  Physics::SetLayersCollide("UI", Layer(), true);
  const Ref<Body> landing = Ball({5, 2});
  Step(90);
  EXPECT_NEAR(landing->Object().Position().y, 0.5f, 0.05f);
}

// Box2D aborts on a failed assertion, so getting to the end is most of the test.
TEST_F(BodyTest, NoValueAndNoOrderOfChangesBreaksTheSimulation) {
  const float values[] = {0, 1, -1, 0.3f, 2, -4, 1e-4f, 1e-30f, 3000, 1e30f, -INFINITY, NAN};
  // The fixed seed repeats the same sequence in each run, so a failure can be reproduced.
  std::mt19937 random(7);
  const auto value = [&] { return values[random() % std::size(values)]; };
  const auto vector = [&] { return Vec2{value(), value()}; };
  const auto flag = [&] { return random() % 3 != 0; };

  Floor();
  for (int round = 0; round < 200; ++round) {
    std::vector<Ref<Body>> bodies;
    for (int i = 0; i < 5; ++i) bodies.push_back(Ball({i * 0.7f, 0.4f}));
    for (int change = 0; change < 80; ++change) {
      Body& body = *bodies[random() % bodies.size()];
      Body& other = *bodies[random() % bodies.size()];
      SceneObject& object = body.Object();
      Collider& collider = *object.GetComponent<Collider>();
      // The body and the other are drawn independently and may be the same one, so a joint may be
      // asked to connect a body to itself.
      const auto join = [&](Ref<AnchoredJoint> joint) {
        joint->SetAnchor(vector());
        joint->SetConnectedBody(flag() ? &other : nullptr);
      };
      // The lambdas hold references to this round's picks, so one of them is run right away. The
      // change of parent passes null where the other object lies within this one, as that would
      // close a circle.
      const std::function<void()> changes[] = {
          [&] { object.SetPosition(vector()); },
          [&] { object.SetAngle(value()); },
          [&] { object.SetLocalScale(vector()); },
          [&] { object.SetActive(flag()); },
          [&] { object.SetParent(other.Object().IsWithin(object) ? nullptr : &other.Object()); },
          [&] { body.SetEnabled(flag()); },
          [&] { body.SetType(static_cast<Body::Type>(random() % 3)); },
          [&] { body.SetMass(value()); },
          [&] { body.SetInertia(value()); },
          [&] { body.SetLocalCenterOfMass(vector()); },
          [&] { body.SetVelocity(vector()); },
          [&] { body.SetGravityScale(value()); },
          [&] { body.AddForceAt(vector(), vector()); },
          [&] { body.MoveTo(vector()); },
          [&] { body.FreezePosition(flag(), flag()); },
          [&] { collider.SetEnabled(flag()); },
          [&] { collider.SetTrigger(!flag()); },
          [&] {
            collider.SetMaterial({value(), value()});
          },
          [&] { collider.SetShape(Shape::Circle(value())); },
          [&] {
            collider.SetShape({.kind = Shape::Kind::Box, .radius = value(), .size = vector()});
          },
          [&] {
            collider.SetShape(Shape::Polygon({vector(), vector(), vector(), vector()}));
          },
          [&] {
            collider.SetShape(Shape::Line({vector(), vector(), vector()}, value()));
          },
          [&] { join(object.AddComponent<HingeJoint>()); },
          [&] { join(object.AddComponent<WheelJoint>()); },
          [&] { join(object.AddComponent<SpringJoint>()); },
          [&] { object.AddComponent<TargetJoint>()->SetTarget(vector()); },
          [&] { object.AddComponent<BuoyancyEffector>()->SetDensity(value()); },
          [&] { Physics::BoxCast(vector(), vector(), value(), vector(), value()); },
      };
      changes[random() % std::size(changes)]();
      // Steps follow two changes out of three on average, so that several changes also pile up
      // before a step.
      if (flag()) Step();
    }
    for (const Ref<Body>& body : bodies) body->Object().Destroy();
    Step();
  }

  // A fresh ball has to land on the same floor as usual, which shows that the world still works.
  const Ref<Body> ball = Ball({0, 1});
  Step(60);
  EXPECT_TRUE(IsNear(PlaceOf(ball), {0, 0.5f}));
}
