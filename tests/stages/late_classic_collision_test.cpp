/*
 * Opens small scenes written as JSON, moves or turns their named objects, and checks whether the
 * question's rule clears at once or within its time limit. Where a test loops over cases, it
 * leaves the running question before opening the next, so each case starts from its own scene.
 */
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/soft_body_sprite.h"
#include "stages/rule_fixture.h"

namespace {

using LateClassicRules = RuleTest;

// A fixed solid square.
std::string Block(std::string_view name, std::string_view tag, Vec2 at) {
  // Doubled braces come out of fmt as single ones; only the lone pairs are filled in.
  return fmt::format(
      R"({{"name": "{}", "tag": "{}", "position": [{}, {}], "shape": {{"box": [1, 1]}}}})", name,
      tag, at.x, at.y);
}

TEST_F(LateClassicRules, OnlyATargetLyingWithinThreeDegreesOfUprightCountsDown) {
  // The limit itself counts, and tilt is measured both ways round: 357 is 3 degrees off upright
  // and passes, while 356.9 is 3.1 off and fails.
  const std::pair<float, bool> cases[] = {{0, true},     {3, true},       {357, true},
                                          {3.1f, false}, {356.9f, false}, {90, false}};
  for (const auto& [angle, counts] : cases) {
    SCOPED_TRACE(angle);
    OpenRule(904, {Piece("Target", CHECK_TARGET_TAG, ALOFT)});
    EXPECT_TRUE(IsMagenta(FindByName("Target")));
    // Turned while still aloft, so that it already has its tilt when it lands.
    Turn("Target", angle);
    Move("Target", ON_FLOOR);
    EXPECT_EQ(ClearsInTime(), counts);
    m_Runner.Leave();
  }
}

TEST_F(LateClassicRules, AnUprightTargetCountsOnInTheAirUntilItLandsTilted) {
  OpenRule(904, {Piece("Target", CHECK_TARGET_TAG, ON_FLOOR)});
  Step(WHOLE_COUNT_DOWN / 4);
  Move("Target", ALOFT);
  // Only about half the count has run by now, so the tilted landing is what keeps the rule from
  // clearing.
  Turn("Target", 10);
  Step(WHOLE_COUNT_DOWN / 4);
  Move("Target", ON_FLOOR);
  EXPECT_FALSE(ClearsInTime());
  Move("Target", ALOFT);
  Turn("Target", 0);
  Move("Target", ON_FLOOR);
  EXPECT_TRUE(ClearsInTime());
}

TEST_F(LateClassicRules, TheCountDownRunsOnlyOnceAHoldingContactHasEnded) {
  struct Case {
    int question;
    std::string other;  // what the target touches
    bool holds;
    bool marked;
  };
  // The two 929 rows differ only in the zone's name, which shows that this question picks its
  // contact by name.
  const Case cases[] = {
      {914, Zone("Anything", UNTAGGED_TAG, {}), true, true},
      {929, Zone("clear_collider", UNTAGGED_TAG, {}), true, true},
      {929, Zone("other_collider", UNTAGGED_TAG, {}), false, true},
      {959, Block("Goal", CLEAR_TARGET_TAG, {}), true, false},
      {959, Block("Wall", UNTAGGED_TAG, {}), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.other);
    OpenRule(c.question, {c.other, Piece("Target", CHECK_TARGET_TAG, {4, 0})});
    EXPECT_EQ(IsMagenta(FindByName("Target")), c.marked);
    EXPECT_FALSE(ClearsInTime());
    // Just over one unit from the other's centre, not on top of it, because the 959 cases are
    // solid blocks.
    Move("Target", {1.005f, 0});
    EXPECT_FALSE(ClearsInTime());
    Move("Target", {4, 0});
    EXPECT_EQ(ClearsInTime(), c.holds);
    m_Runner.Leave();
  }
}

TEST_F(LateClassicRules, AnythingButAnItemThatEntersTheGoalIsMarkedAndClears) {
  OpenRule(915, {Zone("Goal", CLEAR_TARGET_TAG, {}), Piece("Item", QUEST_ITEM_TAG, {-3, 0}),
                 Piece("Stone", UNTAGGED_TAG, {3, 0})});
  // The item goes first: if it counted, the rule would clear before the stone moves.
  Move("Item", {});
  EXPECT_FALSE(IsCleared());
  Move("Item", {-3, 0});
  Move("Stone", {});
  EXPECT_TRUE(IsCleared());
  const Ref<SceneObject> stone = FindByName("Stone");
  EXPECT_TRUE(IsMagenta(stone));
  EXPECT_EQ(stone->GetComponent<SpriteRenderer>()->SortingOrder(), 3);
  EXPECT_FALSE(IsMagenta(FindByName("Item")));
}

TEST_F(LateClassicRules, OnlyTheGoalClearsTheTargetThatEntersIt) {
  OpenRule(958, {Zone("Decoy", "decoy", {-3, 0}), Zone("Goal", CLEAR_TARGET_TAG, {3, 0}),
                 Piece("Target", CHECK_TARGET_TAG, {0, 3})});
  Move("Target", {-3, 0});
  EXPECT_FALSE(IsCleared());
  Move("Target", {3, 0});
  EXPECT_TRUE(IsCleared());
  EXPECT_FALSE(IsMagenta(FindByName("Target")));
}

TEST_F(LateClassicRules, TheSensorsObjectPassesThroughTheJellysCentre) {
  OpenRule(908,
           {R"({"name": "Blob", "position": [0, 2], "SoftBodySprite": {"sprite": {"circle": 1}}})",
            Zone("Ring", UNTAGGED_TAG, {0, -2}, {1, 1}, Sensor(908))});
  Step(2);
  const Ref<SceneObject> centre = FindComponent<SoftBodySprite>()->CentralPoint();
  ASSERT_TRUE(centre);
  const Ref<Collider> ring = FindByName("Ring")->GetComponent<Collider>();
  EXPECT_TRUE(Physics::IsIgnored(*ring, *centre->GetComponent<Collider>()));
  // An outer point must still collide, or ignoring the whole jelly would pass too.
  EXPECT_FALSE(Physics::IsIgnored(
      *ring, *FindComponent<SoftBodySprite>()->Point(1)->GetComponent<Collider>()));
}

}  // namespace
