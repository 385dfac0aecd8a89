/*
 * Plays numbered questions in small built scenes and checks which contacts clear them, stop them
 * or colour their objects. A test opens a scene, puts pieces in place by hand, and then reads the
 * result: IsCleared where the rule answers at once, ClearsInTime where a count has to run out
 * first. What a question has seen carries over from move to move until a retry or the next
 * opening, so the order of the moves is part of what is tested. Loops open the scene afresh for
 * each case. The last group pins down behaviour that is easily mistaken for a fault.
 */
#include "stages/first/stand_still.h"
#include "stages/rule_fixture.h"

namespace {

using Rules = RuleTest;

TEST_F(Rules, OnlyTheTargetAtItsOwnWallClearsAndLightsThatWall) {
  const std::map<std::string, Vec2> walls = {{FIELD_LEFT_TAG, AT_LEFT_WALL},
                                             {FIELD_RIGHT_TAG, AT_RIGHT_WALL},
                                             {FIELD_BOTTOM_TAG, ON_FLOOR}};
  const std::pair<int, std::string> cases[] = {{3, FIELD_LEFT_TAG},     {22, FIELD_RIGHT_TAG},
                                               {14, FIELD_BOTTOM_TAG},  {177, FIELD_LEFT_TAG},
                                               {175, FIELD_BOTTOM_TAG}, {167, FIELD_BOTTOM_TAG}};
  for (const auto& [question, wall] : cases) {
    SCOPED_TRACE(question);
    OpenRule(question,
             {Piece("Target", CHECK_TARGET_TAG, {}), Piece("Decoy", UNTAGGED_TAG, ALOFT)});
    // The decoy touches the right wall and the target the wrong ones before the real move, so a
    // rule that checks only the piece or only the wall clears too early. The decoy also has to
    // leave again to free the spot for the target.
    Move("Decoy", walls.at(wall));
    Move("Decoy", ALOFT);
    for (const auto& [other_wall, place] : walls) {
      if (other_wall != wall) Move("Target", place);
    }
    EXPECT_FALSE(IsCleared());

    Move("Target", walls.at(wall));
    EXPECT_TRUE(IsCleared());
    // The walls visited earlier must have kept their colour too, not just the one that cleared.
    for (const auto& [tag, place] : walls) EXPECT_EQ(IsMagenta(FindWithTag(tag)), tag == wall);
  }
}

TEST_F(Rules, AGoalIgnoresTheWrongObject) {
  struct Case {
    int question;
    const char* wrong;
    const char* right;
  };
  // The wanted tag differs by question: 44 refuses a check target and takes an untagged piece,
  // while 17 does the reverse.
  const Case cases[] = {
      {18, QUEST_ITEM_TAG, CHECK_TARGET_TAG}, {8, QUEST_ITEM_TAG, UNTAGGED_TAG},
      {44, CHECK_TARGET_TAG, UNTAGGED_TAG},   {17, UNTAGGED_TAG, CHECK_TARGET_TAG},
      {251, UNTAGGED_TAG, CHECK_TARGET_TAG},  {260, UNTAGGED_TAG, CHECK_TARGET_TAG}};
  for (const auto& [question, wrong, right] : cases) {
    SCOPED_TRACE(question);
    OpenRule(question, {Zone("Goal", CLEAR_TARGET_TAG, {}), Piece("Wrong", wrong, {-4, 0}),
                        Piece("Right", right, {4, 0})});
    Move("Wrong", {});
    // Waiting out the whole count matters, since a count wrongly started by this piece would not
    // show yet in IsCleared.
    EXPECT_FALSE(ClearsInTime());
    Move("Wrong", ALOFT);
    Move("Right", {});
    EXPECT_TRUE(ClearsInTime());
  }
}

TEST_F(Rules, ATargetThatLeavesItsGoalHasToStayTheWholeCountAgain) {
  for (const int question : {17, 39, 133, 160, 208, 244, 251}) {
    SCOPED_TRACE(question);
    OpenRule(question,
             {Zone("Goal", CLEAR_TARGET_TAG, {}), Piece("Ball", CHECK_TARGET_TAG, ALOFT)});
    for (int visit = 0; visit < 2; ++visit) {
      Move("Ball", ALOFT);
      Move("Ball", {});
      // Each visit lasts 153 frames with those of Move, short of the 200 allowed for a count. Two
      // visits make 306, so a count that was merely paused by leaving would clear during the
      // second.
      Step(150);
      EXPECT_FALSE(IsCleared());
    }
    EXPECT_TRUE(ClearsInTime());
  }
}

TEST_F(Rules, TheItemWinsTheRaceToTheWallUntilARetry) {
  OpenRule(239, {Piece("Target", CHECK_TARGET_TAG, {}), Piece("Item", QUEST_ITEM_TAG, ALOFT)});
  // Two units higher on the same wall, the item leaves room for the target, so the target does
  // reach the wall and is refused only for being second.
  Move("Item", AT_LEFT_WALL + Vec2{0, 2});
  Move("Target", AT_LEFT_WALL);
  EXPECT_FALSE(IsCleared());
  EXPECT_TRUE(IsMagenta(FindByName("Item")));

  Retry();
  EXPECT_FALSE(IsMagenta(FindByName("Item")));
  Move("Target", AT_LEFT_WALL);
  EXPECT_TRUE(IsCleared());
}

TEST_F(Rules, AYellowPartWaitsForAStrokeAndIsHeldAgainByARetry) {
  OpenRule(161, {R"({"name": "Held", "tag": "question_root", "Body": {"type": "kinematic"},
                     "children": [{"shape": {"box": [3, 1]},
                                   "Question161_Collision": {"isStandStill": true}}]})",
                 Piece("Pebble", UNTAGGED_TAG, ALOFT)});
  const Ref<Body> held = FindByName("Held")->GetComponent<Body>();
  // The pebble's top edge, at -0.495, overlaps the part's bottom edge at -0.5. This is a real
  // touch, but not by a stroke, so it must not release the part.
  Move("Pebble", {0, -0.995f});
  Step(10);
  EXPECT_TRUE(held->IsKinematic());

  Draw({{-0.5f, 1}, {0.5f, 1}});
  Step(30);
  EXPECT_FALSE(held->IsKinematic());

  Retry();
  EXPECT_TRUE(held->IsKinematic());
  // The part's body, unlike a Piece, has no gravityScale of 0 and can move once released, so the
  // retry has to restore its place as well as its type.
  EXPECT_EQ(held->Object().Position().y, 0);
}

TEST_F(Rules, AHeldTotemBlockKeepsItsColourTurnsWhiteWhenLetGoAndIsHeldAgainByARetry) {
  OpenRule(255, {R"({"name": "Held", "tag": "question_root", "Body": {"type": "kinematic"},
                     "children": [{"name": "100", "tag": "check_target",
                                   "shape": {"box": [3, 1], "color": "mint"}}]})",
                 Piece("4", CHECK_TARGET_TAG, {4, 0})});
  const Ref<SceneObject> block = FindByName("100");
  const Ref<Body> held = FindByName("Held")->GetComponent<Body>();
  const auto color = [&] { return block->GetComponent<SpriteRenderer>()->GetColor(); };
  const Color scene_color = color();
  // If the scene's colour were white already, the turn to white below would prove nothing.
  EXPECT_NE(scene_color, Color::White());

  Draw({{-0.5f, 1}, {0.5f, 1}});
  Step(30);
  EXPECT_FALSE(held->IsKinematic());
  EXPECT_EQ(color(), Color::White());

  Retry();
  EXPECT_TRUE(held->IsKinematic());
  // Held again, the block is yellow and does not go back to the mint of the scene.
  EXPECT_EQ(color(), HELD_YELLOW);

  // The script gives every block its one component.
  m_Runner.Open(QuestionFile::Load(255));
  Step();
  for (const char* name : {"100", "102", "1", "3", "4"}) {
    // A size of exactly 1 catches a block that was given a second component as well as one that
    // was given none.
    EXPECT_EQ(FindByName(name)->GetComponents<Question161_Collision>().size(), 1) << name;
  }
}

TEST_F(Rules, TargetsTouchedByTheAreaTakeAShadeBluerThanTheClearColourUntilARetry) {
  for (const int question : {78, 86}) {
    SCOPED_TRACE(question);
    OpenRule(question,
             {Piece("Target", CHECK_TARGET_TAG, {}), Piece("Other", CHECK_TARGET_TAG, {4, 0}),
              Sensing("Area", CHECK_AREA_TAG, {-4, 0})});
    const auto color = [&] {
      return FindByName("Target")->GetComponent<SpriteRenderer>()->GetColor();
    };
    // Other stays untouched at x 4, so the colour is read while the question is still open.
    Move("Area", {});
    // The stored colour is compared directly because IsMagenta clamps first and could hide the
    // difference in shade. The outer parentheses keep the commas in the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(color(), (Color{255, 0, 103, 1}));
    EXPECT_FALSE(IsCleared());

    Retry();
    EXPECT_EQ(color(), Color::White());
  }
}

TEST_F(Rules, LandedBallsLightTheFloorOnlyWhileItIsWhite) {
  // Close to white, but not equal to it: 250 of 255 is about 0.98, so a loose comparison with
  // white would light this floor too.
  const Color tint = Color::FromBytes(250, 250, 250);
  for (const bool tinted : {false, true}) {
    SCOPED_TRACE(tinted);
    OpenRule(170,
             {Piece("Ball", CHECK_TARGET_TAG, ALOFT,
                    Sensor(170) +
                        R"(, "Collider": [{"shape": {"box": [1.1, 1.1]}, "trigger": true}])")});
    const Ref<SceneObject> floor = FindWithTag(FIELD_BOTTOM_TAG);
    floor->GetComponent<SpriteRenderer>()->SetColor(tinted ? tint : Color::White());
    Move("Ball", ON_FLOOR);
    EXPECT_FALSE(IsCleared());
    if (tinted) {
      EXPECT_EQ(floor->GetComponent<SpriteRenderer>()->GetColor(), tint);
    } else {
      EXPECT_TRUE(IsMagenta(floor));
    }
  }
}

// The rest look like faults, but are the rules of these questions.

TEST_F(Rules, TheCountRunsOnWhenAnUprightTargetLeavesTheFloor) {
  OpenRule(12, {Piece("Chair", CHECK_TARGET_TAG, {})});
  EXPECT_FALSE(ClearsInTime());
  Move("Chair", ON_FLOOR);
  // The few frames on the floor have started the count, and it must finish with the chair in the
  // air. The wait before them showed that a chair which never landed starts none.
  Move("Chair", ALOFT);
  EXPECT_TRUE(ClearsInTime());
}

TEST_F(Rules, TheCountRunsOnWhenTheVesselTiltsWithTheTargetInIt) {
  for (const auto& [question, angle] : {std::pair{51, 0.0f}, {52, 90.0f}}) {
    SCOPED_TRACE(question);
    OpenRule(question, {Zone("Inside", CHECK_AREA_TAG, {}), Piece("Vessel", QUEST_ITEM_TAG, {4, 0}),
                        Piece("Ball", CHECK_TARGET_TAG, ALOFT)});
    // Four degrees off the wanted angle is too much and two is close enough. For 52 that means 94
    // starts no count, 92 does, and 130 no longer stops it. The vessel stands apart from the zone,
    // so turning it moves neither the zone nor the ball.
    Turn("Vessel", angle + 4);
    Move("Ball", {});
    EXPECT_FALSE(ClearsInTime());
    Turn("Vessel", angle + 2);
    Turn("Vessel", angle + 40);
    EXPECT_TRUE(ClearsInTime());
  }
}

TEST_F(Rules, OnlyASpillStopsTheCountOnceTheTargetHasArrived) {
  for (const bool spills : {false, true}) {
    OpenRule(185, {Zone("Goal", CLEAR_TARGET_TAG, {}),
                   Zone("Pit", "gameover_area", {4, -2}, {2, 2}, Sensor(185)),
                   Piece("Ball", CHECK_TARGET_TAG, ALOFT), Piece("Item", QUEST_ITEM_TAG, {4, 2})});
    Move("Ball", {});
    Move("Ball", ALOFT);
    // The ball has already left the goal in both cases, so the item in the pit is the only
    // difference between them.
    if (spills) Move("Item", {4, -2});
    EXPECT_EQ(ClearsInTime(), !spills);
  }
}

TEST_F(Rules, TheBasketMustBeOnTheFloorOnlyAsTheTargetEnters) {
  OpenRule(252, {R"({"tag": "question_root", "Body": {"gravityScale": 0}, "children": [
                     {"name": "Basket", "tag": "clear_target",
                      "shape": {"box": [2, 6], "trigger": true}}]})",
                 Piece("Apple", CHECK_TARGET_TAG, {4, 0})});
  Move("Apple", {});
  // The basket is 6 high, so 2 units down its lower edge goes from -3 to -5 and meets the floor.
  // The apple is inside all the while, and lowering the basket around it does not count as
  // entering.
  Move("Basket", {0, -2});
  EXPECT_FALSE(ClearsInTime());

  Move("Apple", {4, 0});
  Move("Apple", {});
  // Lifting the basket off the floor after the apple has entered must not stop the count.
  Move("Basket", {});
  EXPECT_TRUE(ClearsInTime());
}

TEST_F(Rules, TheLineTakesOnlyTheHeapBlocksAtExactlyItsHeight) {
  OpenRule(120, {R"({"name": "Piece", "tag": "question_root", "position": [0, -2.29],
                     "Body": {"gravityScale": 0}, "children": [
                     {"name": "Left", "tag": "check_target", "shape": {"box": [1, 1]}},
                     {"tag": "check_target", "position": [1, 0], "shape": {"box": [1, 1]}}]})",
                 Zone("InLine", QUEST_ITEM_TAG, {-3, -2.3f}, {1, 1}),
                 Zone("Nearly", QUEST_ITEM_TAG, {-5, -2.29f}, {1, 1})});
  EXPECT_FALSE(ClearsInTime());
  // Left and Nearly are both at -2.29, yet only Left is taken. The exact height is asked of the
  // heap blocks alone, here the quest items, and InLine meets it at -2.3.
  EXPECT_FALSE(FindByName("Left"));
  EXPECT_FALSE(FindByName("InLine"));
  EXPECT_TRUE(FindByName("Nearly"));

  Retry();
  EXPECT_TRUE(FindByName("InLine"));
  Move("Left", ON_FLOOR);
  EXPECT_TRUE(IsCleared());
}

TEST_F(Rules, TheCupMustHoldExactlyTwentyTwoBalls) {
  for (const int balls : {21, 22, 23}) {
    std::vector<std::string> scene = {R"({"tag": "question_root", "Body": {"type": "kinematic"},
        "children": [{"tag": "clear_target", "shape": {"box": [12, 10], "trigger": true},
                      "Question215_Collision": {}}]})"};
    for (int i = 0; i < balls; ++i) {
      // Whole-number division gives rows of six, 1.5 apart, so that pieces of side 1 never touch.
      // The 23rd lands at (2, 1.5), still well inside the 12 by 10 cup.
      scene.push_back(Piece("Ball", CHECK_TARGET_TAG, {i % 6 * 1.5f - 4, i / 6 * 1.5f - 3}));
    }
    OpenRule(215, scene);
    EXPECT_EQ(ClearsInTime(), balls == 22) << balls;
  }
}

}  // namespace
