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

}  // namespace
