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

}  // namespace
