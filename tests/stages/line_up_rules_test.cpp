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

TEST_F(LineUpRules, LettersUprightInTheirOrderFlyToTheirPlacesBeforeTheClear) {
  // The pieces are the letters' own colliders, on bodies of their own. The stray piece stands
  // between the first two.
  OpenRule(391,
           {Piece("collider0", "Untagged", {-4, 0}), Piece("collider9", "Untagged", {-1.5f, 0}),
            Piece("collider1", "Untagged", {1, 0}), Piece("collider2", "Untagged", {3.5f, 0}),
            R"({"name": "9Bo", "position": [-2, 3]})", R"({"name": "me", "position": [0, 3]})",
            R"({"name": "r", "position": [2, 3]})"});
  EXPECT_FALSE(ClearsInTime());

  Move("collider9", {0, -3});
  Turn("collider1", 15);
  EXPECT_FALSE(ClearsInTime());

  Turn("collider1", 352);
  Step(WHOLE_COUNT_DOWN);
  EXPECT_FALSE(IsCleared());
  EXPECT_FALSE(m_Runner.Retry());
  Step(100);  // the flight and the swelling take 1.6 s
  EXPECT_TRUE(IsCleared());
  const Vec3 landed = FindByName("collider0")->Position();
  EXPECT_NEAR(landed.x, -2, 1e-3);
  EXPECT_NEAR(landed.y, 3, 1e-3);
}

TEST_F(LineUpRules, LogoPairsUprightOnTheFloorGatherIntoTheLogoBeforeTheClear) {
  std::vector<std::string> scene = {
      Zone("Floor", FIELD_BOTTOM_TAG, {0, -3}, {10, 1}), Piece("Target", CHECK_TARGET_TAG, {-4, 1}),
      R"({"name": "Fade", "active": false, "picture": {"box": [1, 1]}})",
      R"({"name": "parts_velk_logo_haikei", "active": false})"};
  for (int pair = 0; pair < 4; ++pair) {
    const Vec2 at = {-4.5f + 3.0f * pair, 3};
    scene.push_back(fmt::format(
        R"({{"tag": "question_root", "position": [{}, {}], "Body": {{"gravityScale": 0}},
             "children": [{{"name": "c{}", "shape": {{"box": [1, 1], "trigger": true}}}}]}})",
        at.x, at.y, 2 * pair));
    scene.push_back(Piece(fmt::format("c{}", 2 * pair + 1), UNTAGGED_TAG, at));
  }
  float x = -4;
  for (const char* part : {"V", "E", "L", "K", "slush"}) {
    scene.push_back(Piece(fmt::format("parts_velk_logo_{}", part), UNTAGGED_TAG, {x, -1}));
    x += 2;
  }
  OpenRule(441, scene);
  Turn("c0", 6);
  Move("Target", {-4, -3});
  EXPECT_FALSE(ClearsInTime());

  Turn("c0", 356);
  Step(WHOLE_COUNT_DOWN);
  EXPECT_FALSE(IsCleared());
  EXPECT_FALSE(m_Runner.Retry());
  Step(100);  // the flight and the fades take 1.6 s
  EXPECT_TRUE(IsCleared());
  EXPECT_TRUE(FindByName("parts_velk_logo_haikei")->IsActive());
  EXPECT_NEAR(FindByName("parts_velk_logo_slush")->Position().x, 4.13f, 1e-3);
}

TEST_F(LineUpRules, EachPartOfTheFigureMustStayWithinItsAngleWhileItKeepsTheFloor) {
  const char* parts[] = {"Atama", "Mune", "Hara", "Kosi", "Hutomomo", "Sune", "Asi"};
  std::vector<std::string> scene = {Zone("Floor", FIELD_BOTTOM_TAG, {0, -3}, {12, 2}),
                                    Piece("Figure", CHECK_TARGET_TAG, {0, -3})};
  for (int i = 0; i < 7; ++i) {
    scene.push_back(Piece(parts[i], "Untagged", {-4.5f + 1.5f * static_cast<float>(i), 2}));
  }
  // The head and the hips lean back a little; the rest stand upright.
  const auto open = [&] {
    OpenRule(536, scene);
    Turn("Atama", 350);
    Turn("Kosi", 355);
  };
  struct Case {
    const char* part;
    float angle;
    bool clears;
  };
  const Case cases[] = {
      {"Atama", 10, false},  // their windows stop at upright
      {"Kosi", 5, false},   {"Mune", 45, false}, {"Mune", 315, false},
      {"Atama", 320, true}, {"Kosi", 320, true}, {"Mune", 30, true},
  };
  for (const auto& [part, angle, clears] : cases) {
    SCOPED_TRACE(testing::Message() << part << " " << angle);
    open();
    Turn(part, angle);
    EXPECT_EQ(ClearsInTime(), clears);
    m_Runner.Leave();
  }

  open();
  Move("Figure", {0, 2});  // off the floor
  EXPECT_FALSE(ClearsInTime());
  Move("Figure", {0, -3});  // and back on it
  EXPECT_TRUE(ClearsInTime());
}

}  // namespace
