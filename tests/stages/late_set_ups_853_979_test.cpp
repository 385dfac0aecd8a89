/*
 * Opens single questions by number on small made-up scenes and checks when each one counts as
 * cleared. A test builds areas and pieces, moves the pieces by name, then asks for the clear at
 * once with IsCleared or, where a count-down must run out, with ClearsInTime. Most checks come in
 * pairs: first an arrangement that must not clear, then the smallest change that makes it clear.
 * Where a loop opens several questions, each is left before the next one opens.
 */
#include "framework/system_language_manager.h"
#include "gimmicks/shrivel_object.h"
#include "stages/rule_fixture.h"

namespace {

using SetUps853To979 = RuleTest;

TEST_F(SetUps853To979, OneThingIntoOrOutOfOneArea) {
  struct Case {
    int question;
    const char* area;
    const char* area_tag;
    const char* mover;
    const char* mover_tag;
    bool starts_inside;  // and must leave
    // When set, the clear comes only after the count-down, so IsCleared must still be false right
    // after the deciding move.
    bool counts_down;
    // Rows that leave this out still check the wall: it must then stay unlit after the clear.
    bool lights_left_wall = false;
  };
  const char* const check = CHECK_TARGET_TAG;
  const Case cases[] = {
      {900, "Goal0", "goal", "Target", check, false, false},
      {961, "KeepArea", CLEAR_TARGET_TAG, "Target", check, true, true},
      {964, "KeepArea", "keep", "Target", check, true, true},
      {966, "Goal", CLEAR_TARGET_TAG, "Ball", "ball", false, false},
      {967, "KeepArea", CLEAR_TARGET_TAG, "Target", check, true, true},
      {969, "Goal", CLEAR_TARGET_TAG, "Ball", "ball", false, false, true},
      {970, "Goal", CLEAR_TARGET_TAG, "Ball", "ball", false, false, true},
      {971, "KeepArea", "keep", "Target", check, true, true},
      {972, "KeepArea", "keep", "Target", check, false, true},
      {973, "Goal", CLEAR_TARGET_TAG, "Ball", "ball", false, false, true},
      {974, "Goal", "goal", "Target", check, false, false},
      {975, "KeepArea", "keep", "Target", check, false, true},
      {977, "KeepArea", "keep", "Target", check, false, true},
      {978, "StandArea", "stand", "Target", check, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question);
    // The area is 3 wide around the origin and ends at x = 1.5, so x = 4 lies well outside it.
    const Vec2 away = {4, 0};
    OpenRule(c.question, {Zone(c.area, c.area_tag, {}, {3, 3}),
                          Piece(c.mover, c.mover_tag, c.starts_inside ? Vec2{} : away),
                          Piece("Stranger", "stranger", {-4, 0})});
    Move("Stranger", {0, 1.2f});  // into the area, beside the mover's place there
    // With a count-down, IsCleared would be false here whatever the stranger did, so the whole
    // time must pass before the check means anything.
    EXPECT_FALSE(c.counts_down ? ClearsInTime() : IsCleared());

    Move(c.mover, c.starts_inside ? away : Vec2{});
    // 900 clears on the move itself; 961 is still counting here and clears in the next check.
    EXPECT_EQ(IsCleared(), !c.counts_down);
    EXPECT_TRUE(ClearsInTime());
    EXPECT_EQ(IsMagenta(FindWithTag(FIELD_LEFT_TAG)), c.lights_left_wall);
    m_Runner.Leave();
  }
}

TEST_F(SetUps853To979, EveryTargetOfTheStartMustBeOutOfTheAreaAtOnce) {
  OpenRule(961, {Zone("KeepArea", CLEAR_TARGET_TAG, {}, {3, 3}),
                 Piece("TargetA", CHECK_TARGET_TAG, {-0.6f, 0}),
                 Piece("TargetB", CHECK_TARGET_TAG, {0.6f, 0})});
  // TargetB is still inside at x = 0.6, so having only one of the two out must not start a count
  // that finishes.
  Move("TargetA", {-4, 0});
  EXPECT_FALSE(ClearsInTime());
  Move("TargetB", {4, 0});
  // Both are out for half the time, then TargetA goes back in. The half already counted must not
  // lead to a clear.
  Step(WHOLE_COUNT_DOWN / 2);
  Move("TargetA", {-0.6f, 0});
  EXPECT_FALSE(ClearsInTime());
  Move("TargetA", {-4, 0});
  EXPECT_TRUE(ClearsInTime());
}

TEST_F(SetUps853To979, EachGoalTakesOnlyTheBallOfItsNumber) {
  std::vector<std::string> scene;
  for (int i = 0; i < 3; ++i) {
    // Goal and ball of one number share a tag, and that is all that pairs them in this scene.
    const std::string tag = fmt::format("ball{}", i);
    // For i = 0, 1, 2 this gives x = -4, 0, 4, with the goals at y = 2 and the balls below them at
    // y = -2.
    scene.push_back(Zone(fmt::format("Goal_{}", i), tag, {-4.0f + 4 * i, 2}));
    scene.push_back(Piece(fmt::format("Ball{}", i), tag, {-4.0f + 4 * i, -2}));
  }
  OpenRule(866, scene);
  // Balls 0 and 1 are swapped and ball 2 is right. Every goal holds a ball, yet the question must
  // not clear.
  Move("Ball0", {0, 2});
  Move("Ball1", {-4, 2});
  Move("Ball2", {4, 2});
  EXPECT_FALSE(IsCleared());
  Move("Ball0", {-4, 2});
  Move("Ball1", {0, 2});
  EXPECT_TRUE(IsCleared());
}

TEST_F(SetUps853To979, ASecondAreaThatMustStayEmptyHoldsAgainWhenItIsLeft) {
  OpenRule(968, {Zone("KeepArea_0", CLEAR_TARGET_TAG, {-3, 0}, {2, 2}),
                 Zone("KeepArea_1", CLEAR_TARGET_TAG, {3, 0}, {2, 2}),
                 Piece("Target", CHECK_TARGET_TAG, {-3, 0})});
  // This empties the first area but fills the second. Only (0, 3), outside both, lets the
  // count-down finish.
  Move("Target", {3, 0});
  EXPECT_FALSE(ClearsInTime());
  Move("Target", {0, 3});
  EXPECT_TRUE(ClearsInTime());
}

TEST_F(SetUps853To979, BlocksStayInTheAreaWhileTheBottomBlockSitsInItsBox) {
  OpenRule(979,
           {Zone("KeepArea", "keep", {-2, 0}, {4, 4}),
            Zone("BoxBottomCollider", UNTAGGED_TAG, {3, -3}, {1.5f, 1.5f}),
            Piece("Block0", CHECK_TARGET_TAG, {-3, 0}), Piece("Block1", CHECK_TARGET_TAG, {-1, 0}),
            Piece("BlockBottom", UNTAGGED_TAG, {3, 2})});
  // Both blocks lie in the area, which covers x from -4 to 0, but the bottom block is not in its
  // box yet.
  EXPECT_FALSE(ClearsInTime());
  Move("BlockBottom", {3, -3});
  Step(WHOLE_COUNT_DOWN / 2);
  // Block1 leaves halfway through the count. Once it is back, the clear needs no new move of the
  // bottom block.
  Move("Block1", {2, 3});
  EXPECT_FALSE(ClearsInTime());
  Move("Block1", {-1, 0});
  EXPECT_TRUE(ClearsInTime());
}

TEST_F(SetUps853To979, TheHeaderSitsFurtherLeftForTheJapaneseText) {
  // The first pair fixes the element type of the list, which lets the second be written as bare
  // braces.
  for (const auto& [locale, x] : {std::pair{"ja_JP", -4.54f}, {"en_US", -4.15f}}) {
    SCOPED_TRACE(locale);
    // The locale must be set before the question opens, because the header's place is read
    // straight after.
    SystemLanguageManager::SetDeviceLocale(locale);
    OpenRule(978, {Zone("StandArea", "stand", {})});
    EXPECT_EQ(FindByName(TEXT_AREA_NAME)->Position(), (Vec3{x, -2.96f, 0}));
    m_Runner.Leave();
  }
}

TEST_F(SetUps853To979, WithNoTargetsAllOfNoneHaveExplodedOrShrivelled) {
  for (const int question : {901, 921}) {
    SCOPED_TRACE(question);
    // The scene has no target, so a condition on every target holds at once and the question
    // clears without a step.
    OpenOnSceneJudge(question, {Piece("Stranger", UNTAGGED_TAG, {})});
    EXPECT_TRUE(IsCleared());
    m_Runner.Leave();
  }
}

TEST_F(SetUps853To979, ClearsOnceEveryTargetHasShrivelled) {
  const auto fruit = [](std::string_view name, Vec2 at) {
    return Piece(name, CHECK_TARGET_TAG, at, R"("ShrivelObject": {"validTags": ["pin"]})");
  };
  OpenOnSceneJudge(921,
                   {fruit("Plum", {-3, 0}), fruit("Pear", {3, 0}), Piece("Pin", "pin", {0, 3})});
  Move("Pin", {-3, 0.9f});
  EXPECT_TRUE(FindByName("Plum")->GetComponent<ShrivelObject>()->IsShriveled());
  EXPECT_FALSE(IsCleared());
  Move("Pin", {3, 0.9f});
  // The clear is given two more frames after the last fruit is touched.
  Step(2);
  EXPECT_TRUE(IsCleared());
}

TEST_F(SetUps853To979, OnlyThePassThroughTheGateHoldsTheRootsElement) {
  const char small_target[] = R"({"name": "Body", "tag": "question_root", "position": [-4, 0],
      "Body": {"gravityScale": 0, "drag": 20, "freezeRotation": true},
      "children": [{"name": "Target", "tag": "check_target", "shape": {"circle": 0.2}}]})";
  OpenOnSceneJudge(854, {Zone("Area", UNTAGGED_TAG, {}, {4, 1}),
                         Zone("Head", UNTAGGED_TAG, {-1, 0}, {0.5f, 0.5f}),
                         Zone("Tail", UNTAGGED_TAG, {1, 0}, {0.5f, 0.5f}),
                         R"({"name": "Gate", "ThroughJudgeElement": {"area": "Area", "head": "Head",
                             "tail": "Tail", "targetTag": "check_target"}})",
                         small_target});
  // Goes through head and tail, then turns back and leaves Area, which spans x from -2 to 2, on
  // the head's side. That is no pass.
  for (const float x : {-1.0f, 0.0f, 1.0f, 0.0f, -1.0f, -1.8f, -4.0f}) Move("Target", {x, 0});
  EXPECT_FALSE(IsCleared());
  // At 1.8 the target is beyond the tail, which ends at 1.25, but still in Area. It then leaves on
  // the far side, which completes the pass.
  for (const float x : {-1.0f, 0.0f, 1.0f, 1.8f, 4.0f}) Move("Target", {x, 0});
  EXPECT_TRUE(IsCleared());
}

TEST_F(SetUps853To979, EverythingOfTheQuestionVanishesAsItClears) {
  OpenOnSceneJudge(
      916, {Zone("Goal", CLEAR_TARGET_TAG, {}), Piece("Target", CHECK_TARGET_TAG, {4, 0})},
      R"({"templateSetting": {"template": "ClearAndCheck", "collisionType": "TRIGGER_ENTER"}})");
  // Taken before the move, so the last check looks at this very object whatever the clear does to
  // it.
  const Ref<SceneObject> body = FindByName("Target")->Parent();
  Move("Target", {});
  EXPECT_TRUE(IsCleared());
  EXPECT_FALSE(body->IsActive());
}

TEST_F(SetUps853To979, TheBottomBlockLightsUpWhenFourTargetsAreIn) {
  std::vector<std::string> scene = {Zone("BottomCollider", "pit", {0, -2}, {6, 1}),
                                    Piece("BlockBottom", UNTAGGED_TAG, {0, 3})};
  for (int i = 0; i < 4; ++i) {
    scene.push_back(Piece(fmt::format("Piece{}", i), CHECK_TARGET_TAG, {-4.5f + 3 * i, 0}));
  }
  OpenRule(976, scene);
  // The first three land at x = -2.25, -0.75 and 0.75, and the fourth at 2.25, all within the
  // collider's span from -3 to 3.
  for (int i = 0; i < 3; ++i) Move(fmt::format("Piece{}", i), {-2.25f + 1.5f * i, -2});
  EXPECT_FALSE(IsCleared());
  EXPECT_FALSE(IsMagenta(FindByName("BlockBottom")));
  Move("Piece3", {2.25f, -2});
  EXPECT_TRUE(IsCleared());
  EXPECT_TRUE(IsMagenta(FindByName("BlockBottom")));
}

}  // namespace
