#include "framework/extend_util.h"
#include "stages/rule_fixture.h"

namespace {

using ContactCountRules = RuleTest;

TEST_F(ContactCountRules, BallsThatRestInTheBasketThroughARetryStillCount) {
  OpenRule(439,
           {Zone("Basket", CLEAR_TARGET_TAG, {}, {4, 2}),
            Zone("Right", RIGHT_CLEAR_TARGET_TAG, {4, 3}), Piece("One", CHECK_TARGET_TAG, {-1, 0}),
            Piece("Two", CHECK_TARGET_TAG, {1, 0}), Piece("Item", QUEST_ITEM_TAG, {-4, 3})});
  Move("Two", {0, -3});
  Move("Item", {4, 3});
  EXPECT_FALSE(IsCleared());

  Retry();  // the second ball comes back into the basket
  Retry();  // and now both stay in it
  Move("Item", {4, 3});
  EXPECT_TRUE(IsCleared());
}

TEST_F(ContactCountRules, TheAreaHoldsWhileNoDotOfAStrokeIsInIt) {
  OpenRule(463,
           {Zone("Goal", CLEAR_TARGET_TAG, {-3, -3}), Zone("Area", CHECK_AREA_TAG, {2, 2}, {3, 2}),
            Piece("Target", CHECK_TARGET_TAG, {-3, 3})});
  const Ref<SceneObject> floor = FindWithTag(FIELD_BOTTOM_TAG);
  Draw({{1.5f, 2}, {2.5f, 2}});
  Step(2);
  EXPECT_TRUE(IsMagenta(floor));
  Move("Target", {-3, -3});
  EXPECT_FALSE(IsCleared());

  Retry();  // the stroke goes with it
  EXPECT_FALSE(IsMagenta(floor));
  Draw({{1.5f, 2}, {2.5f, 2}});
  Step(60);  // it falls out of the area
  EXPECT_FALSE(IsMagenta(floor));
  Move("Target", {-3, -3});
  EXPECT_TRUE(IsCleared());
}

TEST_F(ContactCountRules, TargetsMustLeaveTheGoalWhileNoStrokeIsInIt) {
  OpenRule(499, {Zone("Goal", CLEAR_TARGET_TAG, {0, 2}, {4, 4}),
                 Piece("One", CHECK_TARGET_TAG, {-1, 2}), Piece("Two", CHECK_TARGET_TAG, {1, 2})});
  Draw({{0.5f, 3.5f}, {1.5f, 3.5f}});
  Move("One", {-4, -3});
  Move("Two", {4, -3});
  EXPECT_FALSE(IsCleared());  // the stroke floats in the goal
  EXPECT_TRUE(ExtendUtil::GetRigidbody(FindByName("One"))->IsKinematic());

  Retry();
  EXPECT_FALSE(ExtendUtil::GetRigidbody(FindByName("One"))->IsKinematic());
  Move("One", {-4, -3});
  EXPECT_FALSE(IsCleared());
  Move("Two", {4, -3});
  EXPECT_TRUE(IsCleared());
}

// Each piece must be touched by another and then parted from all.
TEST_F(ContactCountRules, PiecesHoldOnceTheyArePartedFromAllThatTouchedThem) {
  OpenRule(531, {Sensing("A", CHECK_TARGET_TAG, {0, 0}), Sensing("B", CHECK_TARGET_TAG, {0.5f, 0}),
                 Sensing("C", CHECK_TARGET_TAG, {4, 0})});
  Move("A", {-3, 0});
  EXPECT_FALSE(ClearsInTime());  // C was never touched
  Move("C", {-3.5f, 0});
  Step(WHOLE_COUNT_DOWN / 2);
  Move("C", {4, 0});  // touching again quits the count-down
  Step(WHOLE_COUNT_DOWN / 2);
  EXPECT_FALSE(IsCleared());
  EXPECT_TRUE(ClearsInTime());
}

// At a retry the pieces go back to where they touched at the start; that contact counts again.
TEST_F(ContactCountRules, ContactsThatLastThroughARetryCountAgain) {
  struct Case {
    int question;
    std::vector<std::string> scene;
  };
  const Case cases[] = {
      {531, {Sensing("A", CHECK_TARGET_TAG, {0, 0}), Sensing("B", CHECK_TARGET_TAG, {0.5f, 0})}},
      {534, {Zone("Goal", CLEAR_TARGET_TAG, {0, 0}), Sensing("A", CHECK_TARGET_TAG, {0.5f, 0})}},
      {539, {Zone("area", CLEAR_TARGET_TAG, {0, 0}), Sensing("A", CHECK_TARGET_TAG, {0.5f, 0})}},
  };
  for (const auto& [question, scene] : cases) {
    SCOPED_TRACE(question);
    OpenRule(question, scene);
    Retry();
    Move("A", {-4, 3});
    EXPECT_TRUE(ClearsInTime());
    m_Runner.Leave();
  }
}

TEST_F(ContactCountRules, TheGoalItselfMustStayFreeOfStrokes) {
  OpenRule(502, {Zone("Goal", CLEAR_TARGET_TAG, {0, -3}, {4, 2}),
                 Piece("Target", CHECK_TARGET_TAG, {-4, 3})});
  EXPECT_EQ(FindByName(TEXT_AREA_NAME)->Position(), (Vec3{0, 0.39f, 0}));
  Draw({{-1, -3.5f}, {1, -3.5f}});
  Step(2);
  Move("Target", {0, -2.6f});
  EXPECT_FALSE(IsCleared());
  Retry();
  Move("Target", {0, -2.6f});
  EXPECT_TRUE(IsCleared());
}

}  // namespace
