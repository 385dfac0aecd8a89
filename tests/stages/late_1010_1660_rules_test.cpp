// The rules of questions 1010 to 1660 that have code of their own, in small hand-made scenes.
#include "engine/particles/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "gimmicks/emitters.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/question_element.h"
#include "stages/rule_fixture.h"

namespace {

// Opens scenes whose root object may carry extra members, and reads renderers, colliders and
// bodies by name. The lookups find active objects, so something that a rule hides by its renderer
// can still be asked about, while one it deactivates needs a Ref taken beforehand.
class LateQuestionRules : public RuleTest {
 protected:
  // `root` is more members of the question's root object.
  void OpenScene(int question, std::string_view root, const std::vector<std::string>& objects) {
    // A root that is not empty must end in a comma, because the children member follows it
    // directly.
    Open(fmt::format(R"({{"layer": "QuestionLayer", {} "children": [{}]}})", root,
                     fmt::join(objects, ",")),
         question);
    Step(2);
  }

  // A goal of its own that "Ball" must reach.
  static std::string BallGoal(Vec2 at = {0, -3}) {
    // It compares names, not tags, so the other pieces of a scene cannot trip it. Tests use it to
    // meet or withhold the scene's own condition while they try the rule's.
    return Zone(
        "BallGoal", UNTAGGED_TAG, at, {1.5f, 1.5f},
        R"("QuestionElementObject": {"collisionType": "TRIGGER_ENTER", "compareAttribute": "NAME", "targetAttribute": "Ball"})");
  }

  static bool Shown(std::string_view name) {
    return FindByName(name)->GetComponent<SpriteRenderer>()->IsEnabled();
  }
  // Reads the collider's switch alone, so a trigger zone can be Solid too.
  static bool Solid(std::string_view name) {
    return FindByName(name)->GetComponent<Collider>()->IsEnabled();
  }
  // Pieces have their body on the parent, so the search starts at the named object and goes up.
  static Ref<Body> BodyOf(std::string_view name) {
    return FindByName(name)->GetComponentInParent<Body>();
  }
};

// ---- Shaped pieces on their holders

TEST_F(LateQuestionRules, EachPieceThatLeavesTheBoxTakesItsHolderAndAllFourMustStayOut) {
  std::vector<std::string> scene = {
      Zone("CheckClear", UNTAGGED_TAG, {0, 0}, {6, 4}),
      Zone("parts_orvane_boxfront_4", UNTAGGED_TAG, {0, 4.2f}, {1, 0.2f}),
      Zone("parts_orvane_boxBack_minus1", UNTAGGED_TAG, {2, 4.2f}, {1, 0.2f})};
  const char* pieces[] = {"parts_orvane_roundSquare", "parts_orvane_star", "parts_orvane_triangle",
                          "parts_orvane_circle"};
  // Same order as the pieces: index 1 pairs the star with StarHolder, and both stand at x = -0.75.
  const char* holders[] = {"SqrHolder", "StarHolder", "TriHolder", "CirHolder"};
  for (int i = 0; i < 4; ++i) {
    scene.push_back(Piece(pieces[i], CHECK_TARGET_TAG, {-2.25f + 1.5f * i, 0}));
    scene.push_back(Zone(holders[i], UNTAGGED_TAG, {-2.25f + 1.5f * i, -1.6f}, {1, 0.2f}));
  }
  OpenScene(1010, "", scene);
  // Spots in a row at y = 3.5, above the box, which ends at y = 2; piece 0 goes to x = -5 and
  // piece 3 to x = -1.4.
  const auto out = [&](int piece) { Move(pieces[piece], {-5 + 1.2f * piece, 3.5f}); };

  out(1);
  EXPECT_FALSE(Solid("StarHolder"));
  EXPECT_TRUE(Solid("SqrHolder") && Solid("TriHolder") && Solid("CirHolder"));
  Retry();
  EXPECT_TRUE(Solid("StarHolder"));

  out(0);
  out(1);
  out(2);
  Move(pieces[1], {-0.75f, 0});  // back in: it counts no longer, and its holder stays gone
  EXPECT_FALSE(Solid("StarHolder"));
  // All four have now been out at some time, yet just three are out together, so no clear may
  // come.
  out(3);
  EXPECT_FALSE(ClearsInTime());
  out(1);
  EXPECT_TRUE(ClearsInTime());
}

// ---- Bases in order

TEST_F(LateQuestionRules, TheBasesCountOnlyInOrderAndTheFourthClearsAtOnce) {
  std::vector<std::string> scene = {Piece("Batter", CHECK_TARGET_TAG, {0, -3})};
  const auto at = [](int base) { return Vec2{-4.5f + 3 * base, 2}; };
  for (int base = 0; base < 4; ++base) {
    scene.push_back(Zone(fmt::format("base{}", base), UNTAGGED_TAG, at(base), {1, 1}));
  }
  OpenScene(1012, "", scene);
  // Goes back to the start after each touch, so that the next touch is a new entry even on the
  // same base.
  const auto touch = [&](int base) {
    Move("Batter", at(base));
    Move("Batter", {0, -3});
  };
  touch(1);
  EXPECT_FALSE(IsMagenta(FindByName("base1")));
  touch(0);
  touch(1);
  // Base 2 is skipped, so base 3 must stay unlit.
  touch(3);
  EXPECT_TRUE(IsMagenta(FindByName("base1")));
  EXPECT_FALSE(IsMagenta(FindByName("base3")));

  Retry();
  EXPECT_FALSE(IsMagenta(FindByName("base0")));
  // The retry has cleared the progress: without base 0 the other three count for nothing.
  touch(1);
  touch(2);
  touch(3);
  EXPECT_FALSE(IsCleared());
  touch(0);
  touch(1);
  touch(2);
  Move("Batter", at(3));
  EXPECT_TRUE(IsCleared());
}

// ---- The bubble server

TEST_F(LateQuestionRules, TheServerPoursABubbleEveryThirteenthFrameUntilTheClear) {
  OpenScene(1014,
            R"("QuestionJudgeManagerObject": {"templateSetting": {"template": "ClearAndCheck",
                 "collisionType": "TRIGGER_ENTER"}},)",
            {R"({"name": "Server", "position": [-3, 0]})", R"({"name": "QUEST_ROOT_serverRoot"})",
             R"({"name": "PushDirection0", "position": [-50, 0]})",
             R"({"name": "PushDirection1", "position": [0, 30]})",
             R"({"name": "PushDirection2", "position": [-50, 0]})",
             R"({"name": "BeerBubbleRef", "position": [0, 20],
                 "Body": {"type": "kinematic", "gravityScale": 0},
                 "children": [{"shape": {"circle": 0.1}}]})",
             R"({"name": "BeerBubbleRecyclePool", "position": [6, 4],
                 "shape": {"circle": 0.5, "trigger": true}, "BeerBubbleRecyclePool": {}})",
             Zone("Goal", CLEAR_TARGET_TAG, {3, -3}), Piece("Target", CHECK_TARGET_TAG, {0, -3})});
  const Ref<SceneObject> stream = FindByName("QUEST_ROOT_serverRoot");
  while (stream->ChildCount() == 0) Step();
  const Ref<SceneObject> first = stream->Child(0);
  EXPECT_LT(std::abs(first->Position().x + 3), 0.1f);
  // The loop ended on the frame of the first bubble; twelve more bring none and the thirteenth
  // brings the second.
  Step(12);
  EXPECT_EQ(stream->ChildCount(), 1);
  Step();
  EXPECT_EQ(stream->ChildCount(), 2);
  // Pushed towards the second direction's place, without gravity.
  EXPECT_GT(first->GetComponent<Body>()->Velocity().y, 0);
  // Places 0 and 2 lie far to the left and would give a sideways speed; a push straight up can
  // come just from place 1.
  EXPECT_NEAR(first->GetComponent<Body>()->Velocity().x, 0, 1e-4f);

  Retry();
  EXPECT_EQ(stream->ChildCount(), 0);
  Move("Target", {3, -3});
  EXPECT_TRUE(IsCleared());
  const int poured = stream->ChildCount();
  // At one bubble in 13 frames, 30 frames would add at least two if the server still ran.
  Step(30);
  EXPECT_EQ(stream->ChildCount(), poured);
}

// ---- Parts switched by a touch

TEST_F(LateQuestionRules, AFallingHammerFlattensTheHeroAndSpoilsTheClearUntilARetry) {
  OpenOnSceneJudge(1043, {Sensing("Hammer", QUEST_ITEM_TAG, {0, 3}),
                          Piece("Hero_Body", CHECK_TARGET_TAG, {0, 0}),
                          Zone("Tire_Left", UNTAGGED_TAG, {-1, -1.5f}, {0.5f, 0.5f}),
                          Zone("Tire_Right", UNTAGGED_TAG, {1, -1.5f}, {0.5f, 0.5f}),
                          Zone("Pressed", UNTAGGED_TAG, {4, 3}, {1, 0.3f}), BallGoal(),
                          Piece("Ball", UNTAGGED_TAG, {-4, -3})});
  const auto hit = [&](float speed) {
    // The speed is set before the move, because the rule looks at which way the hammer is going
    // when it touches.
    BodyOf("Hammer")->SetVelocity({0, speed});
    Move("Hammer", {0, 0.2f});
    Move("Hammer", {0, 3});
  };
  hit(2);  // a rising hammer does no harm
  EXPECT_TRUE(Shown("Hero_Body") && Solid("Tire_Left"));
  hit(-2);
  EXPECT_FALSE(Shown("Hero_Body") || Solid("Tire_Left") || Shown("Tire_Right"));
  EXPECT_TRUE(Shown("Pressed") && Solid("Pressed"));
  // The scene's own goal is met here, so a missing clear is the flattened hero's doing.
  Move("Ball", {0, -3});
  EXPECT_FALSE(ClearsInTime());

  Retry();
  EXPECT_TRUE(Shown("Hero_Body") && Solid("Tire_Left"));
  EXPECT_FALSE(Shown("Pressed"));
  Move("Ball", {0, -3});
  EXPECT_TRUE(IsCleared());
}

TEST_F(LateQuestionRules, ALogInTheCheckAreaVanishesAndComesBackHeldAtARetry) {
  OpenScene(1045, "",
            {Zone("Area", CHECK_AREA_TAG, {3, 0}, {2, 2}, R"("EventTarget": {})"),
             Piece("Log", QUEST_ITEM_TAG, {-3, 0}), Piece("Stick", UNTAGGED_TAG, {-3, 3})});
  EXPECT_TRUE(PhysicsDrawManagerScript::Instance()->BouncinessMode());
  Move("Stick", {3, 0});
  EXPECT_TRUE(Solid("Stick") && Shown("Stick"));
  Move("Stick", {-3, 3});
  // The body is placed directly and frames are stepped by hand, to see the order: the picture goes
  // and the body is held in the first frame, and the collider is off after two more.
  FindByName("Log")->Parent()->SetPosition({3, 0});
  Step();
  EXPECT_FALSE(Shown("Log"));
  EXPECT_TRUE(BodyOf("Log")->IsKinematic());
  Step(2);
  EXPECT_FALSE(Solid("Log"));

  Retry();
  EXPECT_TRUE(Shown("Log") && Solid("Log"));
  // The log comes back held, not free to fall: its body is still kinematic after the retry.
  EXPECT_TRUE(BodyOf("Log")->IsKinematic());
  EXPECT_EQ(FindByName("Log")->Position().XY(), Vec2(-3, 0));
}

TEST_F(LateQuestionRules, TheWallsFallWhenATargetLeavesTheTriggerAndStandAgainAfterward) {
  OpenScene(1155, "",
            {Zone("Hoop", QUEST_ITEM_TAG, {0, 0}, {2, 2}, R"("EventTarget": {})"),
             Piece("Target", CHECK_TARGET_TAG, {-4, 0})});
  std::vector<Ref<SceneObject>> walls;
  for (const char* wall : {FIELD_LEFT_TAG, FIELD_RIGHT_TAG, FIELD_BOTTOM_TAG}) {
    walls.push_back(FindWithTag(wall));
  }
  // Also checks that a wall's collider and picture agree, so one answer stands for both.
  const auto up = [&](const Ref<SceneObject>& wall) {
    const bool solid = wall->GetComponent<Collider>()->IsEnabled();
    EXPECT_EQ(solid, wall->GetComponent<SpriteRenderer>()->IsEnabled()) << wall->Path();
    return solid;
  };
  Move("Target", {});
  EXPECT_TRUE(std::ranges::all_of(walls, up));
  Move("Target", {-4, 0});
  EXPECT_TRUE(std::ranges::none_of(walls, up));
  Retry();
  EXPECT_TRUE(std::ranges::all_of(walls, up));
  // The second fall is followed by Leave instead of a retry, since the walls belong to the field
  // and must stand again for the next question.
  Move("Target", {});
  Move("Target", {-4, 0});
  EXPECT_TRUE(std::ranges::none_of(walls, up));
  m_Runner.Leave();
  EXPECT_TRUE(std::ranges::all_of(walls, up));
}

// ---- Elements that the script watches

TEST_F(LateQuestionRules, APieceSnapsToItsTwinAndTheCoverFadesInBeforeTheClear) {
  OpenOnSceneJudge(
      1056, {R"({"name": "Wing", "tag": "question_root", "position": [-3, 0],
                 "Body": {"gravityScale": 0, "drag": 20}, "AnimationNode": {},
                 "children": [{"name": "WingSlot", "shape": {"box": [1, 1], "trigger": true},
                               "QuestionElementObject": {"collisionType": "TRIGGER_ENTER", "targetAttribute": "check_target"}}]})",
             R"({"name": "Wing_REF", "position": [2, 3], "angle": 90})",
             R"({"name": "COLOR", "position": [5, 3], "shape": {"box": [0.5, 0.5], "trigger": true},
                 "AnimationNode": {}})",
             Piece("Key", CHECK_TARGET_TAG, {-3, -3})});
  // Starts invisible, so that the full white at the end proves the fade.
  FindByName("COLOR")->GetComponent<SpriteRenderer>()->SetColor({1, 1, 1, 0});
  Move("Key", {-3, 0});
  // The wing is at the place and angle of Wing_REF within 20 frames; the fade then keeps back the
  // clear and the retry, and is over by frame 52.
  Step(20);
  EXPECT_EQ(FindByName("Wing")->Position().XY(), Vec2(2, 3));
  EXPECT_NEAR(FindByName("Wing")->Angle(), 90, 1e-3f);
  EXPECT_TRUE(BodyOf("WingSlot")->IsKinematic());
  EXPECT_FALSE(IsCleared());
  EXPECT_FALSE(m_Runner.Retry());
  Step(32);
  EXPECT_TRUE(IsCleared());
  EXPECT_EQ(FindByName("COLOR")->GetComponent<SpriteRenderer>()->GetColor(), Color::White());
}

TEST_F(LateQuestionRules, AGoalHoldsOnceEveryUntaggedThingThatEnteredHasLeftIt) {
  OpenOnSceneJudge(1143,
                   {Zone("Goal", CLEAR_TARGET_TAG, {}, {2, 2}, R"("EventTarget": {})"),
                    Piece("Stone", UNTAGGED_TAG, {-4, 0}), Piece("Pebble", UNTAGGED_TAG, {4, 0}),
                    Piece("Marked", CHECK_TARGET_TAG, {0, 3})});
  // An empty goal that nothing has entered does not hold.
  EXPECT_FALSE(ClearsInTime());
  // A tagged piece that enters and leaves does not count either.
  Move("Marked", {});
  Move("Marked", {0, 3});
  EXPECT_FALSE(IsCleared());
  Move("Stone", {});
  Move("Pebble", {0.2f, 0});
  // Pebble is still inside, so one departure is not enough.
  Move("Stone", {-4, 0});
  EXPECT_FALSE(IsCleared());
  Move("Pebble", {4, 0});
  EXPECT_TRUE(IsCleared());
}

TEST_F(LateQuestionRules, ABombThatGoesOffSpoilsTheClearAndCutsWhatHangsOnItUntilARetry) {
  OpenOnSceneJudge(
      1147,
      {R"({"template": "templates/gimmicks/bomb.json", "DistanceJoint": {"connectedAnchor": [0, 3]},
                 "overrides": {"Shell": {"BombObject": {"power": 1, "useTag": true, "targetTag": "match"}}}})",
       R"({"name": "Weight", "position": [3, 0], "Body": {"gravityScale": 0},
                 "DistanceJoint": {"connected": "Bomb"}, "shape": {"circle": 0.2}})",
       R"({"name": "Hook", "position": [-3, 0], "Body": {"gravityScale": 0},
                 "DistanceJoint": {}, "shape": {"circle": 0.2}})",
       Piece("Match", "match", {0, -3}), BallGoal({4, -3}), Piece("Ball", UNTAGGED_TAG, {-4, -3})});
  const Ref<Joint> rope = FindByName("Weight")->GetComponent<Joint>();
  const Ref<Joint> hook = FindByName("Hook")->GetComponent<Joint>();
  // Switched off by the test, not by the bomb: the retry must turn on this joint too, not just the
  // one that the bomb cut.
  hook->SetEnabled(false);
  // Match has the tag that this bomb is set to react to.
  Move("Match", {0, -0.7f});
  Step(25);
  EXPECT_FALSE(rope->IsEnabled());
  Move("Ball", {4, -3});
  EXPECT_FALSE(ClearsInTime());

  Retry();
  EXPECT_TRUE(rope->IsEnabled() && hook->IsEnabled());
  Move("Ball", {4, -3});
  EXPECT_TRUE(IsCleared());
}

// ---- One-row set-ups

TEST_F(LateQuestionRules, EveryGoalTheBallTouchesDisappearsAndTheLastOneClears) {
  OpenScene(1274, "",
            {Piece("Ball", UNTAGGED_TAG, {0, -3}), Zone("Left", CLEAR_TARGET_TAG, {-3, 2}, {1, 1}),
             Zone("Right", CLEAR_TARGET_TAG, {3, 2}, {1, 1})});
  Move("Ball", {-3, 2});
  Move("Ball", {0, -3});
  EXPECT_FALSE(Shown("Left"));
  Retry();
  EXPECT_TRUE(Shown("Left"));
  Move("Ball", {3, 2});
  // A small move within the same goal, which must not count as a second one.
  Move("Ball", {3, 2.2f});
  EXPECT_FALSE(IsCleared());
  Move("Ball", {-3, 2});
  EXPECT_TRUE(IsCleared());
}

TEST_F(LateQuestionRules, TheBallAtTheGoalClearsAndSomeQuestionsLightTheLeftWall) {
  for (const int question : {1266, 1267, 1279}) {
    OpenScene(question, "",
              {Piece("Ball", UNTAGGED_TAG, {-3, 0}), Zone("Goal", CLEAR_TARGET_TAG, {3, 0})});
    EXPECT_FALSE(ClearsInTime()) << question;
    Move("Ball", {3, 0});
    EXPECT_TRUE(IsCleared()) << question;
    EXPECT_EQ(IsMagenta(FindWithTag(FIELD_LEFT_TAG)), question == 1279) << question;
    m_Runner.Leave();
  }
}

TEST_F(LateQuestionRules, TheKeepAreaWaitsForWhateverTheBallCentreIsTaggedThroughTheCountDown) {
  OpenScene(
      1268, "",
      {Zone("KeepArea", UNTAGGED_TAG, {}, {2, 2}), Piece("BallCenter", QUEST_ITEM_TAG, {-4, 0}),
       Piece("Other", CHECK_TARGET_TAG, {4, 0})});
  // The area takes its tag from the object named BallCenter, here QUEST_ITEM_TAG, so a piece with
  // CHECK_TARGET_TAG does not start the count.
  Move("Other", {});
  EXPECT_FALSE(ClearsInTime());
  Move("Other", {4, 0});
  Move("BallCenter", {});
  // Half the count passes without a clear, and ClearsInTime lets the rest run.
  Step(WHOLE_COUNT_DOWN / 2);
  EXPECT_FALSE(IsCleared());
  EXPECT_TRUE(ClearsInTime());
}

TEST_F(LateQuestionRules, AtTheClearTheItemsSparksStopAndItGoes) {
  OpenOnSceneJudge(1629, {R"({"name": "Item", "tag": "quest_item", "ParticleSystem": {}})",
                          BallGoal(), Piece("Ball", UNTAGGED_TAG, {-4, -3})});
  // Taken now, because the item is inactive at the end and a search would miss it.
  const Ref<SceneObject> item = FindByName("Item");
  const auto sparks = item->GetComponent<ParticleSystem>();
  sparks->Play();
  Move("Ball", {0, -3});
  EXPECT_TRUE(IsCleared());
  EXPECT_FALSE(sparks->IsEmitting());
  EXPECT_FALSE(item->IsActive());
}

TEST_F(LateQuestionRules, MoreThan550StampsOfPaintClear) {
  OpenScene(1623, "",
            {R"({"name": "Tip", "shape": {"circle": 0.01}})",
             R"({"name": "Canvas", "Brush": {"edge": "Tip", "mask": ["Default"],
                 "prefab": {"layer": "Default", "shape": {"circle": 0.04, "trigger": true}}}})"});
  const Ref<Brush> brush = FindComponent<Brush>();
  for (int spot = 0; brush->Count() < 550 && spot < 2000; ++spot) {
    // Spots lie 0.12 apart, 100 to a row, and a stamp is 0.08 across, so none overlap. Spot 137 is
    // at x = -6 + 0.12 * 37 = -1.56 and y = -4 + 0.12 = -3.88.
    FindByName("Tip")->SetPosition({-6 + 0.12f * (spot % 100), -4 + 0.12f * (spot / 100), 0});
    Step();
  }
  // The loop may also end at its limit of 2000 spots, so the count is made sure of first.
  ASSERT_EQ(brush->Count(), 550);
  Step();
  EXPECT_FALSE(IsCleared());
  // Unpainted canvas: the rows of spots reach y = -1.72 at most. One more stamp passes 550.
  FindByName("Tip")->SetPosition({0, 3});
  Step(2);
  EXPECT_TRUE(IsCleared());
}

TEST_F(LateQuestionRules, EveryTargetMustBeOutOfTheKeepAreaThroughTheCountDown) {
  OpenScene(
      1281, "",
      {Zone("KeepArea", CLEAR_TARGET_TAG, {}, {4, 2}), Piece("A", CHECK_TARGET_TAG, {-1.2f, 0}),
       Piece("B", CHECK_TARGET_TAG, {0, 0}), Piece("C", CHECK_TARGET_TAG, {1.2f, 0})});
  Move("A", {-4, 3});
  Move("B", {0, 3});
  EXPECT_FALSE(ClearsInTime());
  Move("C", {4, 3});
  Step(WHOLE_COUNT_DOWN / 2);
  // B comes back halfway, which must stop the count; with it inside, a full wait brings no clear.
  Move("B", {});
  EXPECT_FALSE(ClearsInTime());
  Move("B", {0, 3});
  EXPECT_TRUE(ClearsInTime());
}

TEST_F(LateQuestionRules, ATargetThatMeetsTheGoalIsPulledIntoItBeforeTheClear) {
  for (const int question : {1328, 1550}) {
    OpenOnSceneJudge(question, {Zone("Goal", CLEAR_TARGET_TAG, {2, 0}, {2, 2}),
                                Piece("Target", CHECK_TARGET_TAG, {-3, 0})});
    // The goal spans x from 1 to 3, so the target's centre is still outside when they touch; the
    // rule has to carry it the rest of the way to 2.
    Move("Target", {0.6f, 0});
    EXPECT_FALSE(IsCleared()) << question;
    EXPECT_FALSE(m_Runner.CanRetry()) << question;
    // The pull ends within 20 frames, and while it lasts a retry is refused.
    Step(20);
    EXPECT_TRUE(IsCleared()) << question;
    EXPECT_EQ(FindByName("Target")->Position().XY(), Vec2(2, 0)) << question;
    EXPECT_FALSE(Solid("Target")) << question;
    m_Runner.Leave();
  }
}

TEST_F(LateQuestionRules, WhatPassesIntoTheGoalIsPaintedOverTheSceneButClearsNothing) {
  for (const int question : {1381, 1384, 1393}) {
    OpenScene(question, "", {Zone("Goal", CLEAR_TARGET_TAG, {2, 0}, {2, 2})});
    // The stroke starts at y = 3, above the goal's top at y = 1, and ends inside, so some dots are
    // painted and some are not.
    Draw({{2, 3}, {2, 0}, {2.2f, 0}});
    Step(3);
    const auto dots = FindWithTag(DRAW_ROOT_TAG)->GetComponentsInChildren<SpriteRenderer>();
    const auto painted = std::ranges::count_if(dots, [](const Ref<SpriteRenderer>& dot) {
      // A painted dot is told by both marks, the sorting order and the colour; the colour is
      // clamped before the comparison, so channels above 1 do not matter.
      return dot->SortingOrder() == 3 && dot->GetColor().Clamped() == CLEAR_MAGENTA;
    });
    EXPECT_GT(painted, 0) << question;
    EXPECT_LT(painted, std::ssize(dots)) << question;
    EXPECT_FALSE(ClearsInTime()) << question;
    m_Runner.Leave();
  }
}

TEST_F(LateQuestionRules, RetriesLeaveTheQuestionBodiesAsTheQuestionAsks) {
  struct Case {
    int question;
    bool kinematic_after_retry;
  };
  for (const Case c : {Case{1643, true}, Case{1649, false}}) {
    OpenScene(c.question, "",
              {Piece("Loose", UNTAGGED_TAG, {-3, 0}),
               R"({"name": "Held", "tag": "question_root", "position": [3, 0],
                   "Body": {"type": "kinematic"}, "shape": {"box": [1, 1]}})"});
    // Both bodies are set to the opposite of how they began, so that a retry which restores them
    // can be told from one that does not. After it Loose is held in question 1643 and free in
    // 1649, while Held is restored in both.
    BodyOf("Loose")->SetKinematic(true);
    FindByName("Held")->GetComponent<Body>()->SetKinematic(false);
    Retry();
    EXPECT_EQ(BodyOf("Loose")->IsKinematic(), c.kinematic_after_retry) << c.question;
    EXPECT_TRUE(FindByName("Held")->GetComponent<Body>()->IsKinematic()) << c.question;
    m_Runner.Leave();
  }
}

TEST_F(LateQuestionRules, TheTargetIsHeldInTheFirstFrameAfterARetry) {
  OpenScene(1538, "", {Piece("Target", CHECK_TARGET_TAG, {})});
  EXPECT_FALSE(BodyOf("Target")->IsKinematic());
  ASSERT_TRUE(m_Runner.Retry());  // it steps a frame
  EXPECT_TRUE(BodyOf("Target")->IsKinematic());
  // The hold is for one frame: once released, the body must not be held again.
  BodyOf("Target")->SetKinematic(false);
  Step(3);
  EXPECT_FALSE(BodyOf("Target")->IsKinematic());
}

TEST_F(LateQuestionRules, TheItemsWhitenTheBallsThatMeetThemAndARetryPaintsEveryBall) {
  OpenOnSceneJudge(
      1553,
      {Zone(
           "Item", QUEST_ITEM_TAG, {3, 0}, {1, 1},
           R"("QuestionElementObject": {"collisionType": "TRIGGER_ENTER", "targetAttribute": "check_target"})"),
       Piece("Red", CHECK_TARGET_TAG, {-3, 0}), Piece("Blue", CHECK_TARGET_TAG, {-3, 3}),
       BallGoal(), Piece("Ball", UNTAGGED_TAG, {-4, -3})});
  // Magenta first, so that turning white can be seen.
  FindByName("Red")->GetComponent<SpriteRenderer>()->SetColor(CLEAR_MAGENTA);
  Move("Red", {3, 0});
  EXPECT_EQ(FindByName("Red")->GetComponent<SpriteRenderer>()->GetColor(), Color::White());
  // Blue never met the item; the retry paints it all the same, so the paint is not just an undo.
  Retry();
  EXPECT_TRUE(IsMagenta(FindByName("Red")));
  EXPECT_TRUE(IsMagenta(FindByName("Blue")));
}

TEST_F(LateQuestionRules, TwoAnchorsPulledFartherApartThanTheirSpanLightTheSparksAndClear) {
  OpenOnSceneJudge(
      1647,
      {Piece("Left", QUEST_ITEM_TAG, {-2.85f, 0}), Piece("Right", QUEST_ITEM_TAG, {2.85f, 0}),
       R"({"name": "Sparks", "tag": "right_check_target", "ParticleSystem": {"playOnEnable": false}})",
       BallGoal(), Piece("Ball", UNTAGGED_TAG, {-4, -3})});
  EXPECT_FALSE(ClearsInTime());
  // The gap grows from 5.7 to 5.9, and the span lies between. The ball is not at its goal, so the
  // clear comes from the anchors.
  Move("Right", {3.05f, 0});
  EXPECT_TRUE(IsCleared());
  EXPECT_TRUE(FindByName("Sparks")->GetComponent<ParticleSystem>()->IsEmitting());
}

TEST_F(LateQuestionRules, AtTheClearTheSceneLosesItsBodyAndRisesIntoPlace) {
  OpenScene(1650, R"("QuestionJudgeManagerObject": {}, "CustomAnimationController": {},)",
            {R"({"name": "Stage", "tag": "question_root", "position": [1, -1], "angle": 30,
                 "Body": {"type": "kinematic"}, "children": [
                   {"name": "Goal", "position": [2, 0], "shape": {"box": [1.5, 1.5], "trigger": true},
                    "QuestionElementObject": {"collisionType": "TRIGGER_ENTER", "compareAttribute": "NAME", "targetAttribute": "Ball"}}]})",
             Piece("Ball", UNTAGGED_TAG, {-4, -3})});
  // The goal hangs on a stage turned by 30 degrees, so its world place is read, not written out: x
  // = 1 + 2 * cos 30 = 2.73 and y = -1 + 2 * sin 30 = 0.
  Move("Ball", FindByName("Goal")->Position().XY());
  EXPECT_FALSE(IsCleared());
  // The body goes as soon as the ball arrives, before the rise, so physics has no hold on the
  // stage while it is animated.
  EXPECT_FALSE(FindByName("Stage")->GetComponent<Body>());
  Step(45);
  EXPECT_TRUE(IsCleared());
  EXPECT_EQ(FindByName("Stage")->LocalPosition(), Vec3(0, 4.5f, 0));
  EXPECT_NEAR(FindByName("Stage")->LocalAngle(), 0, 1e-3f);
}

TEST_F(LateQuestionRules, AtTheClearTheTargetIsCarriedOffUpsideDownAndTheStrokesGo) {
  Open(R"({"layer": "QuestionLayer", "QuestionJudgeManagerObject": {}, "children": [
            {"name": "onclear_start", "position": [0, 3]}, {"name": "onclear_end", "position": [5, 3]},
            )" +
           BallGoal() + "," + Piece("Ball", UNTAGGED_TAG, {-4, -3}) + "," +
           Piece("Target", CHECK_TARGET_TAG, {-3, 0}) + "]}",
       1436);
  Step(2);
  Draw({{-1, 2}, {1, 2}});
  Move("Ball", {0, -3});
  // The strokes go at the ball's contact, long before the clear: the carrying takes more than 60
  // frames and is done by 130.
  EXPECT_FALSE(FindWithTag(DRAW_ROOT_TAG));
  EXPECT_FALSE(IsCleared());
  Step(60);
  EXPECT_FALSE(IsCleared());
  EXPECT_FALSE(m_Runner.CanRetry());
  Step(70);
  EXPECT_TRUE(IsCleared());
  EXPECT_EQ(FindByName("Target")->Position().XY(), Vec2(5, 3));
  EXPECT_NEAR(FindByName("Target")->Angle(), 180, 1e-3f);
}

// ---- Turned parts

TEST_F(LateQuestionRules, TheValveSendsTheWaterToTheShowerAndHoldsFromHalfATurn) {
  OpenOnSceneJudge(1335,
                   {R"({"name": "Wheel", "children": [{"name": "Switch", "tag": "check_target"}]})",
                    R"({"name": "Tap", "tag": "left_check_target", "ParticleSystem": {}})",
                    R"({"name": "Shower", "tag": "right_check_target", "ParticleSystem": {}})"});
  const auto tap = FindByName("Tap")->GetComponent<ParticleSystem>();
  const auto shower = FindByName("Shower")->GetComponent<ParticleSystem>();
  const auto turn = [&](float degrees) {
    FindByName("Wheel")->SetAngle(degrees);
    Step(3);
  };
  EXPECT_FLOAT_EQ(tap->EmissionRate(), 50);
  turn(90);
  EXPECT_FLOAT_EQ(tap->EmissionRate(), 0);
  EXPECT_FLOAT_EQ(shower->EmissionRate(), 0);
  EXPECT_FALSE(ClearsInTime());
  turn(135);
  // Between 90 and 180 degrees the shower's rate grows evenly to 800: (135 - 90) / 90 * 800 = 400.
  // The tap's 50 is already down to 0 at 90.
  EXPECT_FLOAT_EQ(shower->EmissionRate(), 400);
  FindByName("Wheel")->SetAngle(300);  // out of the valve's range: nothing is written
  Retry();
  // At 300 degrees the valve writes nothing, so this 0 comes from the retry itself.
  EXPECT_FLOAT_EQ(shower->EmissionRate(), 0);
  turn(180);
  EXPECT_FLOAT_EQ(shower->EmissionRate(), 800);
  turn(300);
  EXPECT_FLOAT_EQ(shower->EmissionRate(), 800);
  EXPECT_TRUE(IsCleared());
}

TEST_F(LateQuestionRules, TheCrankHoldsAfterMoreThan315DegreesAnticlockwise) {
  OpenOnSceneJudge(
      1577, {R"({"name": "Centre", "tag": "quest_item"})",
             R"({"name": "Handle", "tag": "check_target", "position": [-0.98481, -0.17365]})"});
  const auto crank = [&](float from, float to) {
    const float step = from < to ? 5.0f : -5.0f;
    // Moves 5 degrees a frame, both ends included, so that the turn is followed in small steps
    // across the jump at 180 degrees.
    for (float a = from; step > 0 ? a <= to : a >= to; a += step) {
      FindByName("Handle")->SetPosition({std::cos(a * DEG_TO_RAD), std::sin(a * DEG_TO_RAD), 0});
      Step();
    }
  };
  crank(-170, -400);  // clockwise
  EXPECT_FALSE(ClearsInTime());
  Retry();
  crank(-170, 140);  // 310 degrees
  EXPECT_FALSE(ClearsInTime());
  // From 310 to 320 degrees in all, which passes 315; the first of these steps repeats 140 and
  // adds nothing.
  crank(140, 150);
  Step();  // the judge sees it in the next frame
  EXPECT_TRUE(IsCleared());
}

// ---- Every one of a group

TEST_F(LateQuestionRules, EveryCupMustHoldExactlyOneBall) {
  OpenScene(1569, "",
            {Zone("CupA", CLEAR_TARGET_TAG, {-3, 0}, {1.5f, 1.5f}),
             Zone("CupB", CLEAR_TARGET_TAG, {3, 0}, {1.5f, 1.5f}),
             Piece("Two", CHECK_TARGET_TAG, {-4, -3}), Piece("Three", CHECK_TARGET_TAG, {4, -3}),
             Piece("Stray", UNTAGGED_TAG, {0, -3})});
  Move("Two", {-3, 0});
  Move("Three", {3, 0});
  // Untagged, so CupB still holds exactly one ball.
  Move("Stray", {3.2f, 0.2f});
  EXPECT_TRUE(IsCleared());
  m_Runner.Leave();

  OpenScene(1569, "",
            {Zone("CupA", CLEAR_TARGET_TAG, {-3, 0}, {3, 1.5f}),
             Piece("Two", CHECK_TARGET_TAG, {-4, -3}), Piece("Three", CHECK_TARGET_TAG, {4, -3})});
  // Placed without a frame between, so that both balls enter the wide cup together; the cup spans
  // x from -4.5 to -1.5.
  FindByName("Two")->Parent()->SetPosition({-3.6f, 0});
  Move("Three", {-2.4f, 0});  // both at once
  EXPECT_FALSE(ClearsInTime());
  Move("Three", {4, -3});
  EXPECT_TRUE(IsCleared());
}

TEST_F(LateQuestionRules, ItemsWithoutHitPointsAndAbsentFiresHoldButTheSceneMustHoldToo) {
  // The item has neither hit points nor a fire, so the rule's own condition finds nothing to wait
  // for; the ball's goal still decides.
  for (const int question : {1471, 1504}) {
    OpenOnSceneJudge(question, {Zone("Item", QUEST_ITEM_TAG, {3, 3}, {1, 1}), BallGoal(),
                                Piece("Ball", UNTAGGED_TAG, {-4, -3})});
    EXPECT_FALSE(ClearsInTime()) << question;
    Move("Ball", {0, -3});
    EXPECT_TRUE(IsCleared()) << question;
    m_Runner.Leave();
  }
}

TEST_F(LateQuestionRules, EveryFireMustBurn) {
  OpenScene(
      1504, "",
      {R"({"name": "Wick", "Collider": {"trigger": true}, "FireElement": {"targetTag": "flame",
                 "duration": 0.5, "fire": "Fire"}, "children": [{"name": "Fire", "active": false}]})",
       R"({"name": "Match", "tag": "flame", "position": [3, 0], "Body": {"type": "kinematic"},
                 "Collider": {}})"});
  EXPECT_FALSE(ClearsInTime());
  FindByName("Match")->SetPosition({});
  // 60 frames are one second, twice the wick's duration of 0.5 s.
  Step(60);
  EXPECT_TRUE(IsCleared());
}

}  // namespace

namespace {

class SlingshotRules : public RuleTest {
 protected:
  // With `more`, the judge waits for something else as well, and so does not lock the input.
  void OpenSlingshot(int question, std::string_view more = "") {
    // The text in `more` goes before the other children, so it must end in a comma unless it is
    // empty.
    Open(std::string(R"({"layer": "QuestionLayer", "DefaultGravitySetter": {"gravity": [0, 0]},
             "QuestionJudgeManagerObject": {"templateSetting": {"template": "ClearAndCheck",
               "collisionType": "TRIGGER_ENTER"}},
             "CustomAnimationController": {}, "children": [)") +
             std::string(more) + R"(
               {"template": "templates/gimmicks/slingshot.json"},
               {"template": "templates/gimmicks/owl.json", "position": [5, -3]},
               {"tag": "clear_target", "position": [-1, 2], "shape": {"circle": 0.3, "trigger": true}},
               {"name": "Nest", "tag": "quest_item", "position": [3, 3]}]})",
         question);
    Step(2);
    // The scene keeps the pen away; here nothing else does.
    PhysicsDrawManagerScript::Instance()->SetValidDrawMode(false);
  }

  // From the launcher: towards the goal, or away from it.
  void Shoot(bool at_the_goal) {
    // A shot flies opposite to the pull. From {-4, -2} the first pull is {-1.2, -1.6}, so the
    // diamond goes along {1.2, 1.6}, which points at the goal {3, 4} away; the second is mirrored
    // and misses. Both pulls are 2 long.
    const Vec2 pull = at_the_goal ? Vec2{-5.2f, -3.6f} : Vec2{-2.8f, -3.6f};
    m_Runner.Play({{.points = {{-4, -2}, pull, pull}}});
    Step(4);
  }
};

TEST_F(SlingshotRules, ADiamondInTheGoalFliesIntoTheNestAndTheOwlsShowClears) {
  for (const auto& [question, scale] : {std::pair{1644, 0.2f}, std::pair{1646, 0.1f}}) {
    OpenSlingshot(question);
    // A miss first, so that the diamond that scores is the second one and the rule must pick it
    // from two.
    Shoot(false);
    Step(40);
    Shoot(true);
    Step(50);
    EXPECT_FALSE(IsCleared()) << question;
    EXPECT_FALSE(m_Runner.CanRetry()) << question;
    // Enough frames for the flight to the nest and the owl's whole show.
    Step(600);
    EXPECT_TRUE(IsCleared()) << question;
    EXPECT_EQ(PhysicsDrawManagerScript::Instance()->DrawCnt(), 2) << question;
    const auto diamonds = FindAllWithTag(CHECK_TARGET_TAG);
    ASSERT_EQ(diamonds.size(), 2u) << question;
    const Ref<SceneObject> in_nest = diamonds.back();
    // Without a body the diamond cannot fall out of the nest.
    EXPECT_FALSE(in_nest->GetComponent<Body>()) << question;
    EXPECT_EQ(in_nest->Position().XY(), Vec2(3, 3)) << question;
    EXPECT_EQ(in_nest->LocalScale(), Vec3(scale, scale, 0)) << question;
    m_Runner.Leave();
  }
}

TEST_F(SlingshotRules, ARetryTakesEveryDiamondAway) {
  OpenSlingshot(1644);
  Shoot(false);
  Shoot(false);
  EXPECT_EQ(FindAllWithTag(CHECK_TARGET_TAG).size(), 2u);
  Retry();
  EXPECT_TRUE(FindAllWithTag(CHECK_TARGET_TAG).empty());
  EXPECT_FALSE(IsCleared());
}

TEST_F(SlingshotRules, ARetryDuringTheOwlsShowTakesTheClearAwayWithTheDiamond) {
  // Nothing enters Elsewhere, so the judge is not done when the diamond scores, and a retry is
  // possible in the middle of the show.
  OpenSlingshot(1644, Zone("Elsewhere", UNTAGGED_TAG, {5, 0}, {1, 1},
                           R"("QuestionElementObject": {"collisionType": "TRIGGER_ENTER"})") +
                          ",");
  Shoot(true);
  // Losing its body is the sign that the diamond has hit the goal; the limit of 100 keeps a miss
  // from looping for ever.
  for (int frame = 0; frame < 100 && FindWithTag(CHECK_TARGET_TAG)->GetComponent<Body>(); ++frame) {
    Step();
  }
  Step(45);  // flown in; the owl is turning
  Retry();
  Step(100);
  EXPECT_FALSE(IsCleared());
}

}  // namespace
