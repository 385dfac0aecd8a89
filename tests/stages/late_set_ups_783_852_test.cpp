/*
 * Checks how single questions set up their scene and judge: how many things must connect or break,
 * how many strokes may be drawn, and what lights up, vanishes or flies off. Scenes are opened
 * either with the question's rule or on a scene judge, which can be given its settings as a JSON
 * string. The tests then move pieces or call the gimmicks directly and read both the clear and the
 * visible marks. Those that retry also check that the marks are taken back.
 */
#include "engine/physics/collider.h"
#include "gimmicks/anchored_joint_line_renderer.h"
#include "gimmicks/break_object.h"
#include "gimmicks/forces.h"
#include "gimmicks/magnet_object.h"
#include "puzzle/physics_draw_manager_script.h"
#include "stages/rule_fixture.h"

namespace {

class LateSetUps : public RuleTest {
 protected:
  // The judge's own one-line set-up: a "check_target" into the "clear_target" trigger.
  static constexpr std::string_view INTO_THE_GOAL =
      R"({"templateSetting": {"template": "ClearAndCheck", "collisionType": "TRIGGER_ENTER"}})";

  // Has a picture but no shape, so nothing can touch it; it serves as a block whose colour is
  // read.
  static std::string Plain(std::string_view name, Vec2 at = {}) {
    return fmt::format(R"({{"name": "{}", "position": [{}, {}], "SpriteRenderer": {{}}}})", name,
                       at.x, at.y);
  }
};

TEST_F(LateSetUps, ThirtyConnectedMagnetsClearOnlyIfTheyStayConnectedThroughTheCountDown) {
  std::vector<std::string> magnets;
  for (int i = 0; i < 30; ++i) {
    magnets.push_back(fmt::format(R"({{"name": "Magnet{}", "MagnetObject": {{}}}})", i));
  }
  OpenOnSceneJudge(785, magnets, R"({"isCount": true})");
  const auto magnet = [](int i) {
    return FindByName(fmt::format("Magnet{}", i))->GetComponent<MagnetObject>();
  };
  // Connects 29 of the 30, one short, which must not clear however long the count-down is given.
  for (int i = 0; i < 29; ++i) magnet(i)->Connect();
  EXPECT_FALSE(ClearsInTime());

  magnet(29)->Connect();
  Step(30);
  // Thirty steps after the last magnet connects the count-down is still running, so letting one go
  // must stop it. Once that magnet is back, the question can clear.
  magnet(0)->Disconnect();
  EXPECT_FALSE(ClearsInTime());
  magnet(0)->Connect();
  EXPECT_TRUE(ClearsInTime());
}

TEST_F(LateSetUps, FourInFiveBreakablesRoundedDownMustBreak) {
  struct Case {
    int things;
    int broken;
    bool clears;
  };
  // The cases sit on both sides of the limit: 4 * 4 / 5 = 3.2 rounds down to 3, and 5 * 4 / 5 is
  // exactly 4. With no breakables at all, none are needed and the question clears.
  for (const auto [things, broken, clears] :
       {Case{4, 2, false}, Case{4, 3, true}, Case{5, 3, false}, Case{5, 4, true},
        Case{0, 0, true}}) {
    SCOPED_TRACE(fmt::format("{} of {}", broken, things));
    std::vector<std::string> scene;
    for (int i = 0; i < things; ++i) {
      // Numbered slots let the index be used several times, and it gives every detector a name of
      // its own. Positions run from -4 in steps of 2, so detectors of radius 0.4 stay clear of
      // each other.
      scene.push_back(fmt::format(
          R"({{"name": "Vase{0}", "position": [{1}, 0], "Body": {{"type": "kinematic"}},
               "BreakObject": {{"detector": "Detector{0}"}},
               "children": [{{"name": "Detector{0}", "shape": {{"circle": 0.4, "trigger": true}}}},
                            {{"name": "Parts"}}]}})",
          i, 2 * i - 4));
    }
    OpenOnSceneJudge(794, scene);
    for (int i = 0; i < broken; ++i) {
      FindByName(fmt::format("Vase{}", i))->GetComponent<BreakObject>()->Break();
    }
    Step(3);
    EXPECT_EQ(IsCleared(), clears);
  }
}

TEST_F(LateSetUps, OnlyOneStrokeCanBeDrawnUntilARetry) {
  OpenRule(827, {Piece("Target", CHECK_TARGET_TAG, {4, 3})});
  // Counts the strokes on the field by their tag, whatever the draw manager says.
  const auto strokes = [] { return FindAllWithTag(DRAW_ROOT_TAG).size(); };
  Draw({{-3, 2}, {-1, 2}});
  Draw({{1, 0}, {3, 0}});
  EXPECT_EQ(strokes(), 1);

  Retry();
  Draw({{1, 0}, {3, 0}});
  // Both numbers matter. A retry that kept the old stroke but reset the count would leave two
  // strokes, and one that kept the count would refuse the new stroke.
  EXPECT_EQ(strokes(), 1);
  EXPECT_EQ(PhysicsDrawManagerScript::Instance()->DrawCnt(), 1);
}

TEST_F(LateSetUps, EachGoalLightsItsOwnWallOrBlockAndARetryWhitensTheBlock) {
  // The goals are told apart by the number in their names, since they share one tag. The first
  // belongs to the left wall and the last to "BlockTop".
  OpenRule(828, {Zone("Goal_0", CLEAR_TARGET_TAG, {-4, 2}, {1, 1}),
                 Zone("Goal_1", CLEAR_TARGET_TAG, {-2, 2}, {1, 1}),
                 Zone("Goal_2", CLEAR_TARGET_TAG, {0, 2}, {1, 1}),
                 Zone("Goal_3", CLEAR_TARGET_TAG, {2, 2}, {1, 1}), Plain("BlockTop", {0, 4}),
                 Piece("Ball", CHECK_TARGET_TAG, {4, -2})});
  const auto lit = [](Ref<SceneObject> object) { return IsMagenta(object); };
  Move("Ball", {-4, 2});
  EXPECT_TRUE(lit(FindWithTag(FIELD_LEFT_TAG)));
  EXPECT_FALSE(lit(FindWithTag(FIELD_BOTTOM_TAG)));
  Move("Ball", {2, 2});
  EXPECT_TRUE(lit(FindByName("BlockTop")));
  // Two of the four goals have been reached, which is not enough.
  EXPECT_FALSE(IsCleared());

  Retry();
  EXPECT_FALSE(lit(FindByName("BlockTop")));
  EXPECT_FALSE(lit(FindWithTag(FIELD_LEFT_TAG)));
  // Visits every goal again, as the retry has taken back the earlier visits along with their
  // colours.
  for (const Vec2 goal : {Vec2{-4, 2}, {-2, 2}, {0, 2}, {2, 2}}) Move("Ball", goal);
  EXPECT_TRUE(lit(FindWithTag(FIELD_BOTTOM_TAG)) && lit(FindWithTag(FIELD_RIGHT_TAG)));
  EXPECT_TRUE(IsCleared());
}

TEST_F(LateSetUps, ABalloonThatMeetsAGoalLetsGoAndVanishesUntilARetry) {
  OpenOnSceneJudge(793, {R"({"name": "Goal", "tag": "clear_target", "position": [3, 0],
                             "shape": {"box": [1, 1]}})",
                         R"({"name": "Hanger", "tag": "question_root", "position": [-3, 0],
                             "Body": {"gravityScale": 0, "drag": 20},
                             "SpringJoint": {"anchor": [0, 0.5], "frequency": 0.2},
                             "children": [{"name": "Balloon", "tag": "check_target",
                                           "shape": {"box": [1, 1]},
                                           "AnchoredJointLineRenderer": {},
                                           "BalloonObject": {}}]})",
                         // Holds the question open.
                         R"({"name": "Never", "tag": "check_target"})"});
  // Kept as a reference, so the same object is checked before the contact, after it and after the
  // retry.
  const Ref<SceneObject> balloon = FindByName("Balloon");
  const auto whole = [&] {
    return !balloon->GetComponent<AnchoredJointLineRenderer>()->IsCutted() &&
           balloon->GetComponent<BalloonObject>()->IsEnabled() &&
           balloon->GetComponent<Collider>()->IsEnabled() &&
           balloon->GetComponent<SpriteRenderer>()->IsEnabled();
  };
  ASSERT_TRUE(whole());
  // Moves the parent, which has the Body, and the balloon goes with it. At 2.1 it is 0.9 from the
  // goal's centre, close enough for two unit boxes to touch.
  FindByName("Hanger")->SetPosition({2.1f, 0});
  Step(3);
  EXPECT_TRUE(balloon->GetComponent<AnchoredJointLineRenderer>()->IsCutted());
  // Negating the whole "or" demands that all three are off; a plain !whole() would already pass
  // with one of them off.
  EXPECT_FALSE(balloon->GetComponent<BalloonObject>()->IsEnabled() ||
               balloon->GetComponent<Collider>()->IsEnabled() ||
               balloon->GetComponent<SpriteRenderer>()->IsEnabled());

  Retry();
  EXPECT_TRUE(whole());
}

TEST_F(LateSetUps, TheHeaderFliesOffWhenTheGoalReachesTheItemAndComesBackWhereTheJudgeHasIt) {
  // The roles are turned round here: the goal is the piece that moves, and the item is the zone it
  // enters.
  OpenOnSceneJudge(815,
                   {Zone("Item", QUEST_ITEM_TAG, {}), Piece("Goal", CLEAR_TARGET_TAG, {-4, 0})},
                   R"({"textPosition": [1, 2]})");
  const Ref<SceneObject> header = FindByName(TEXT_AREA_NAME);
  const Ref<Collider> item = FindByName("Item")->GetComponent<Collider>();
  Move("Goal", {});
  EXPECT_EQ(header->Position(), Vec3(999, 999, 0));
  EXPECT_FALSE(item->IsEnabled());

  Retry();
  // The header returns to the judge's textPosition, [1, 2], which differs from the origin so that
  // a plain reset to zero would fail.
  EXPECT_EQ(header->Position(), Vec3(1, 2, 0));
  EXPECT_TRUE(item->IsEnabled());
}

TEST_F(LateSetUps, TheHeldStickLightsTheWallOfEachGoalAndClearsInBoth) {
  OpenRule(817, {Zone("Goal_0", UNTAGGED_TAG, {-3, 2}), Zone("Goal_1", UNTAGGED_TAG, {3, 2}),
                 R"({"name": "Body", "tag": "question_root", "position": [0, -2],
                     "Body": {"type": "kinematic"},
                     "children": [{"name": "parts_stick_long", "tag": "quest_item",
                                   "shape": {"box": [1, 1]}}]})"});
  // Checked before any move: the stick is coloured as held as soon as the question opens.
  EXPECT_EQ(FindByName("parts_stick_long")->GetComponent<SpriteRenderer>()->GetColor(),
            HELD_YELLOW);
  Move("parts_stick_long", {-3, 2});
  EXPECT_TRUE(IsMagenta(FindWithTag(FIELD_LEFT_TAG)));
  EXPECT_FALSE(IsMagenta(FindWithTag(FIELD_RIGHT_TAG)));
  EXPECT_FALSE(IsCleared());
  // The stick has left the first goal by now, so the visit there must have been remembered for the
  // clear to come.
  Move("parts_stick_long", {3, 2});
  EXPECT_TRUE(IsMagenta(FindWithTag(FIELD_RIGHT_TAG)));
  EXPECT_TRUE(IsCleared());
}

TEST_F(LateSetUps, AGoalWithoutUndoStillCountsDown) {
  OpenRule(840, {Zone("Goal0", CLEAR_TARGET_TAG, {}), Piece("Target", CHECK_TARGET_TAG, {-4, 0})});
  Move("Target", {});
  // Leaves the goal again before the count-down is over. The question is not cleared yet, but the
  // count must run on without the target, unlike that of the magnets above.
  Move("Target", {-4, 0});
  EXPECT_FALSE(IsCleared());
  EXPECT_TRUE(ClearsInTime());
}

TEST_F(LateSetUps, TheClearLeavesItsMark) {
  const std::vector<std::string> goal = {Zone("Goal", CLEAR_TARGET_TAG, {}),
                                         Piece("Target", CHECK_TARGET_TAG, {-4, 0})};
  {
    SCOPED_TRACE(831);
    // Works on a copy, so the block added for this question does not turn up in the scene of the
    // next.
    auto scene = goal;
    scene.push_back(Plain("BlockBottom", {0, -3}));
    OpenOnSceneJudge(831, scene, INTO_THE_GOAL);
    Move("Target", {});
    EXPECT_TRUE(IsCleared());
    EXPECT_TRUE(IsMagenta(FindByName("BlockBottom")));
  }
  {
    SCOPED_TRACE(841);
    auto scene = goal;
    scene.push_back(R"({"name": "Item", "tag": "quest_item", "position": [3, 3],
                        "Animator": {"controller": {"triggers": ["Start"], "states": [{"name": "Idle"}]}}})");
    OpenOnSceneJudge(841, scene, INTO_THE_GOAL);
    Move("Target", {});
    EXPECT_TRUE(IsCleared());
    const Ref<SceneObject> target = FindByName("Target");
    // On this clear the target disappears, picture and collider both, and the item's animation is
    // started.
    EXPECT_FALSE(target->GetComponent<Collider>()->IsEnabled() ||
                 target->GetComponent<SpriteRenderer>()->IsEnabled());
    EXPECT_TRUE(FindByName("Item")->GetComponent<Animator>()->GetBool("Start"));
  }
}

TEST_F(LateSetUps, APassThroughTheGateClears) {
  OpenOnSceneJudge(848, {Zone("Area", UNTAGGED_TAG, {}, {4, 1}),
                         Zone("Head", UNTAGGED_TAG, {-1.5f, 0}, {0.5f, 0.5f}),
                         Zone("Tail", UNTAGGED_TAG, {1.5f, 0}, {0.5f, 0.5f}),
                         R"({"name": "Gate", "ThroughJudgeElement": {"area": "Area", "head": "Head",
                             "tail": "Tail", "targetTag": "check_target"}})",
                         Piece("Target", CHECK_TARGET_TAG, {-4, 0})});
  // Goes through head, middle and tail in order. The area ends at x 2, so at 2.3 a target about
  // one unit wide is past the tail but still partly in the area, and the pass is not complete. It
  // counts once the target is right outside, at 4.
  for (const float x : {-1.5f, 0.0f, 1.5f, 2.3f}) Move("Target", {x, 0});
  EXPECT_FALSE(IsCleared());
  Move("Target", {4, 0});
  EXPECT_TRUE(IsCleared());
}

}  // namespace
