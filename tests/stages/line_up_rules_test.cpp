#include "stages/rule_fixture.h"

namespace {

using LineUpRules = RuleTest;

TEST_F(LineUpRules, EachNumberedPieceMustSeeTheOneBeforeItRightAbove) {
  // Only the pieces count as being in the way: the untagged bar does not.
  OpenRule(390, {Zone("Goal", CLEAR_TARGET_TAG, {}, {6, 10}),
                 Zone("Bar", "Untagged", {0, 2}, {1, 0.5f}), Piece("c1", CHECK_TARGET_TAG, {-5, 3}),
                 Piece("c2", CHECK_TARGET_TAG, {-5, 1}), Piece("c3", CHECK_TARGET_TAG, {-5, -1})});
  struct Case {
    const char* piece;
    Vec2 to;
    bool clears;
  };
  const Case cases[] = {
      {"c1", {0, 3}, false},  {"c3", {0, 1}, false},   // between the second and the first
      {"c2", {0, -1}, false}, {"c3", {2, -1}, false},  // level with the second
      {"c3", {0, -3}, true},
  };
  for (const auto& [piece, to, clears] : cases) {
    SCOPED_TRACE(piece);
    Move(piece, to);
    EXPECT_EQ(IsCleared(), clears);
  }
}

}  // namespace
