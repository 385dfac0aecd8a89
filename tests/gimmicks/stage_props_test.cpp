/*
 * Puts single props into a scene, sets them off by moving a ball or another object onto them, and
 * compares the result with figures worked out from the scene text. The first string given to
 * OpenWith lists objects; the second holds members that are spliced in, hence its closing comma.
 * Lookups by name or tag pass over inactive objects, so a failed lookup also stands for something
 * hidden. Many tests end with a retry, or run twice round one, to show that the prop starts over.
 * A second has 60 steps.
 */
#include "gimmick_fixture.h"
#include "gimmicks/contact_props.h"
#include "gimmicks/emitters.h"
#include "gimmicks/show_props.h"
#include "gimmicks/timed_props.h"
#include "gimmicks/zindo_eyes.h"

namespace {

// Tap expects the touched circle at the origin. PassThrough asks whether the contacts of two named
// colliders are ignored, so both names must exist in the open scene.
class StageProps : public GimmickTest {
 protected:
  // Lets the ball touch a circle of radius 0.5 at the origin, and takes it away again.
  void Tap(std::string_view ball, float radius = 0.5f) {
    // The ball's centre stops 0.15 outside the rim, so it is the hull that makes the contact.
    Move(ball, {0, radius + 0.15f});
    // Clears what the contact did to the speed before the ball is led away.
    Of<Body>(ball)->SetVelocity({});
    Move(ball, {4, 3}, 10);
  }
  static bool PassThrough(std::string_view a, std::string_view b) {
    return Physics::IsIgnored(*Of<Collider>(a), *Of<Collider>(b));
  }
};

TEST_F(StageProps, GrowthStopsOneStepShortOfItsLimit) {
  OpenWith(Ball("Ball", {4, 3}) +
           R"(, {"name": "Bun", "shape": {"circle": 0.5}, "TouchOnScaleBridge":
    {"data": {"targetTagList": ["check_target"], "scale": 0.5, "useScaleLimit": true, "limitSizeMax": [3, 3]}}})");
  // From 1 the bun grows by 0.5 a touch. At 2.5 the next step would reach the limit of 3 and is
  // refused, so the fourth touch changes nothing.
  for (const float size : {1.5f, 2.0f, 2.5f, 2.5f}) {
    // The circle's radius of 0.5 grows with the scale, so half the scale is the present radius: at
    // 1.5 the rim is at 0.75 and the ball stops at 0.9.
    Tap("Ball", FindByName("Bun")->LocalScale().x / 2);
    EXPECT_THAT(FindByName("Bun")->WorldScale(), IsAbout(size, size));
  }
  Retry();
  EXPECT_THAT(FindByName("Bun")->WorldScale(), IsAbout(1, 1));
}

TEST_F(StageProps, AHitSwitchesRevealsAndMarksUntilTheRetry) {
  OpenWith(Ball("Ball", {4, 3}) +
           R"(, {"name": "Prize"}, {"name": "Pad", "tag": "a", "shape": {"circle": 0.5},
    "TagSwitcher": {"tagA": "a", "tagB": "b", "collisionTag": "check_target"},
    "ActivateOnCollision": {"target": "Prize", "targetTag": "check_target"}, "SetColorOnCollision": {"color": "#000000"},
    "QuestionElementObject": {"targetAttribute": "check_target", "requireCount": 2}})");
  // The second round starts from what the retry left behind, so its first checks are the proof
  // that everything was put back.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Prize is active in the scene text; that it can't be found here shows that it is hidden until
    // the hit.
    EXPECT_TRUE(FindWithTag("a") && !FindByName("Prize"));
    EXPECT_EQ(ColorOf("BallHull"), Color::White());
    Tap("Ball");
    EXPECT_TRUE(FindWithTag("b") && FindByName("Prize"));
    // The colour goes to the ball that hits, not to the pad that carries the component.
    EXPECT_EQ(ColorOf("BallHull"), Color::Black());
    Retry();
  }
}

TEST_F(StageProps, TheCrowdOpensOnEitherSideAndStartsOverAtARetry) {
  OpenWith("", R"("ManEmitter": {"length": 5, "prefab": "templates/gimmicks/chick.json"},)");
  Step(200);
  const auto crowd = FindAllWithTag(QUEST_ROOT_TAG);
  ASSERT_EQ(crowd.size(), 5u);
  // The first two of the crowd must end up on opposite sides.
  EXPECT_GE(crowd[0]->Position().x, 3);
  EXPECT_LE(crowd[1]->Position().x, -3);
  Retry();
  EXPECT_FALSE(FindWithTag(QUEST_ROOT_TAG));
  Step(200);
  // Five again, so the emitter's count started over and nobody from the first attempt is left.
  EXPECT_EQ(FindAllWithTag(QUEST_ROOT_TAG).size(), 5u);
}

TEST_F(StageProps, BubblesAreReusedAndDoNotOutliveTheQuestion) {
  OpenWith(
      R"({"name": "BeerBubbleRef", "position": [0, 20], "Body": {}, "children": [{"shape": {"circle": 0.1}}]},
    {"name": "Drain", "position": [3, 0], "shape": {"circle": 0.5, "trigger": true}, "BeerBubbleRecyclePool": {}})");
  const auto pool = Of<BeerBubbleRecyclePool>("Drain");
  // A reference, not a copy: it tests false once the bubble has been destroyed, which the last
  // check relies on.
  const Ref<SceneObject> first = pool->GetBubble();
  EXPECT_EQ(pool->GetBubble()->Name(), "Bubble2");
  Move("Bubble1", {3, 0});
  EXPECT_FALSE(first->IsActive());
  // The drain switched the first bubble off and gave it back, so the pool hands out that same
  // object instead of making a third.
  EXPECT_EQ(pool->GetBubble(), first);
  Open();
  EXPECT_FALSE(first);
}

TEST_F(StageProps, TheBrushStampsOnlyOnBareGround) {
  OpenWith(R"({"name": "Tip", "shape": {"circle": 0.1}}, {"name": "Canvas", "Brush": {"edge": "Tip",
    "mask": ["Default"], "prefab": {"layer": "Default", "shape": {"circle": 0.3, "trigger": true}}}})");
  // The spot at 0 gets the first stamp, 0.3 still touches it, 0.5 is past its radius of 0.3 and
  // gets the second, and the way back to 0 is covered. That makes two.
  for (const float x : {0.0f, 0.3f, 0.5f, 0.0f}) Move("Tip", {x, 0});
  EXPECT_EQ(Of<Brush>("Canvas")->Count(), 2);
  Retry();
  Step();
  // One stamp after the retry and a step, not the two from before.
  EXPECT_EQ(FindByName("Canvas")->ChildCount(), 1);
}

TEST_F(StageProps, TheFortLetsGoOfItsLastGroupAfterThirteenIntervals) {
  // The groups are named B1 to B14, and the first is let go at the start. The last follows 13
  // intervals of 0.1 seconds later, which is 1.3 seconds or 78 steps.
  std::string groups = R"({"FortController": {"interval": 0.1}})";
  for (int number = 1; number <= 14; ++number) {
    groups += R"(, {"name": "B)" + std::to_string(number) +
              R"(", "children": [{"name": "Stone", "Body": {"type": "kinematic"}}]})";
  }
  OpenWith(groups);
  EXPECT_FALSE(Of<Body>("B1/Stone")->IsKinematic());
  // 74 steps fall just short of the 78 and the 6 further ones pass them, which leaves a little
  // room for rounding on both sides.
  Step(74);
  EXPECT_TRUE(Of<Body>("B14/Stone")->IsKinematic());
  Step(6);
  EXPECT_FALSE(Of<Body>("B14/Stone")->IsKinematic());
}

TEST_F(StageProps, AFlowerBloomsAndItsMonsterThrowsAStroke) {
  // With monsterPer at 100 the monster comes for certain, so the test doesn't hang on chance.
  OpenWith(Ball("Ball", {4, 3}) + R"(, {"template": "templates/gimmicks/flower_bed.json",
             "position": [3, 0], "FlowerController": {"monsterPer": 100}})",
           R"("MonsterFlowerFactory": {"prefabs": ["templates/gimmicks/monster_flower.json"]},)");
  Move("Ball", {3, 0.4f}, 40);
  EXPECT_TRUE(Of<SpriteRenderer>("Flower")->IsEnabled());
  EXPECT_THAT(PlaceOf("Flytrap(Clone)"), IsAbout(2, -5));

  Draw({{2, -1.5f}, {2, -1.45f}});
  const auto stroke = LastStroke()->GetComponent<Body>();
  stroke->SetVelocity({0, -1});
  Step(40);
  // 500 / 60 = 8.33 is the whole speed afterwards. If the fall at 1 were still in it, 7.33 would
  // be left, which is outside the tolerance.
  EXPECT_NEAR(stroke->Velocity().y, 500.0f / 60, 0.1f);
  Retry();
  Step();
  EXPECT_FALSE(Of<SpriteRenderer>("Flower")->IsEnabled());
  EXPECT_FALSE(FindByName("Flytrap(Clone)"));
}

TEST_F(StageProps, AFireCallsBackWhileItStillBurnsUnlessItIsPutOut) {
  OpenWith(R"({"template": "templates/gimmicks/fire.json", "active": true})");
  const auto fire = Of<FireEffect>("Fire");
  int calls = 0;
  // Adds one only if the fire is still active at the moment of the call, so a call made after it
  // was switched off would not count.
  const auto burnt = [&] { calls += fire->Object().IsActive(); };
  fire->Play(2, burnt);
  EXPECT_THAT(PlaceOf("fire0"), IsAbout(-0.25f, 0));
  Step(60);
  EXPECT_NEAR(ColorOf("fire2").a, 0.6f, 1e-4f);
  // Stopped after one of its two seconds, the first run must not call back at all.
  fire->Stop();
  fire->Object().SetActive(true);
  EXPECT_THAT(PlaceOf("fire0"), IsAbout(-0.25f, 0.25f));
  fire->Play(2, burnt);
  // Two seconds are 120 steps, so the second run has ended by now. The single call is its own; a
  // late one from the stopped run would make two.
  Step(125);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(FindByName("Fire"));
}

TEST_F(StageProps, ASpectatorEndsEachWaveInHisSeat) {
  OpenWith(R"({"name": "Fan", "position": [1, 0], "Body": {"type": "kinematic"},
    "AudienceWaveAnimation": {"speed": 2, "delay": 0.5, "time": 0.5, "margin": 1}})");
  // Half a second of delay, then half a second of rising at speed 2, makes a height of 1. One step
  // is 2 / 60 = 0.033, which the tolerance covers.
  Step(60);
  EXPECT_NEAR(PlaceOf("Fan").y, 1, 0.04f);
  // He is dragged away on his way down, and still has to finish in his seat at (1, 0).
  Move("Fan", {3, 3}, 40);
  EXPECT_THAT(PlaceOf("Fan"), IsAbout(1, 0));
  Of<AudienceWaveAnimation>("Fan")->ResetAction();
  // Past the delay of 30 steps and into the rise, so the speed is 2 upwards.
  Step(32);
  EXPECT_THAT(VelocityOf("Fan"), IsAbout(0, 2));
}

TEST_F(StageProps, APictureShowRunsInOrder) {
  OpenWith(
      R"({"name": "Cover", "picture": {"circle": 1}}, {"name": "Back", "active": false},
    {"name": "a", "active": false}, {"name": "A", "active": false}, {"name": "b", "active": false}, {"name": "B", "active": false})",
      R"("CorbelinAnimation": {"fade": "Cover", "background": "Back", "phasePre": ["a", "b"], "phase": ["A", "B"]},)");
  std::string seen;
  FindComponent<CorbelinAnimation>()->Play([&] { seen += '0'; }, [&] { seen += '1'; });
  for (int frame = 0; frame < 240; ++frame) {
    Step();
    for (const char* name : {"a", "A", "b", "B"}) {
      // A name is added when it is visible and not the last one noted. A picture that stayed on
      // beside the next one, or after a callback, would be noted again and again, so the exact
      // string also proves that each is gone before the next entry.
      if (FindByName(name) && !seen.ends_with(name)) seen += name;
    }
  }
  EXPECT_EQ(seen, "aAbB01");
  EXPECT_EQ(ColorOf("Cover").a, 0);
}

TEST_F(StageProps, ADelayedAnimationWaitsAnewAfterARetry) {
  // With min and max both 2 the random wait is exactly 120 steps.
  OpenWith(
      R"({"name": "Bird", "RandomAnimator": {"min": 2, "max": 2}, "Animator": {"controller": {"states": [
    {"name": "Rest", "tracks": {"x": 0}}, {"name": "Anim", "length": 0.2, "next": "Rest", "tracks": {"x": 1}}]}}})");
  for (int attempt = 0; attempt < 2; ++attempt) {
    // 115 steps are short of the wait and 123 are past it, while Anim, 0.2 seconds or 12 steps
    // long, is still playing.
    Step(115);
    EXPECT_EQ(PlaceOf("Bird").x, 0);
    Step(8);
    EXPECT_EQ(PlaceOf("Bird").x, 1);
    Retry();
  }
}

TEST_F(StageProps, TheKeywordFollowsTheClearMarkToItsPlace) {
  OpenWith(R"({"name": "Keyword", "SpriteRenderer": {"enabled": false}})",
           R"("KeyWordController": {}, "ResultEffectController": {"displayPosition": [2, 1]},)");
  Step(10);
  m_Runner.Field().ShowClear();
  Step(3);
  EXPECT_THAT(PlaceOf(RESULT_NAME), IsAbout(2, 1));
  // The mark is in its place after three steps with the keyword still hidden; the fourth step
  // shows it.
  EXPECT_FALSE(Of<SpriteRenderer>("Keyword")->IsEnabled());
  Step();
  EXPECT_TRUE(Of<SpriteRenderer>("Keyword")->IsEnabled());
}

TEST_F(StageProps, TheBombThrowsASlowTargetAndWithstandsAFastOne) {
  OpenWith(Ball("Ball", {4, 3}) +
           R"(, {"name": "Bomb", "tag": "question_root", "Body": {"mass": 0.001},
    "shape": {"circle": 0.5}, "MafiaBom": {"target": "Ball"}})");
  // The two speeds lie on either side of the limit of 13. Below it the ball is thrown up at 500 /
  // 60 = 8.33 and the bomb's collider goes off; above it neither happens.
  for (const float speed : {12.9f, 13.1f}) {
    Of<Body>("Ball")->SetVelocity({speed, 0});
    Move("Ball", {-0.8f, 0}, 4);
    EXPECT_NEAR(VelocityOf("Ball").y, speed < 13 ? 500.0f / 60 : 0, 0.01f);
    EXPECT_EQ(Of<Collider>("Bomb")->IsEnabled(), speed > 13);
    Retry();
  }
}

TEST_F(StageProps, TheDonkeyKicksOnceAnAttempt) {
  OpenWith(Ball("Ball", {4, 3}, "quest_item") +
           R"(, {"template": "templates/gimmicks/donkey.json"})");
  const auto kick = [&] {
    // Cleared first, so that the velocity returned is the kick alone.
    Of<Body>("Ball")->SetVelocity({});
    Move("Ball", PlaceOf("Heels"));
    return VelocityOf("Ball");
  };
  EXPECT_THAT(kick(), IsAbout(-1000.0f / 60, 1000.0f / 60));
  EXPECT_TRUE(Of<SpriteRenderer>("frame1")->IsEnabled());
  Step(30);
  EXPECT_TRUE(Of<SpriteRenderer>("frame0")->IsEnabled());
  // The second touch comes after the picture is back at frame0, so it is the attempt, not the
  // animation, that rules out another kick.
  EXPECT_THAT(kick(), IsAbout(0, 0));
  Retry();
  Step();
  EXPECT_THAT(kick(), IsAbout(-1000.0f / 60, 1000.0f / 60));
}

TEST_F(StageProps, ACheckSphereEndsTheStrokeAtAWallButNotInAGoal) {
  OpenWith(R"({"name": "Probe", "position": [0, 20], "Body": {"type": "kinematic"},
               "shape": {"circle": 0.2, "trigger": true}, "SphereCheckScript": {}},
              {"tag": "clear_target", "position": [0, 10], "shape": {"circle": 1, "trigger": true}})");
  // Thirty points at one place keep the pen down without moving it, so the stroke is still
  // unfinished during the moves below. LastStroke is empty until it ends.
  m_Runner.Play({{.points = std::vector<Vec2>(30, {1, 1})}});
  Step(5);
  Move("Probe", {0, 10});
  EXPECT_FALSE(LastStroke());
  Move("Probe", {6.5f, 0});
  EXPECT_TRUE(LastStroke());
}

TEST_F(StageProps, NamedPartsPassThroughEachOtherAndCardsShowTheirValue) {
  const auto things = [](std::initializer_list<std::string> names) {
    // Starts with an empty object so that each name can be added with a comma in front.
    std::string list = "{}";
    for (const std::string& name : names) {
      list += R"(, {"name": ")" + name + R"(", "tag": "quest_item", "shape": {"circle": 0.1}})";
    }
    return list;
  };
  OpenWith(
      things({"MenmaCover", "NoriCover", "parts_bremmik_ninoude", "parts_bremmik_ude",
              "parts_bremmik_te"}) +
          R"(, {"name": "Content", "children": [)" +
          things({"Hasi", "chashu1", "menma1", "negi", "nori1", "nori2", "nori3"}) + "]}",
      R"("NoodleLayerController": {}, "Bremmik": {}, "TrumpCard": {"number": 7, "pattern": "GREEN"},)");
  // Two names and whether they pass through each other. The rows pair near opposites: MenmaCover
  // lets chashu1 through but stops negi.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"Hasi", "chashu1", false},
      {"Hasi", "negi", true},
      {"chashu1", "menma1", true},
      {"negi", "MenmaCover", false},
      {"chashu1", "MenmaCover", true},
      {"menma1", "NoriCover", true},
      {"negi", "NoriCover", false},
      {"parts_bremmik_te", "negi", true},
      {"parts_bremmik_te", "parts_bremmik_ude", false}};
  for (const auto& [a, b, passes] : cases) EXPECT_EQ(PassThrough(a, b), passes) << a << ", " << b;
  EXPECT_EQ(FindComponent<TrumpCard>()->pattern, TrumpCard::Pattern::GREEN);
}

TEST_F(StageProps, TheRobotTurnsAwayFromWhatItSeesAndBacksOffAfterABump) {
  OpenWith(
      R"({"template": "templates/gimmicks/robot.json", "overrides": {"LeftEye": {"ZindoEyesSensor": {"showDebugLine": true}}}},
    {"name": "Post", "position": [4, 3], "shape": {"circle": 0.1}})");
  const auto robot = Of<Body>("Robot");
  EXPECT_THAT(robot->Velocity(), IsAbout(0, 1.2f));
  // A negative turn is clockwise. What the left eye sees must turn the robot to the right, and the
  // other way round for the right eye; the product below is positive if the signs agree.
  for (const auto& [eye_name, turn] : {std::pair{"LeftEye", -1}, {"RightEye", 1}}) {
    const Ref<SceneObject> eye = FindByName(eye_name);
    Move("Post", eye->Position().XY() + eye->Up() * 0.92f, 1);
    EXPECT_NEAR(eye->GetComponent<ZindoEyesSensor>()->Sensitivity(), 0.5f, 2e-3f);
    Step(2);
    EXPECT_GT(robot->AngularVelocity() * turn, 0);
    // With the post out of sight the turning must stop completely before the other eye is tried.
    Move("Post", {4, 3}, 3);
    EXPECT_EQ(robot->AngularVelocity(), 0);
  }
  Move("Post", PlaceOf("Robot") + robot->Object().Up() * 0.57f);
  Move("Post", {4, 3}, 55);
  // Measured along the robot's own up axis, since the turns have changed its heading. It is still
  // backing at this point and drives forward at its full 1.2 eight steps later.
  EXPECT_NEAR(Dot(robot->Velocity(), robot->Object().Up()), -0.84f, 1e-3f);
  Step(8);
  EXPECT_NEAR(Dot(robot->Velocity(), robot->Object().Up()), 1.2f, 1e-3f);
}

}  // namespace
