/*
 * Runs small JSON scenes frame by frame and checks how heat, water, glue, fire and other gimmicks
 * change bodies, and what a retry or leaving the question undoes. Sixty frames make a second, so a
 * delay of 0.5 in the JSON is 30 steps and a rate is divided by 60 for each step. Several tests
 * repeat their steps with a Retry between, so that state left from the first pass would show in
 * the second. A Ref held across a retry turns false if its object was destroyed, which tells a
 * pooled dot from a lost one.
 */
#include "behaviour_fixture.h"
#include "engine/particles/particle_system.h"
#include "gimmicks/behaviour_bridges.h"
#include "physics/fire_element.h"

namespace {

using Materials = BehaviourTest;

// The gain in a second is the stove's temperature times its conduction times the pan's ratio: 100
// * 0.5 * 0.4 = 20 degrees.
TEST_F(Materials, HeatFlowsOneWayAndIsLostOnlyAboveTenDegrees) {
  Place(R"(
    {"name": "Stove", "shape": {"box": [2, 1]}, "TemperatureObjectBridge": {"data": {"temperature": 100, "conduction": 0.5}}},
    {"name": "Pan", "tag": "question_root", "position": [0, 1], "Body": {}, "shape": {"box": [1, 1]},
     "TemperatureObjectBridge": {"data": {"ratio": 0.4, "coolVelocity": 6}}})");
  const auto pan = Get<TemperatureObject>("Pan");
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Ten frames let the pan settle on the stove, so the measured second is one of unbroken
    // contact.
    Step(10);
    const float before = pan->Temperature();
    Step(60);
    EXPECT_NEAR(pan->Temperature() - before, 100 * 0.5f * 0.4f, 1e-3f);
    if (attempt == 0) Retry();
  }
  EXPECT_EQ(Get<TemperatureObject>("Stove")->Temperature(), 100);

  // Away from the stove the pan cools by 6 degrees a second, so 30 frames take 3.
  pan->Object().SetPosition({4, -4});
  Step();
  const float warm = pan->Temperature();
  Step(30);
  EXPECT_NEAR(pan->Temperature(), warm - 3, 1e-3f);
  // Five seconds could take 30 degrees, but cooling stops once the pan is no longer above 10. One
  // frame takes 0.1, so the last one may end anywhere from 9.9 to 10, and the tolerance covers
  // just that span.
  Step(300);
  EXPECT_NEAR(pan->Temperature(), 9.95f, 0.051f);
}

// The tags touched are a and b in each case. With is_or the first term that hits decides: "a,!b"
// holds because a comes first, while "!b,a" fails at !b before a is read. A negated term that
// misses, as in "!c", doesn't make the expression hold by itself. Without is_or each term must be
// met, and the empty term in "a,,!c" is passed over.
TEST(TagExpression, IsReadInOrder) {
  const struct {
    const char* expression;
    bool is_or;
    bool holds;
  } cases[] = {{"a,!b", true, true},  {"!b,a", true, false}, {"!c", true, false},
               {"a,b", false, true},  {"a,c", false, false}, {"a,!b", false, false},
               {"a,,!c", false, true}};
  for (const auto& [expression, is_or, holds] : cases) {
    EXPECT_EQ(StateChangeManager::CheckTagCollision(expression, {"a", "b"}, is_or), holds)
        << expression;
  }
}

TEST_F(Materials, RainChangesWhatItFallsOnUntilARetry) {
  Place(R"(
    {"name": "Cloud", "tag": "rain", "position": [0, 2], "ParticleSystem": {"rate": 60, "direction": 270, "speed": 6, "collides": true}},
    {"name": "Sponge", "tag": "question_root", "Body": {"type": "kinematic"}, "children": [{"shape": {"box": [1, 1]}}],
     "PhysicsObject": {}, "PhysicsObjectRendererBridge": {"color": [1, 1, 1, 1]},
     "StateChangeManagerBridge": {"param": {"trigger": ["Collision"], "collisionTag": "rain", "velocity": {"size": 0.5, "wet": 0.25},
       "data": {"scale": [1.3, 1.4], "mass": 5, "wet": 1, "color": [0, 1, 1, 1]}}}})");
  // The drops need time to fall, so the loop runs up to the first wet frame; the bound of 60 ends
  // it if no drop ever lands.
  const auto sponge = Get<PhysicsObject>("Sponge");
  while (sponge->wet == 0 && m_Runner.Frame() < 60) Step();
  // With the frame that ended the loop this makes 30 frames, or half a second.
  Step(29);
  EXPECT_NEAR(sponge->wet, 0.125f, 1e-4f);
  // The scale moves in a straight line towards its target. From (1, 1) to (1.3, 1.4) is a distance
  // of 0.5, covered in one second at size 0.5, so half a second gives (1.15, 1.2).
  EXPECT_NEAR(sponge->Object().LocalScale().x, 1.15f, 1e-4f);
  EXPECT_NEAR(sponge->Object().LocalScale().y, 1.2f, 1e-4f);
  // Mass follows the wetness and not the scale: 0.125 of the way from 1 to 5 is 1.5.
  EXPECT_NEAR(Get<Body>("Sponge")->Mass(), 1.5f, 1e-4f);
  const auto sprite = sponge->Object().GetComponentInChildren<SpriteRenderer>();
  // Colour goes with the scale, so red is half way from 1 to 0.
  EXPECT_NEAR(sprite->GetColor().r, 0.5f, 1e-4f);

  // The rain is stopped first, so that no further drop can wet the sponge before the restored
  // values are read.
  Get<ParticleSystem>("Cloud")->SetEnabled(false);
  Retry();
  EXPECT_EQ(sponge->wet, 0);
  EXPECT_EQ(sponge->Object().LocalScale(), Vec3(1, 1, 1));
  EXPECT_EQ(Get<Body>("Sponge")->Mass(), 1);
  EXPECT_EQ(sprite->GetColor(), Color::White());
}

// Both triggers must be met together, and the area tag lists two zones that must both be touched.
// Warm spans x from -6 to 6 and damp from 0 to 6, so x = 2 lies in both and x = -4 in warm alone.
TEST_F(Materials, AChangeBySpeedAndAreaNeedsMotionSpinAndEveryTag) {
  Place(R"(
    {"tag": "warm", "Collider": {"shape": {"box": [12, 2]}, "trigger": true}},
    {"tag": "damp", "position": [3, 0], "Collider": {"shape": {"box": [6, 2]}, "trigger": true}},
    {"name": "Dough", "Body": {"gravityScale": 0}, "shape": {"circle": 0.2}, "PhysicsObject": {},
     "StateChangeManagerBridge": {"param": {"trigger": ["Speed", "Area"], "requireSpeed": 10, "areaTag": "warm,damp",
       "data": {"attribute": 9, "scale": [1, 1], "mass": 1}}}})");
  const struct {
    float x, speed, spin;
    // The spin counts by its size, so -12 passes the required 10 and 9 doesn't. A fast spin can't
    // make up for slow travel: 0.9 fails even at spin 50.
    bool changes;
  } cases[] = {{2, 1.2f, -12, true}, {2, 0.9f, 50, false}, {2, 3, 9, false}, {-4, 3, 50, false}};
  const auto dough = Get<PhysicsObject>("Dough");
  for (const auto& [x, speed, spin, changes] : cases) {
    dough->Object().SetPosition({x, 0});
    Get<Body>("Dough")->SetVelocity({speed, 0});
    Get<Body>("Dough")->SetAngularVelocity(spin);
    // Two frames let the contacts catch up with the new position before the starting value is
    // taken.
    Step(2);
    const float before = dough->attribute;
    Step(6);
    // Six frames at one unit a second give 0.1. Scale and mass are already at their targets, and 9
    // is too far off to be reached in these cases.
    EXPECT_NEAR(dough->attribute - before, changes ? 0.1f : 0, 1e-4f) << speed << ", " << spin;
  }
}

// The log overlaps the edge from the start, so the sparks have to begin when the delayed trigger
// wakes after 30 frames, without the log moving in.
TEST_F(Materials, SparksFlyWhileATaggedThingIsInsideATriggerThatWaited) {
  Place(R"(
    {"name": "Edge", "Collider": {"trigger": true}, "CollisionDelay": {"collider": ".", "delay": 0.5},
     "LumbrexHitEffect": {"targetTag": "log", "effect": "."}, "ParticleSystem": {"playOnEnable": false, "rate": 60, "lifetime": 0.2}},
    {"name": "Log", "tag": "log", "Body": {"type": "kinematic"}, "Collider": {}})");
  const auto sparks = Get<ParticleSystem>("Edge");
  Step(25);
  EXPECT_FALSE(sparks->IsPlaying());
  Step(25);
  // By frame 50 the sparks have flown for longer than the 12 frames one of them lives, so births
  // and deaths balance at 60 * 0.2 = 12.
  EXPECT_NEAR(sparks->ParticleCount(), 60 * 0.2, 1);
  FindByName("Log")->SetPosition({3, 0});
  Step(15);
  EXPECT_FALSE(sparks->IsPlaying());
}

// Speed 6 is 0.1 a frame. Rain has 1 unit to fall to the floor at -4.5 and is gone long before
// frame 50. Hail starts 0.05 lower, so it meets the floor in the middle of its tenth step and not
// at the edge of one.
TEST_F(Materials, AParticleEndsAtASurfaceUnlessItBounces) {
  Place(R"(
    {"name": "Rain", "position": [-2, -3.5], "ParticleSystem": {"burst": 1, "direction": 270, "speed": 6, "collides": true}},
    {"name": "Hail", "position": [2, -3.55], "ParticleSystem": {"burst": 1, "direction": 270, "speed": 6, "collides": true, "bounciness": 0.5}})");
  Step(50);
  EXPECT_EQ(Get<ParticleSystem>("Rain")->ParticleCount(), 0);
  // After ten frames down to the floor, forty up at half the speed. The bounds reach one size
  // further.
  EXPECT_NEAR(Get<ParticleSystem>("Hail")->Bounds().max.y, -4.5f + 2 + 0.15f, 0.1f);
}

TEST_F(Materials, HoneyHoldsUntilItsThreadsAreOverstretched) {
  Place(R"(
    {"name": "Honey", "Body": {"type": "kinematic"}, "shape": {"box": [2, 1]},
     "ViscosityObjectBridge": {"data": {"frequency": 3, "breakDistance": 1}}},
    {"name": "Key", "position": [0, -1], "Body": {"velocity": [0, 1]}, "shape": {"circle": 0.5}})");
  Step(120);
  // Without the honey's spring, two seconds of gravity would have taken the key far below this
  // height.
  EXPECT_GT(FindByName("Key")->Position().y, -1.2f);
  // A kinematic key isn't slowed by the spring, so the stretch depends on time alone: about 0.83
  // after 50 frames, under the break distance of 1, and about 1.17 after 70, beyond it.
  Get<Body>("Key")->SetKinematic(true);
  Get<Body>("Key")->SetVelocity({0, -1});
  Step(50);
  EXPECT_TRUE(Get<SpringJoint>("Honey"));
  Step(20);
  EXPECT_FALSE(Get<SpringJoint>("Honey"));
}

// The brush takes glue from the pot, leaves it on the mug and moves off. The handle then meets the
// glued mug and, after adhereTime, its grip belongs to the mug's body. The second pass works only
// if the retry has put brush, mug and handle back and removed the old glue.
TEST_F(Materials, GlueTravelsFromPotToBrushToMugAndARetryUndoesIt) {
  Place(R"(
    {"name": "Pot", "position": [-4, 0], "Body": {"type": "kinematic"}, "Collider": {"trigger": true},
     "AdhesiveAreaBridge": {"data": {"adhereTime": 0.5, "areaPrefab": {"Collider": {"shape": {"circle": 0.7}, "trigger": true}},
                                     "adherePrefab": {"Collider": {"trigger": true}}}}},
    {"name": "Brush", "tag": "question_root", "position": [-4, 0], "Body": {"type": "kinematic"}, "children": [{"Collider": {"shape": {"circle": 0.1}}, "AdhesiveDispatcher": {}}]},
    {"name": "Mug", "tag": "question_root", "Body": {"gravityScale": 0}, "children": [{"name": "Cup", "Collider": {}}]},
    {"name": "Handle", "tag": "question_root", "position": [4, 0], "Body": {"gravityScale": 0},
     "children": [{"name": "Grip", "position": [0.1, 0], "Collider": {}}]})");
  const auto grip = FindByName("Grip");
  for (int attempt = 0; attempt < 2; ++attempt) {
    Step(3);
    FindByName("Brush")->SetPosition({1, 0});
    Step(3);
    FindByName("Brush")->SetPosition({0, 3});
    FindByName("Handle")->SetPosition({1.5f, 0});
    // The adhere time of 0.5 is 30 frames: after 25 the grip still belongs to the handle, after 35
    // to the mug.
    Step(25);
    EXPECT_EQ(Body::Owning(*grip), Get<Body>("Handle"));
    Step(10);
    EXPECT_EQ(Body::Owning(*grip), Get<Body>("Mug"));
    Retry();
    // The handle starts at x = 4 and the grip sits 0.1 to its right, so 4.1 shows that the grip is
    // back under its own parent's position.
    EXPECT_EQ(grip->Position(), Vec3(4.1f, 0));
  }
}

// The pot reaches from x = -4 to 4 and touches both bodies, so it is the zone around x = 2 that
// makes the difference.
TEST_F(Materials, AGluePotMarksOnlyWhatIsInItsZone) {
  Place(R"(
    {"name": "Pot", "Body": {"type": "kinematic"}, "Collider": {"shape": {"box": [8, 1]}, "trigger": true},
     "AdhesiveAreaBridge": {"data": {"areaCollider": "Zone", "areaPrefab": {"name": "Spot"}}}},
    {"name": "Zone", "position": [2, 0], "Collider": {"trigger": true}, "AdhesiveAreaCollision": {}},
    {"name": "Inside", "position": [2, 0], "Body": {"type": "kinematic"}, "Collider": {}, "AdhesiveDispatcher": {}},
    {"name": "Outside", "position": [-2, 0], "Body": {"type": "kinematic"}, "Collider": {}, "AdhesiveDispatcher": {}})");
  for (int attempt = 0; attempt < 2; ++attempt) {
    Step(3);
    // The mark is a child of the body it was put on. A count of one on the second pass shows that
    // marks don't pile up over a retry.
    EXPECT_EQ(FindByName("Inside")->ChildCount(), 1);
    EXPECT_EQ(FindByName("Outside")->ChildCount(), 0);
    Retry();
  }
}

// Glued dots become children of the post, which belongs to the scene and not to the stroke. The
// retry has to take them out from under it and return them, or the pool would lose them.
TEST_F(Materials, AStrokeGluedToSceneryGoesBackToThePoolAtARetry) {
  Place(R"(
    {"name": "Post", "position": [0, -2], "Collider": {"shape": {"circle": 0.3}}},
    {"name": "Spot", "position": [0, -1.6], "layer": "Default", "Body": {"type": "kinematic"}, "Collider": {"shape": {"circle": 0.2}, "trigger": true},
     "AdhesiveAreaBridge": {"data": {"adherePrefab": {"Collider": {"shape": {"circle": 0.3}, "trigger": true}}}},
     "AdhesiveArea": {"isInfinite": false}})");
  Draw({{-0.3f, 0}, {2, 0}});
  Step(90);
  const auto glued = std::ssize(FindByName("Post")->GetComponentsInChildren<SpriteRenderer>());
  EXPECT_GT(glued, 5);
  // The post has no sprite of its own, so the sprites below it are dots; equal counts mean that
  // the whole stroke was taken over.
  EXPECT_EQ(glued, DotsInUse());
  const auto dot = FindByName("Post")->GetComponentInChildren<SpriteRenderer>();
  Retry();
  Step();
  EXPECT_EQ(DotsInUse(), 0);
  EXPECT_TRUE(dot) << "it was destroyed with the glue";
}

// What sticks is the collider's object: Tuft moves under Burr while Fluff, which holds the body,
// loses its child. The retry has to hand Tuft back and also forget that it was taken, or the
// second pass would find it still apart from Burr.
TEST_F(Materials, AnAdsorberTakesTheSameBodyAgainAfterARetry) {
  Place(R"(
    {"name": "Burr", "position": [0, -1], "Collider": {"trigger": true}, "AdsorptionObjectOptimized": {}},
    {"name": "Fluff", "tag": "question_root", "position": [0, 1], "Body": {}, "children": [{"name": "Tuft", "Collider": {}}]})");
  for (int attempt = 0; attempt < 2; ++attempt) {
    Step(60);
    EXPECT_TRUE(FindByName("Tuft")->IsWithin(*FindByName("Burr")));
    Retry();
    EXPECT_EQ(FindByName("Tuft")->Parent(), FindByName("Fluff"));
  }
}

// The share of water left sets both results: the level is 0.5 minus 2 times the share lost, and
// the density is 8 times the share left. Half full gives -0.5 and 4, empty gives -1.5 and 0.
TEST_F(Materials, ATippedTubLosesItsWaterForGood) {
  Place(
      R"({"name": "Tub", "MaskedWaterAreaBridge": {}, "children": [{"name": "Water", "BuoyancyEffector": {}}],
    "MaskedWaterArea": {"area": "Water", "effector": "Water", "height": 2, "surface": 0.5, "overflow": 30, "effectDensity": 8}})");
  const struct {
    // The order matters, as each tilt starts with what the last one left. At 30 degrees, the
    // overflow angle, nothing is lost; standing the tub up after 75 degrees doesn't bring the
    // water back.
    float angle, level, density;
  } tilts[] = {{30, 0.5f, 8}, {75, -0.5f, 4}, {0, -0.5f, 4}, {210, -1.5f, 0}};
  for (const auto& [angle, level, density] : tilts) {
    FindByName("Tub")->SetAngle(angle);
    Step();
    EXPECT_NEAR(FindByName("Water")->Position().y, level, 1e-5f) << angle;
    // The water is a child of the tub but has to stay level while the tub turns. DeltaAngle is
    // used so that a full turn also counts as zero.
    EXPECT_NEAR(DeltaAngle(0, FindByName("Water")->Angle()), 0, 1e-3f);
    EXPECT_FLOAT_EQ(Get<BuoyancyEffector>("Water")->Density(), density);
  }
  // Upright first, so that the last tilt can't empty the tub again after the retry has filled it.
  FindByName("Tub")->SetAngle(0);
  Retry();
  EXPECT_EQ(Get<MaskedWaterArea>("Tub")->CurrentRatio(), 1);
}

TEST_F(Materials, AHalfWetBodyShedsHalfARingOnceAnInterval) {
  Place(
      R"({"name": "Dog", "Collider": {}, "PhysicsObject": {"wet": 0.5}, "WaterCutEffectorBridge": {"data": {"power": 120,
    "particle": {"tag": "drop", "Body": {"gravityScale": 0}, "Collider": {"shape": {"circle": 0.05}}}}}})");
  Step(40);
  // The second message in the same frame falls within the interval and must add no drops.
  FindByName("Dog")->SendMessage("OnAction");
  FindByName("Dog")->SendMessage("OnAction");
  Step();
  const auto drops = FindAllWithTag("drop");
  // The number of drops goes with the wetness, and 0.5 gives 10. They still spread round the full
  // circle, which puts the second drop at 360 / 10 = 36 degrees.
  ASSERT_EQ(drops.size(), 10u);
  const Vec2 velocity = drops[1]->GetComponent<Body>()->Velocity();
  EXPECT_NEAR(velocity.Angle(), 36, 1e-3f);
  // The power is divided by the frame rate: 120 / 60 = 2.
  EXPECT_NEAR(velocity.Length(), 2, 1e-4f);
  Retry();
  EXPECT_FALSE(FindWithTag("drop"));
}

// The second of the two calls comes at once and is ignored, so the count rises by one a round.
// From the twelfth round on it stays at 11, the limit for one hitter.
TEST_F(Materials, OneHitterMakesElevenClonesWithAPauseBetween) {
  Place(R"(
    {"name": "Rabbit", "tag": "rabbit", "Body": {"gravityScale": 0}, "IncreaseObjectBridge": {"targetTag": "stick"}},
    {"name": "Stick", "tag": "stick", "position": [3, -4], "Body": {"type": "kinematic"}, "Collider": {}})");
  const auto rabbit = Get<IncreaseObject>("Rabbit");
  for (int i = 0; i < 15; ++i) {
    Step(20);
    rabbit->Increase(*Get<Body>("Stick"), *Get<Collider>("Stick"));
    rabbit->Increase(*Get<Body>("Stick"), *Get<Collider>("Stick"));
    EXPECT_EQ(IncreaseObject::LimitCount(), std::min(i + 1, 11));
  }
  // The stick is 3 across and 4 down from the rabbit, a distance of 5, hence the parts 0.6 and
  // 0.8. The clone flies upwards but to the stick's side, with a speed of 200 / 60.
  const Vec2 thrown = FindAllWithTag("rabbit").back()->GetComponent<Body>()->Velocity();
  EXPECT_NEAR(thrown.x, 0.6f * 200 / 60, 1e-4f);
  EXPECT_NEAR(thrown.y, 0.8f * 200 / 60, 1e-4f);
  Retry();
  EXPECT_EQ(FindAllWithTag("rabbit").size(), 1u);
}

// The jellyfish lets divers through once the shared clone count has passed 50, by making physics
// ignore the pair of colliders. That setting lives outside the scene's objects, so the retry has
// to take it back for each pair.
TEST_F(Materials, ARetryMakesAJellyfishSolidToAllItLetThrough) {
  Place(R"(
    {"name": "Polyp", "position": [0, 20], "Body": {"gravityScale": 0}, "IncreaseObjectBridge": {"targetTag": "Untagged"}},
    {"name": "Jelly", "position": [0, -1], "Collider": {"shape": {"box": [6, 1]}, "bounciness": 1}, "Jellyfish": {"targetTag": "diver"}},
    {"name": "A", "tag": "diver", "position": [-1, 0.2], "Body": {}, "Collider": {}},
    {"name": "B", "tag": "diver", "position": [1, 0.2], "Body": {}, "Collider": {}})");
  const auto passes = [](const char* name) {
    return Physics::IsIgnored(*Get<Collider>("Jelly"), *Get<Collider>(name));
  };
  // Raises the clone count past 50. A hitter is good for a limited number of clones, so each round
  // makes a new one, and the 20 frames get past the pause between clones. Up to that point neither
  // diver may pass.
  const auto crowd = [&] {
    while (IncreaseObject::LimitCount() <= 50) {
      EXPECT_FALSE(passes("A") || passes("B"));
      Step(20);
      const auto hitter = SceneObject::Create("Hitter")->AddComponent<Body>();
      Get<IncreaseObject>("Polyp")->Increase(*hitter, *Get<Collider>("Jelly"));
    }
    // At bounciness 1 the divers keep coming back to the jelly, which gives them contacts after
    // the count has been passed.
    Step(600);
  };
  crowd();
  ASSERT_TRUE(passes("A") && passes("B"));
  Retry();
  EXPECT_FALSE(passes("A") || passes("B"));

  // A disabled jellyfish is left out of the retries.
  for (const char* name : {"A", "B"}) {
    // The divers may have sunk through by now. They are set above the jelly's top at -0.5 again,
    // each at its own x, so that they can touch it a second time.
    FindByName(name)->SetPosition({FindByName(name)->Position().x, 0.2f});
  }
  crowd();
  ASSERT_TRUE(passes("A") || passes("B"));
  Get<Jellyfish>("Jelly")->SetEnabled(false);
  Retry();
  EXPECT_TRUE(passes("A") || passes("B"));
}

// Touching the trigger makes the ball kinematic and gives it the stone's colour. Two seconds of
// free fall would have taken it far below 0.8, so the height shows that it was held at the first
// touch.
TEST_F(Materials, StoneStopsABodyInTheAirUntilARetry) {
  Place(R"(
    {"Collider": {"trigger": true}, "MineralizationBridge": {"stoneColor": [0, 0, 1, 1]}},
    {"name": "Ball", "tag": "question_root", "position": [0, 2], "Body": {}, "shape": {"circle": 0.5}})");
  Step(120);
  EXPECT_GT(FindByName("Ball")->Position().y, 0.8f);
  EXPECT_EQ(Get<SpriteRenderer>("Ball")->GetColor(), Color(0, 0, 1, 1));
  Retry();
  EXPECT_FALSE(Get<Body>("Ball")->IsKinematic());
  EXPECT_EQ(Get<SpriteRenderer>("Ball")->GetColor(), Color::White());
}

TEST_F(Materials, ScoopedDotsGoBackToThePoolWhenTheQuestionIsLeft) {
  Place(
      R"({"name": "Tray", "Body": {"type": "kinematic"}, "children": [{"Collider": {"shape": {"box": [4, 0.5]}}}],
    "DredgeBridge": {"data": {"targetTag": "Untagged", "requireTime": 0.5}}})");
  Draw({{-1, 0.7f}, {1, 0.7f}});
  const auto dot = FindWithTag("draw_root")->Child(0);
  // The needed 30 frames of contact begin only when the stroke has dropped onto the tray, so the
  // count is still 0 here and reaches 1 within the next 30.
  Step(30);
  // The stroke counts once, however many dots it has.
  EXPECT_EQ(Get<Dredge>("Tray")->Count(), 0);
  Step(30);
  EXPECT_EQ(Get<Dredge>("Tray")->Count(), 1);
  m_Runner.Leave();
  // Leaving must hide the dot and not destroy it: the Ref still holds, but the object is inactive.
  ASSERT_TRUE(dot);
  EXPECT_FALSE(dot->IsActive());
}

// The two spells of 45 frames add up to 90, more than the 60 required. The count of 0 therefore
// shows that the first was forgotten; 30 more frames make 75 in one spell, which is enough.
TEST_F(Materials, ARetryForgetsHowLongAScoopHadBeenTouched) {
  Place(R"(
    {"name": "Ladle", "Body": {"type": "kinematic"}, "Collider": {"shape": {"box": [3, 1]}},
     "DredgeBridge": {"data": {"targetTag": "bean", "requireTime": 1}}},
    {"tag": "question_root", "position": [0, 1], "Body": {}, "children": [{"tag": "bean", "Collider": {}}]})");
  Step(45);
  Retry();
  Step(45);
  EXPECT_EQ(Get<Dredge>("Ladle")->Count(), 0);
  Step(30);
  EXPECT_EQ(Get<Dredge>("Ladle")->Count(), 1);
}

TEST_F(Materials, ADotThatWasPartOfAScoopComesBackPlain) {
  Place(R"({"layer": "Default", "Collider": {"shape": {"box": [4, 4]}, "trigger": true},
    "GiveDredgeAreaBridge": {"data": {"targetTag": "draw_root", "color": [1, 0, 0, 1]}}})");
  const std::size_t plain = 2;  // its collider and its sprite
  Draw({{-1, 0}, {1, 0}});
  const auto dot = FindWithTag("draw_root")->Child(0);
  // Becoming part of a scoop adds components and a colour to the dot. They must come off before it
  // is drawn with again, so the same dot is examined on both sides of the retry.
  Step(3);
  EXPECT_GT(dot->ComponentView().size(), plain);
  EXPECT_EQ(dot->GetComponent<SpriteRenderer>()->GetColor(), Color(1, 0, 0, 1));
  Retry();
  Step();
  EXPECT_EQ(dot->ComponentView().size(), plain);
}

// The water covers all five elements, but the heat, of radius 0.1, reaches only C: its neighbours
// are 0.5 away with a radius of 0.2. Both tags are needed, so the bend is at C alone.
TEST_F(Materials, ANoodleBendsWhereHeatAndWaterMeetAndIsStraightAfterARetry) {
  Place(R"(
    {"tag": "water", "Collider": {"shape": {"box": [9, 1]}, "trigger": true}},
    {"tag": "heat", "Collider": {"shape": {"circle": 0.1}, "trigger": true}},
    {"name": "Noodle", "DouruDouruBridge": {"data": {"targetTag": "water,heat"}, "element": ["A", "B", "C", "D", "E"]}, "children": [
      {"Body": {}, "children": [
        {"name": "A", "position": [-1, 0], "DouruDouruElement": {}, "Collider": {"shape": {"circle": 0.2}}},
        {"name": "B", "position": [-0.5, 0], "DouruDouruElement": {}, "Collider": {"shape": {"circle": 0.2}}},
        {"name": "C", "DouruDouruElement": {}, "Collider": {"shape": {"circle": 0.2}}},
        {"name": "D", "position": [0.5, 0], "DouruDouruElement": {}, "Collider": {"shape": {"circle": 0.2}}},
        {"name": "E", "position": [1, 0], "DouruDouruElement": {}, "Collider": {"shape": {"circle": 0.2}}}]}]})");
  const auto noodle = FindByName("Noodle");
  Step(10);
  // The one body the elements shared has become three, and the bend draws B and C together from
  // 0.5 to about 0.425.
  EXPECT_EQ(noodle->GetComponentsInChildren<Body>().size(), 3u);
  EXPECT_NEAR(Distance(FindByName("B")->Position(), FindByName("C")->Position()), 0.425f, 0.01f);
  // The end is turned by hand so that the reset has a visible error to remove, whatever angle the
  // bend itself gave.
  FindByName("E")->SetAngle(40);
  Script()->ResetQuestion();
  ASSERT_EQ(noodle->GetComponentsInChildren<Body>().size(), 1u);
  EXPECT_EQ(noodle->GetComponentInChildren<Body>()->Velocity(), Vec2());
  EXPECT_NEAR(DeltaAngle(0, FindByName("E")->Angle()), 0, 1e-3f);
  EXPECT_NEAR(Distance(FindByName("E")->Position(), Vec3(1, 0)), 0, 1e-4f);
}

TEST_F(Materials, GrowthStopsAtItsBoundAndALeashStaysSnapped) {
  Place(R"(
    {"name": "Balloon", "AutoScaleBridge": {"data": {"velocity": [0.5, -1], "maxScale": [2, 2]}}},
    {"name": "Dog", "tag": "question_root", "Body": {"gravityScale": 0}, "SpringJoint": {"connectedAnchor": [1, 0]}, "LineRenderer": {},
     "ObjectConnector": {"data": {"breakDistace": 2}}, "ObjectConnectionBridge": {}})");
  Step(59);
  // 1.5 is the start size of 1 plus sixty frames of growth at 0.5 a second, one frame more than
  // the 59 stepped here.
  EXPECT_NEAR(FindByName("Balloon")->LocalScale().x, 1.5f, 1e-4f);
  // The leash is anchored at x = 1, so the dog is now 4 away, twice the break distance.
  FindByName("Dog")->SetPosition({-3, 0});
  Step(90);
  // After 90 more frames x would be 2.25 and y below zero; x stops at maxScale and y at 0.
  EXPECT_EQ(FindByName("Balloon")->LocalScale().XY(), Vec2(2, 0));
  EXPECT_FALSE(Get<SpringJoint>("Dog")->IsEnabled());
  Retry();
  EXPECT_FALSE(Get<ObjectConnector>("Dog")->IsDisable());
  EXPECT_TRUE(Get<SpringJoint>("Dog")->IsEnabled());
}

// Dots touching the grater leave the stroke and hang under new objects tagged quest_item. Both
// ways out of the attempt, a retry and leaving the question, have to remove those objects yet save
// the dots in them.
TEST_F(Materials, AGraterCutsOutTheDotsInsideItAndCostsNoInk) {
  Place(
      R"({"layer": "Default", "Collider": {"shape": {"box": [0.5, 4]}, "trigger": true}, "DrawObjectBreakAreaBridge": {"IsTrigger": true}})");
  for (const bool leave : {false, true}) {
    Draw({{-2, 0}, {2, 0}});
    Step();
    const auto pieces = FindAllWithTag("quest_item");
    EXPECT_GE(pieces.size(), 4u);
    // The grater reaches 0.25 to each side; the rest of the 0.5 is room for the dots' own size.
    for (const auto& piece : pieces) EXPECT_LT(std::abs(piece->Child(0)->Position().x), 0.5f);
    const auto dot = pieces.at(0)->Child(0);
    leave ? m_Runner.Leave() : Retry();
    EXPECT_TRUE(dot);
    EXPECT_EQ(DotsInUse(), 0);
    EXPECT_FALSE(FindWithTag("quest_item"));
  }
}

// The grater stands far from the stroke and doesn't act on touch, so the cut happens only in the
// direct call below.
TEST_F(Materials, ABreakAreaCanCutOutWhatHangsTogetherWithAStrokesFirstDot) {
  Place(
      R"({"name": "Grater", "position": [6, 4], "layer": "Default", "Collider": {"shape": {"box": [0.5, 0.5]}, "trigger": true},
    "DrawObjectBreakAreaBridge": {"IsTrigger": false}})");
  Draw({{-1, 0}, {1, 0}});
  const Ref<SceneObject> stroke = FindWithTag("draw_root");
  const int dots = stroke->ChildCount();
  ASSERT_GE(dots, 4);
  // Lifting the second half by 1 breaks the stroke into two groups that don't touch. With 9 dots,
  // 0 to 3 stay and 4 to 8 move.
  for (int i = dots / 2; i < dots; ++i) {
    stroke->Child(i)->SetLocalPosition(stroke->Child(i)->LocalPosition() + Vec3(0, 1));
  }
  Step();
  Get<DrawObjectBreakArea>("Grater")->DevideDrawObject(*stroke->GetComponent<Body>());
  const Ref<SceneObject> piece = FindWithTag("quest_item");
  ASSERT_TRUE(piece);
  // The piece gets the group of the first dot, 4 of 9 in that example, with a mass of 1 for each
  // dot, and the stroke keeps the other 5.
  EXPECT_EQ(piece->ChildCount(), dots / 2);
  EXPECT_EQ(piece->GetComponent<Body>()->Mass(), static_cast<float>(dots / 2));
  EXPECT_EQ(stroke->ChildCount(), dots - dots / 2);
  Retry();
  EXPECT_FALSE(FindWithTag("quest_item"));
  EXPECT_EQ(DotsInUse(), 0);
}

// Each accepted touch by a draw_root object switches between stopped and moving. The lift begins
// stopped although its JSON doesn't make the body kinematic, and the untagged touch leaves it so.
TEST_F(Materials, AMoveSwitchResumesWithTheVelocityItWasStoppedAt) {
  Place(
      R"({"name": "Lift", "Body": {"gravityScale": 0}, "shape": {"circle": 0.1}, "MoveSwitchObjectBridge": {}})");
  const auto lift = Get<MoveSwitchObject>("Lift");
  const auto body = Get<Body>("Lift");
  const auto stroke = SceneObject::Create("Stroke");
  lift->OnCollision(*stroke);
  EXPECT_TRUE(body->IsKinematic());
  stroke->SetTag("draw_root");
  lift->OnCollision(*stroke);
  lift->OnCollision(*stroke);  // too early
  // Forty frames outlast the pause between switches. The white colour shows that the lift is still
  // moving, so the early touch wasn't accepted.
  Step(40);
  EXPECT_EQ(Get<SpriteRenderer>("Lift")->GetColor(), Color::White());
  body->SetVelocity({0, 1});
  lift->OnCollision(*stroke);
  // This speed is set after the stop, so it must not replace the remembered (0, 1).
  body->SetVelocity({0, 2});
  Step(40);
  EXPECT_TRUE(body->IsKinematic());
  lift->OnCollision(*stroke);
  EXPECT_EQ(body->Velocity(), Vec2(0, 1));
}

// Lighting takes 60 frames of contact. The two spells of 50 don't add up, because the match was
// away between them; 15 more bring the second to 65.
TEST_F(Materials, AWickLightsOnlyAfterAnUnbrokenTimeInTheFlame) {
  Place(R"(
    {"name": "Wick", "Collider": {"trigger": true}, "FireElement": {"targetTag": "flame", "duration": 1, "fire": "Fire"}, "children": [{"name": "Fire", "active": false}]},
    {"name": "Match", "tag": "flame", "Body": {"type": "kinematic"}, "Collider": {}})");
  Step(50);
  FindByName("Match")->SetPosition({3, 0});
  Step(2);
  FindByName("Match")->SetPosition({});
  Step(50);
  EXPECT_FALSE(Get<FireElement>("Wick")->IsIgnite());
  Step(15);
  // The lookup passes over inactive objects, so finding Fire means that it has been switched on.
  EXPECT_TRUE(FindByName("Fire"));
  Retry();
  EXPECT_FALSE(FindByName("Fire"));
}

TEST_F(Materials, BallsDropInTheShuffledOrderAndBurstInThrees) {
  // The text stops at the pool's value; each Place below adds its list and the closing braces.
  const std::string manager =
      R"({"name": "Hopper", "position": [0, -1], "Match3PuzzleManager": {"emissionRoot": ".", "interval": 0.6,
    "prefab": "templates/physics/berry.json", "colorTable": [{"attribute": "Purple", "color": [1, 0, 1, 1]}], "emissionPool": )";
  Place(manager + R"(["Pink", "Purple", "Blue", "Green"]}})");
  Step(200);
  const auto balls = FindByName("Hopper")->GetComponentsInChildren<Collider>();
  ASSERT_EQ(balls.size(), 4u);
  // Purple is the only entry in the colour table, so this finds it as the first ball although Pink
  // heads the pool. The check relies on the shuffle giving the same order in each run.
  EXPECT_EQ(balls[0]->GetComponent<SpriteRenderer>()->GetColor(), Color(1, 0, 1, 1));
  EXPECT_FALSE(IsCleared());
  Retry();
  EXPECT_EQ(FindByName("Hopper")->ChildCount(), 0) << "the balls in play go";

  Place(manager + R"(["Red", "Red", "Red"]}})");
  // At 0.6 seconds a ball, three take about 108 frames to drop, so at 110 they can't have met and
  // burst yet.
  Step(110);
  EXPECT_FALSE(IsCleared());
  EXPECT_TRUE(m_Runner.RunToClear(300));

  // Burst balls stay, hidden, over a retry; the one still in play goes.
  Place(manager + R"(["Red", "Blue", "Red", "Red"]}})");
  Step(300);
  // The three reds have burst and are inactive, which the search skips, so the blue ball alone is
  // counted.
  ASSERT_EQ(FindByName("Hopper")->GetComponentsInChildren<Collider>().size(), 1u);
  Retry();
  EXPECT_EQ(FindByName("Hopper")->ChildCount(), 3);
  EXPECT_FALSE(FindByName("Hopper")->GetComponentInChildren<Collider>());
}

TEST_F(Materials, SceneSettingsReachWallsSurfacesAndLines) {
  Place(R"(
    {"name": "Ice", "Collider": {}, "CollierSetting": {"friction": 0.1}, "WallSetting": {"useLeft": true, "useBottom": true}},
    {"children": [{"name": "End", "position": [1, 3]},
                  {"position": [1, -1], "LineRenderer": {}, "JointLine": {"target": "End", "useCollision": true}}]})");
  EXPECT_EQ(Get<Collider>("Ice")->Material().friction, 0.1f);
  // The line goes up from y = -1 to End at y = 3, but its collider stops at 2, short of End.
  EXPECT_NEAR(Get<Collider>("LineCollider")->Bounds().max.y, 2, 0.03f);
  // Only left and bottom were asked for, so the right wall is off. The walls belong to the field
  // and outlast the question, so leaving has to switch it on again for the next one.
  const auto right = FindWithTag("field_right")->GetComponent<Collider>();
  EXPECT_FALSE(right->IsEnabled());
  EXPECT_TRUE(FindWithTag("field_left")->GetComponent<Collider>()->IsEnabled());
  m_Runner.Leave();
  EXPECT_TRUE(right->IsEnabled());
}

}  // namespace
