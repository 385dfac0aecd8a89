#include "stages/rule_fixture.h"

namespace {

using PassageRules = RuleTest;

TEST_F(PassageRules, EachPieceCountsOnceItLeavesTheMiddleAfterBothSides) {
  OpenRule(388,
           {Zone("LeftCollider", "Untagged", {-4, 3}), Zone("RightCollider", "Untagged", {4, 3}),
            Zone("CenterCollider", "Untagged", {}), Piece("A", CHECK_TARGET_TAG, {-6, -3}),
            Piece("B", CHECK_TARGET_TAG, {0, -3}), Piece("C", CHECK_TARGET_TAG, {6, -3})});
  const auto pass = [this](const std::string& piece, const std::vector<Vec2>& path) {
    const Vec2 home = FindByName(piece)->Parent()->Position().XY();
    for (const Vec2 to : path) Move(piece, to);
    Move(piece, {});
    Move(piece, home);
  };
  const Vec2 left = {-4, 3}, right = {4, 3};
  pass("A", {left, right});
  pass("A", {left, right});  // counted already: not again
  pass("B", {left});         // leaves too soon, and loses its left mark
  pass("B", {right});
  EXPECT_FALSE(IsCleared());
  pass("B", {right, left});
  EXPECT_FALSE(IsCleared());
  pass("C", {right, left});
  EXPECT_TRUE(IsCleared());
}

}  // namespace
