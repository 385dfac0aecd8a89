/*
 * Lets colliders meet, part, sleep, move and vanish, and compares the messages that
 * ContactRecorder components write down, line by line and in order. Messages runs frames, one
 * unless told otherwise, and returns the lines that came during them, so a test makes a change and
 * then reads its effect. Hit, rests and parts belong to solid contacts, enter, stay and exit to
 * triggers. Several tests start from RestingBall, where one step of peace gives STAYS. The last
 * ones change the scene from inside a handler.
 */
#include "physics_fixture.h"

namespace {

class ContactTest : public PhysicsTest {
 protected:
  // A listening trigger of size 2 by 2.
  static Ref<SceneObject> Zone(Vec2 position, std::string_view name = "Zone") {
    const Ref<SceneObject> zone =
        Spawn(R"({"Collider": {"shape": {"box": [2, 2]}, "trigger": true}, "Recorder": {}})");
    zone->SetName(name);
    zone->SetPosition(position);
    return zone;
  }

  // Asleep on a listening floor, inside a zone.
  Ref<Body> RestingBall() {
    Floor()->AddComponent<ContactRecorder>();
    Zone({0, 1});
    const Ref<Body> ball = Ball({0, 0.5f});
    Step(90);
    EXPECT_TRUE(ball->IsSleeping());
    return ball;
  }

  // One step's messages in the scene of RestingBall, with the floor's line before the zone's.
  const Lines ENTRIES{"Floor hit Ball", "Zone enter Ball"};
  const Lines STAYS{"Floor rests Ball", "Zone stay Ball"};
  const Lines EXITS{"Floor parts Ball", "Zone exit Ball"};
};

TEST_F(ContactTest, HitReachesBothCollidersAndTheBodyWithARecordForEachSide) {
  const Ref<ContactRecorder> floor = Floor()->AddComponent<ContactRecorder>();
  const Ref<SceneObject> stroke = Stroke({3, DOT_RADIUS + 0.01f}, {0, 1}, 2);
  const Ref<ContactRecorder> whole = stroke->AddComponent<ContactRecorder>();
  stroke->Child(0)->AddComponent<ContactRecorder>();
  // At 3 down the stroke covers 0.05 in a step, enough to close the gap of 0.01 in the first one.
  stroke->AddComponent<Body>()->SetVelocity({0, -3});

  EXPECT_EQ(Messages(), (Lines{"Floor hit Dot0", "Dot0 hit Floor", "Stroke hit Floor"}));
  // Each record is written from its receiver's side: the velocity is that of the other relative to
  // it, and the normal points towards it. The stroke's record therefore has both turned round, and
  // names the dot that was touched as its own collider.
  const Collision from_below = floor->last_collision;
  EXPECT_EQ(&from_below.OtherBodyObject(), stroke.Get());
  EXPECT_EQ(from_below.relative_velocity, Vec2(0, -3));
  EXPECT_TRUE(IsNear(from_below.points.at(0).point, {3, 0}));
  EXPECT_TRUE(IsNear(from_below.points.at(0).normal, {0, -1}));
  const Collision from_above = whole->last_collision;
  EXPECT_EQ(from_above.own->Name(), "Dot0");
  EXPECT_EQ(from_above.OtherBodyObject().Name(), "Floor");
  EXPECT_EQ(from_above.relative_velocity, Vec2(0, 3));
  EXPECT_TRUE(IsNear(from_above.points.at(0).normal, {0, 1}));
}

TEST_F(ContactTest, ColliderOfManyFixturesEntersAndLeavesOnce) {
  Spawn(R"({"name": "Rail", "Recorder": {},
            "Collider": {"shape": {"line": [[-1, 0], [0, 0], [1, 0], [2, 0]], "width": 0.2}}})");
  // The ball starts touching the rail and crosses both inner joints. Passing from one piece to the
  // next must not look like leaving and entering.
  Ball({-1, 0.6f})->SetVelocity({4, 0});
  Lines messages = Messages(150);
  // How many steps the ball stays does not matter here, so those lines are dropped.
  std::erase(messages, "Rail rests Ball");
  EXPECT_EQ(messages, (Lines{"Rail hit Ball", "Rail parts Ball"}));
}

TEST_F(ContactTest, EveryBounceIsOneHit) {
  Floor()->AddComponent<ContactRecorder>();
  // The ball falls 4.9, which takes about a second, and a full bounce takes two more. In 3.5
  // seconds it therefore hits twice.
  Ball({0, 5.4f})->GetComponent<Collider>()->SetMaterial({.bounciness = 1});
  EXPECT_EQ(Messages(210),
            (Lines{"Floor hit Ball", "Floor parts Ball", "Floor hit Ball", "Floor parts Ball"}));
}

TEST_F(ContactTest, CollisionNeedsADynamicBodyAndOverlapAnyBody) {
  struct Case {
    const char* first;
    const char* second;
    Lines expected;
  };
  const char* wall = R"("Collider": {})";
  const char* zone = R"("Collider": {"trigger": true})";
  const char* held = R"("Collider": {}, "Body": {"type": "kinematic"})";
  const char* held_zone = R"("Collider": {"trigger": true}, "Body": {"type": "kinematic"})";
  const char* loose = R"("Collider": {}, "Body": {})";
  const char* jointed = R"("Collider": {}, "Body": {}, "HingeJoint": {"connected": "A"})";
  // Listeners sit on A alone. Solid pairs need a dynamic body, triggers need any body on either
  // side, and a joint silences the solid contact between its bodies but not a trigger.
  const Case cases[] = {
      {wall, wall, {}},
      {wall, held, {}},
      {held, held, {}},
      {zone, wall, {}},
      {zone, zone, {}},
      {loose, jointed, {}},
      {wall, loose, {"A hit B"}},
      {held, loose, {"A hit B"}},
      {zone, held, {"A enter B"}},
      {held_zone, wall, {"A enter B"}},
      {zone, held_zone, {"A enter B"}},
      {held_zone, jointed, {"A enter B"}},
  };
  for (const Case& each : cases) {
    const Ref<SceneObject> pair = Spawn(fmt::format(
        R"({{"children": [{{"name": "A", "Recorder": {{}}, {}}},
                          {{"name": "B", "position": [0.9, 0], {}}}]}})",
        each.first, each.second));
    EXPECT_EQ(Messages(), each.expected) << each.first << " against " << each.second;
    pair->SetActive(false);
  }

  // Colliders of one body overlap here, and neither the solid ones nor the trigger may report each
  // other.
  Spawn(R"({"Body": {}, "Collider": [{}, {}, {"trigger": true}], "Recorder": {}})");
  EXPECT_EQ(Messages(), Lines());
}

TEST_F(ContactTest, SleepTypeScaleAndMaterialFakeNoExitOrEntry) {
  const Ref<Body> ball = RestingBall();
  EXPECT_EQ(Messages(), STAYS);
  for (const Body::Type type : {Body::Type::Kinematic, Body::Type::Static, Body::Type::Dynamic}) {
    ball->SetType(type);
    EXPECT_EQ(Messages(), STAYS);
    // Asked twice, because a false exit or entry could also come one step after the change.
    EXPECT_EQ(Messages(), STAYS);
  }
  ball->GetComponent<Collider>()->SetMaterial({.friction = 1});
  // Twenty steps of 0.02 and twenty of -0.01 take the scale from 1 to 1.4 and back to 1.2, so the
  // radius ends at 0.6. Each step must report an unbroken stay.
  for (const float growth : {0.02f, -0.01f}) {
    for (int i = 0; i < 20; ++i) {
      ball->Object().SetLocalScale(ball->Object().LocalScale() + Vec2(growth, growth));
      ASSERT_EQ(Messages(), STAYS);
    }
  }
  EXPECT_NEAR(PlaceOf(ball).y, 0.6f, 0.02f);
}

TEST_F(ContactTest, ASleepingPairIsHeardByANewListenerAndPartsWhenTheFloorMovesAway) {
  const Ref<SceneObject> floor = Floor();
  const Ref<Body> ball = Ball({0, 0.5f});
  Step(90);
  ASSERT_TRUE(ball->IsSleeping());
  EXPECT_EQ(Messages(), Lines());
  floor->AddComponent<ContactRecorder>();
  // The contact is older than the listener, so it begins with "rests" and not with "hit", although
  // the ball is asleep.
  EXPECT_EQ(Messages(), Lines{"Floor rests Ball"});
  floor->SetPosition({0, -5});
  EXPECT_EQ(Messages(), Lines{"Floor parts Ball"});
}

TEST_F(ContactTest, StayComesEveryStepWhenAFrameHoldsSeveral) {
  RestingBall();
  Messages();
  Time::SetPhysicsStep(1 / 240.0f);
  Lines four_steps;
  for (int step = 0; step < 4; ++step)
    four_steps.insert(four_steps.end(), STAYS.begin(), STAYS.end());
  // A frame of 1/60 s holds four steps of 1/240 s and each sends its own stays. With steps of 1/30
  // s it takes two frames to get one.
  EXPECT_EQ(Messages(1), four_steps);
  Time::SetPhysicsStep(1 / 30.0f);
  EXPECT_EQ(Messages(2), STAYS);
}

TEST_F(ContactTest, TeleportGivesRealMessagesWithExitsFirst) {
  const Ref<Body> ball = RestingBall();
  const Ref<Collider> collider = ball->GetComponent<Collider>();
  const Ref<Collider> zone = FindByName("Zone")->GetComponent<Collider>();
  Zone({5, 1}, "Other");
  ball->Object().SetPosition({5, 0.5f});
  // Touching is known from the last step, so the old zone still counts until Messages runs the
  // next one.
  EXPECT_TRUE(collider->IsTouching(*zone));
  // The ball stays on the same floor all along, which is why the floor says "rests" and not
  // "parts" and "hit".
  EXPECT_EQ(Messages(), (Lines{"Zone exit Ball", "Other enter Ball", "Floor rests Ball"}));
  EXPECT_FALSE(collider->IsTouching(*zone));

  ball->SetKinematic(true);
  ball->Object().SetPosition({5, 5});
  EXPECT_EQ(Messages(), (Lines{"Floor parts Ball", "Other exit Ball"}));
}

TEST_F(ContactTest, SwitchingOffSendsNoExitAndOnAgainEntersAnew) {
  const Ref<Body> ball = RestingBall();
  const Ref<Collider> collider = ball->GetComponent<Collider>();
  // Off and on between two steps still counts as a new beginning: the entries come again, with no
  // exits before them.
  collider->SetEnabled(false);
  collider->SetEnabled(true);
  EXPECT_EQ(Messages(), ENTRIES);
  ball->Object().SetActive(false);
  EXPECT_EQ(Messages(2), Lines());
  ball->Object().SetActive(true);
  EXPECT_EQ(Messages(), ENTRIES);
  ball->SetEnabled(false);
  EXPECT_EQ(Messages(2), Lines());
  ball->SetEnabled(true);
  EXPECT_EQ(Messages(), ENTRIES);

  Step(90);
  FindByName("Floor")->SetActive(false);
  FindByName("Zone")->SetActive(false);
  // The same from the other side: floor and zone come back around a ball that did not change.
  for (const Ref<SceneObject>& root : RootObjects()) root->SetActive(true);
  EXPECT_EQ(Messages(), ENTRIES);

  ball->Object().Destroy();
  // Three frames give one round of stays, so the ball still takes part in the first frame after
  // Destroy. Its disappearance sends no exit.
  EXPECT_EQ(Messages(3), STAYS);
}

TEST_F(ContactTest, IgnoringAndLayersPartPairsReversibly) {
  const Ref<Body> ball = RestingBall();
  // Without gravity the ball stays in place while the floor is ignored, so that the contact can
  // come back.
  ball->SetGravityScale(0);
  Step(60);
  Collider& collider = *ball->GetComponent<Collider>();
  const auto ignore_all = [&](bool ignore) {
    for (const char* name : {"Floor", "Zone"}) {
      Physics::IgnoreCollision(collider, *FindByName(name)->GetComponent<Collider>(), ignore);
    }
  };
  const std::function<void()> ways_back[] = {[&] { ignore_all(false); },
                                             [&] { Physics::ForgetIgnores(collider); }};
  for (const auto& way_back : ways_back) {
    ignore_all(true);
    EXPECT_EQ(Messages(), EXITS);
    // Switching the collider off and on must not make it forget whom it ignores.
    collider.SetEnabled(false);
    collider.SetEnabled(true);
    EXPECT_EQ(Messages(60), Lines());
    way_back();
    EXPECT_EQ(Messages(), ENTRIES);
  }

  Physics::SetLayersCollide("UI", Layer(), false);
  ball->Object().SetLayer("UI");
  EXPECT_EQ(Messages(60), EXITS);
  // The layers are named in the opposite order from before, as the setting holds for the pair
  // either way round.
  Physics::SetLayersCollide(Layer(), "UI", true);
  EXPECT_EQ(Messages(), ENTRIES);
}

TEST_F(ContactTest, HandlerThatSwitchesItselfOffIsHitOnceAndTheOtherSideStillHears) {
  const Ref<SceneObject> floor = Floor();
  floor->AddComponent<ContactRecorder>()->on_enter = [&](Collider&) { floor->SetActive(false); };
  const Ref<SceneObject> stroke = Stroke({0, DOT_RADIUS}, {1, 0}, 3);
  stroke->AddComponent<Body>();
  stroke->AddComponent<ContactRecorder>();
  // All three dots touch the floor in the same step. The first hit switches the floor off, which
  // drops the other dots' messages but not the stroke's half of the first.
  EXPECT_EQ(Messages(5), (Lines{"Floor hit Dot0", "Stroke hit Floor"}));
}

TEST_F(ContactTest, HandlersMayReparentCopyAndDestroyWhatTheyTouch) {
  Physics::SetGravity({});
  const Ref<Body> sticky = Ball({0, 0}, "Sticky");
  const Ref<SceneObject> stroke = Stroke({-0.2f, 0.6f}, {0.2f, 0}, 3);
  stroke->AddComponent<Body>();
  Ref<SceneObject> copy;
  sticky->Object().AddComponent<ContactRecorder>()->on_enter = [&](Collider& dot) {
    // Copied on the first hit, before any dot is moved away, so the copy has all three.
    if (!copy) copy = Instantiate(*stroke, {.position = Vec3(0, 5)});
    dot.Object().SetParent(sticky->Object());
    stroke->Destroy();
    // The point is 0.22 above this dot and about 0.30 from its neighbours, so it finds just this
    // one. The query has to work in the middle of the dispatch.
    EXPECT_EQ(Physics::OverlapPoint(dot.Object().Position().XY() + Vec2(0, 0.22f)).Get(), &dot);
  };
  EXPECT_EQ(Messages(), (Lines{"Sticky hit Dot0", "Sticky hit Dot1", "Sticky hit Dot2"}));
  EXPECT_FALSE(stroke);
  Step();
  EXPECT_EQ(Messages(), Lines());
  // The ball's own collider and the three dots it took over, which outlive the stroke they came
  // from.
  EXPECT_EQ(sticky->Colliders().size(), 4u);
  EXPECT_EQ(copy->GetComponent<Body>()->Colliders().size(), 3u);
  EXPECT_EQ(Physics::OverlapCircleAll({0, 5.6f}, 1).size(), 3u);
}

TEST_F(ContactTest, HandlerMayLoadASceneAndThrow) {
  m_Assets.Write("scenes/next.json", R"({"format": 1, "objects": [
      {"name": "Next", "Collider": {"trigger": true}, "Recorder": {}}]})");
  const Ref<Body> ball = Ball({});
  // Needed for the ball to be there when the trigger of the next scene appears at the same place.
  ball->Object().KeepAcrossScenes();
  Zone({})->GetComponent<ContactRecorder>()->on_enter = [&](Collider&) {
    m_World.LoadScene("next");
    // An empty Ref throws here, which is the one expected error. The second zone still hears of
    // the ball in the same step, before the new scene takes over.
    Ref<Body>()->WakeUp();
  };
  Zone({}, "Second");
  m_ExpectedErrors = 1;
  EXPECT_EQ(Messages(2), (Lines{"Zone enter Ball", "Second enter Ball", "Next enter Ball"}));
}

}  // namespace
