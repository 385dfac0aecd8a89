// What a retry must forget, and what it must not lose.
#include "stages/rule_fixture.h"

namespace {

using RuleRetry = RuleTest;

TEST_F(RuleRetry, EachCrossingTargetCountsOnceInAnAttempt) {
  constexpr Vec2 LEFT_GOAL = {-4, 0};
  constexpr Vec2 RIGHT_GOAL = {4, 0};
  OpenRule(190, {Zone("LeftGoal", LEFT_CLEAR_TARGET_TAG, LEFT_GOAL),
                 Zone("RightGoal", RIGHT_CLEAR_TARGET_TAG, RIGHT_GOAL),
                 Piece("Left", LEFT_CHECK_TARGET_TAG, {-4, 3}, Sensor(190)),
                 Piece("Right", RIGHT_CHECK_TARGET_TAG, {4, 3}, Sensor(190))});
  // Left enters the far goal twice and then its own. Neither the repeat nor its own goal may stand
  // in for the crossing that Right has not made.
  for (const Vec2 place : {RIGHT_GOAL, ALOFT, RIGHT_GOAL, LEFT_GOAL}) Move("Left", place);
  EXPECT_FALSE(IsCleared());

  Retry();
  // If Left's crossing had outlived the retry, Right's would complete the pair here. The clear has
  // to wait until Left has crossed again.
  Move("Right", LEFT_GOAL);
  EXPECT_FALSE(IsCleared());
  Move("Left", RIGHT_GOAL);
  EXPECT_TRUE(IsCleared());
}

TEST_F(RuleRetry, ContactsThatLastThroughItStillCount) {
  struct Case {
    int question;
    std::vector<std::string> scene;
    std::vector<std::pair<std::string, Vec2>> winning_moves;
  };
  constexpr float TIER = 0.995f;  // so that stacked pieces touch
  const auto tier = [](const char* name, float level) {
    return Piece(name, CHECK_TARGET_TAG, {0, level * TIER});
  };
  const std::string loser = "parts_hakkeyoi_left";
  const std::string winner = "parts_hakkeyoi_right";
  // Each scene holds a contact that the winning moves leave alone. In 80 the bench spans x from -3
  // to 3, so both pieces start in it. Only Goes leaves, and Stays must still count although it
  // never enters anew.
  const Case cases[] = {
      {80,
       {Zone("Bench", CHECK_AREA_TAG, {}, {6, 2}), Piece("Stays", CHECK_TARGET_TAG, {-2, 0}),
        Piece("Goes", CHECK_TARGET_TAG, {2, 0})},
       {{"Goes", ALOFT}}},
      {92,
       {Piece("Lies", CHECK_TARGET_TAG, ON_FLOOR), Piece("Lands", CHECK_TARGET_TAG, ALOFT)},
       {{"Lands", ON_FLOOR + Vec2{3, 0}}}},
      {112,
       {Zone("Ring", UNTAGGED_TAG, {}), Piece(loser, CHECK_TARGET_TAG, ON_FLOOR),
        Piece(winner, CHECK_TARGET_TAG, ALOFT)},
       {{winner, {}}}},
      // The lowest two stay where they are, and never part.
      {115,
       {tier("parts_daruma_head", 2), tier("parts_daruma_1", 1), tier("parts_daruma_2", 0),
        tier("parts_daruma_3", -1), tier("parts_daruma_4", -2)},
       {{"parts_daruma_2", {4, 0}}, {"parts_daruma_1", {}}, {"parts_daruma_head", {0, TIER}}}},
  };
  for (const auto& [question, scene, winning_moves] : cases) {
    SCOPED_TRACE(question);
    OpenRule(question, scene);
    Retry();
    EXPECT_FALSE(ClearsInTime());
    // The order matters for 115: the middle piece goes out to x 4 before the one above it takes
    // its place at 0, and the head then follows to 0.995.
    for (const auto& [piece, place] : winning_moves) Move(piece, place);
    EXPECT_TRUE(ClearsInTime());
  }
}

TEST_F(RuleRetry, AContactThatItTearsApartIsNoStrike) {
  // A strike is played as a touch and a release. For 109, which takes two, counting the contact
  // that the retry parts would make the first real strike the second, and the check at the top of
  // the next pass would fail.
  for (const auto& [question, strikes] : {std::pair{104, 1}, {109, 2}, {114, 1}}) {
    SCOPED_TRACE(question);
    OpenRule(question, {Piece("Leaf", CHECK_TARGET_TAG, {}), Piece("Nut", UNTAGGED_TAG, ALOFT)});
    constexpr Vec2 ON_LEAF = {0, 0.995f};
    Move("Nut", ON_LEAF);
    Retry();
    for (int strike = 0; strike < strikes; ++strike) {
      EXPECT_FALSE(IsCleared());
      Move("Nut", ON_LEAF);
      Move("Nut", ALOFT);
    }
    EXPECT_TRUE(IsCleared());
  }
}

TEST_F(RuleRetry, ItStopsTheBlinkAndGivesBackTheItem) {
  OpenRule(119, {Piece("Hero", CHECK_TARGET_TAG, {}), Piece("Tree", CHECK_AREA_TAG, {-4, 0}),
                 Piece("Apple", CLEAR_TARGET_TAG, {4, 0})});
  const auto take_item = [&] {
    Move("Hero", {-3.005f, 0});
    Move("Hero", {3.005f, 0});
    EXPECT_FALSE(FindByName("Apple"));
  };
  take_item();
  Retry();
  EXPECT_FALSE(ClearsInTime());
  EXPECT_EQ(FindByName("Hero")->LocalScale().x, 1);
  // Without Apple the second take_item would pass its own check for nothing, so the test stops
  // here if it has not come back.
  ASSERT_TRUE(FindByName("Apple"));

  take_item();
  EXPECT_TRUE(ClearsInTime());
}

}  // namespace
