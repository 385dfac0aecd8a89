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

// Two questions share the ring.
class RingRules : public RuleTest, public testing::WithParamInterface<int> {
 protected:
  // The middle of the ring spans the sides. It is made first, so that when the jumper leaves it
  // and a side in one step, the middle hears of it first.
  void OpenRing() {
    OpenRule(GetParam(), {Zone("Middle", CLEAR_TARGET_TAG, {}, {10, 2}),
                          Zone("Left", LEFT_CLEAR_TARGET_TAG, {-2, 0}, {1, 2}),
                          Zone("Right", RIGHT_CLEAR_TARGET_TAG, {2, 0}, {1, 2}),
                          Piece("Jumper", CHECK_TARGET_TAG, OUTSIDE_LEFT)});
  }
  void Go(const std::vector<float>& xs) {
    for (const float x : xs) Move("Jumper", {x, 0});
  }

  static constexpr Vec2 OUTSIDE_LEFT = {-7, 0};
  static constexpr float IN_LEFT = -2, IN_RIGHT = 2, INSIDE = 0, OUT_LEFT = -7, OUT_RIGHT = 7;
};

TEST_P(RingRules, TheJumperMustComeOutAtTheOtherSide) {
  OpenRing();
  Go({IN_LEFT, INSIDE - 4, OUT_LEFT});               // in at the left, and back out there
  Go({OUT_RIGHT, IN_RIGHT, INSIDE + 4, OUT_RIGHT});  // then the same at the right
  EXPECT_FALSE(IsCleared());
  Go({OUT_LEFT, IN_LEFT, INSIDE, IN_RIGHT, INSIDE + 4, OUT_RIGHT});
  EXPECT_TRUE(IsCleared());
}

TEST_P(RingRules, ARetryForgetsTheWayTheJumperCame) {
  OpenRing();
  Go({IN_LEFT});
  Retry();  // the jumper goes back out through the left side
  Go({OUT_RIGHT, IN_RIGHT, INSIDE + 4, OUT_RIGHT});
  EXPECT_FALSE(IsCleared());

  Go({IN_LEFT});
  Retry();
  Go({OUT_RIGHT, IN_RIGHT, OUT_RIGHT});  // out of the middle and the right side at once
  EXPECT_FALSE(IsCleared());

  Retry();
  Go({OUT_LEFT, IN_LEFT, INSIDE, IN_RIGHT, INSIDE + 4, OUT_RIGHT});
  EXPECT_TRUE(IsCleared());
}

INSTANTIATE_TEST_SUITE_P(Questions, RingRules, testing::Values(438, 486));

TEST_F(PassageRules, APieceMustPassLeftThenRightAndLeaveTheMiddleLow) {
  OpenRule(455, {Zone("Left", LEFT_CLEAR_TARGET_TAG, {-4, 3}),
                 Zone("Right", RIGHT_CLEAR_TARGET_TAG, {4, 3}),
                 Zone("Middle", CLEAR_TARGET_TAG, {}), Piece("A", CHECK_TARGET_TAG, {-6, -3})});
  struct Case {
    std::vector<Vec2> path;  // from where the piece rests, into the middle and out
    Vec2 out;
    bool clears;
  };
  const Vec2 left = {-4, 3}, right = {4, 3}, low = {0, -3}, high = {0, 2.5f};
  const Case cases[] = {
      {{right, left}, low, false},  // the wrong order
      {{left, right}, high, false},
      {{left, left, right}, low, true},
  };
  for (const auto& [path, out, clears] : cases) {
    for (const Vec2 to : path) Move("A", to);
    Move("A", {});
    Move("A", out);
    EXPECT_EQ(IsCleared(), clears);
  }
}

}  // namespace
