/*
 * Drives questions that are judged by contacts, angles and positions, and the reactions that
 * follow. Most tests open a question number in a hand-made scene; three register a JudgeRow of
 * their own, under numbers from 9001, and open that. Through Move, Turn and Step they check what
 * counts as a contact, whether the clear comes at once or after a count-down, what a retry
 * restores, and when a retry is refused.
 */
#include "engine/physics/collider.h"
#include "stages/judge/judge_question.h"
#include "stages/rule_fixture.h"

namespace {

using JudgeRules = RuleTest;

// Plays the part of an effect: 0.5 s is 30 frames, which is why its test steps 30.
Routine HalfASecond(Ref<JudgeQuestion>) { co_await Seconds(0.5f); }

TEST_F(JudgeRules, AGoalClearsByTheContactItWaitsFor) {
  struct Case {
    int question;
    bool starts_inside;  // the goal waits for it to leave
    bool counts_down;
  };
  // 284 clears at the contact, 261 counts down after it, and 267 counts down once the target has
  // left the goal it started in.
  const Case cases[] = {{284, false, false}, {261, false, true}, {267, true, true}};
  for (const auto& [question, starts_inside, counts_down] : cases) {
    SCOPED_TRACE(question);
    const Vec2 inside = {}, outside = {-4, 0};
    OpenRule(question, {Zone("Goal", CLEAR_TARGET_TAG, inside),
                        Piece("Target", CHECK_TARGET_TAG, starts_inside ? inside : outside),
                        Piece("Stray", QUEST_ITEM_TAG, {4, 0})});
    // A piece with another tag goes in and out, so neither its entry nor its exit may count in
    // either kind of goal.
    Move("Stray", inside);
    Move("Stray", {4, 0});
    EXPECT_FALSE(ClearsInTime());

    Move("Target", starts_inside ? outside : inside);
    EXPECT_EQ(IsCleared(), !counts_down);
    EXPECT_TRUE(ClearsInTime());
  }
}

TEST_F(JudgeRules, WhatRestsInAGoalThroughARetryIsStillInIt) {
  // The item starts in the goal, and must be got out before the target goes in.
  OpenRule(308, {Zone("Goal", CLEAR_TARGET_TAG, {}), Piece("Item", QUEST_ITEM_TAG, {}),
                 Piece("Target", CHECK_TARGET_TAG, {-4, 0})});
  // In the second pass the item has lain in the goal through the retry and must still block the
  // target.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    Move("Target", {});
    EXPECT_FALSE(ClearsInTime());
    Retry();
  }
  Move("Item", {4, 0});
  Move("Target", {});
  EXPECT_TRUE(ClearsInTime());
}

TEST_F(JudgeRules, TouchingAnItemToAvoidSpoilsTheFallUntilARetry) {
  OpenRule(303, {Piece("Target", CHECK_TARGET_TAG, ALOFT), Piece("Item", QUEST_ITEM_TAG, {0, -2})});
  Move("Target", {0, -1.1f});
  EXPECT_TRUE(IsMagenta(FindByName("Item")));
  // Landing alone would clear, as the second attempt shows; the earlier touch is what prevents it.
  Move("Target", ON_FLOOR);
  EXPECT_FALSE(IsCleared());

  Retry();
  EXPECT_FALSE(IsMagenta(FindByName("Item")));
  Move("Target", ON_FLOOR);
  EXPECT_TRUE(IsCleared());
}

TEST_F(JudgeRules, EveryPieceVanishesIntoTheBasketAndComesBackAtARetry) {
  OpenRule(375, {Zone("Basket", CLEAR_TARGET_TAG, {}), Piece("One", CHECK_TARGET_TAG, {-4, 0}),
                 Piece("Two", CHECK_TARGET_TAG, {4, 0})});
  Move("One", {});
  EXPECT_FALSE(FindByName("One")->GetComponent<Collider>()->IsEnabled());
  EXPECT_FALSE(IsCleared());

  Retry();
  EXPECT_TRUE(FindByName("One")->GetComponent<Collider>()->IsEnabled());
  // One vanished before the retry; if that were still counted, Two alone would clear.
  Move("Two", {});
  EXPECT_FALSE(IsCleared());
  Move("One", {});
  EXPECT_TRUE(IsCleared());
}

TEST_F(JudgeRules, WallsSwitchedOffForAQuestionComeBackWhenItIsLeft) {
  for (const int question : {301, 340}) {
    SCOPED_TRACE(question);
    const char* wall = question == 301 ? FIELD_LEFT_TAG : FIELD_BOTTOM_TAG;
    // The wall is looked up before the question can switch it off, because searches miss inactive
    // objects; the Ref is used again after Leave.
    Open();
    const Ref<SceneObject> field = FindWithTag(wall);
    m_Runner.Leave();

    OpenRule(question, {Piece("Target", CHECK_TARGET_TAG, ALOFT)});
    // A question may switch off the whole object or just its collider; either passes.
    EXPECT_FALSE(field->IsActive() && field->GetComponent<Collider>()->IsEnabled());
    m_Runner.Leave();
    EXPECT_TRUE(field->IsActiveSelf());
    EXPECT_TRUE(field->GetComponent<Collider>()->IsEnabled());
  }
}

TEST_F(JudgeRules, BlocksSwapOnlyForASideThatCanAndHoldTheRetryWhileTheyDo) {
  OpenRule(374,
           {Zone("Goal", CLEAR_TARGET_TAG, {}),
            R"({"name": "Rig", "tag": "question_root", "position": [0, 3],
                     "Body": {"gravityScale": 0}, "children": [{"name": "Holder", "children": [
                       {"name": "block_top", "shape": {"box": [1, 1]}}]}]})",
            R"({"name": "bottom", "position": [4, 3]})",
            R"({"name": "block_bottom", "position": [4, 2], "shape": {"box": [1, 1]}})",
            R"({"name": "Terrain", "position": [0, -3], "shape": {"box": [3, 0.5]}})",
            Piece("Stray", CHECK_TARGET_TAG, {-4, 0}), Piece("top", CHECK_TARGET_TAG, {4, 0})});
  // No block is named for Stray, so there is nothing to swap; it gets the same 30 frames as the
  // real swap below.
  Move("Stray", {});
  Step(30);
  EXPECT_FALSE(IsCleared());
  Retry();

  Move("top", {});
  EXPECT_FALSE(m_Runner.Retry());
  Step(30);
  EXPECT_TRUE(IsCleared());
  EXPECT_EQ(FindByName("block_bottom")->Parent()->Name(), "bottom");
  EXPECT_EQ(FindByName("Terrain"), nullptr);  // searches see active objects only
}

TEST_F(JudgeRules, ReactionsActAtAnElementsClearAndAreUndoneAtARetry) {
  // The second element is never met, so the question does not clear; what changes at the goal
  // comes from the first element's own clear, and a retry stays open to undo it.
  m_Registry.Add<JudgeQuestion>(
      "Question9001",
      JudgeRow{.elements = {
                   {.objects = Goal(), .reactions = {Paint(It()), Hide(Other()), Hold(Other())}},
                   {.objects = Item()}}});
  OpenRule(9001, {Zone("Goal", CLEAR_TARGET_TAG, {}), Zone("Never", QUEST_ITEM_TAG, {4, 3}),
                  Piece("Target", CHECK_TARGET_TAG, {-4, 0})});
  const auto target = FindByName("Target");
  Move("Target", {});
  EXPECT_TRUE(IsMagenta(FindByName("Goal")));
  EXPECT_FALSE(target->GetComponent<Collider>()->IsEnabled());
  EXPECT_TRUE(target->GetComponentInParent<Body>()->IsKinematic());

  Retry();
  EXPECT_EQ(FindByName("Goal")->GetComponent<SpriteRenderer>()->GetColor(), Color::White());
  EXPECT_TRUE(target->GetComponent<Collider>()->IsEnabled());
  EXPECT_TRUE(target->GetComponent<SpriteRenderer>()->IsEnabled());
  EXPECT_FALSE(target->GetComponentInParent<Body>()->IsKinematic());
}

TEST_F(JudgeRules, ElementsThatCodeDecidesHoldWhileTheirConditionDoes) {
  // Upright, on the scene's own judge, which counts down; and far enough to the right.
  m_Registry.Add<JudgeQuestion>(
      "Question9002", JudgeRow{.judge = JudgeSource::Scene,
                               .elements = {{.objects = Target(),
                                             .default_clear = true,
                                             .rotation = RotationLimit{0, 3},
                                             .no_contacts = true},
                                            {.objects = Item(), .poll = [](SceneObject& it) {
                                               return it.Position().x > 2;
                                             }}}});
  Open(fmt::format(R"({{"layer": "QuestionLayer", "QuestionJudgeManagerObject": {{"isCount": true}},
                       "children": [{}, {}]}})",
                   Piece("Target", CHECK_TARGET_TAG, {-4, 0}), Piece("Item", QUEST_ITEM_TAG, {})),
       9002);
  Step(2);
  // The row asks for the scene's judge, so none may be added beside it.
  EXPECT_EQ(FindComponents<QuestionJudgeManager>().size(), 1);
  Move("Item", {3, 0});
  // The limit is 3 degrees around 0: 10 is out, while 358 counts as -2 and is in.
  Turn("Target", 10);
  EXPECT_FALSE(ClearsInTime());
  Turn("Target", 358);
  // Now the angle is right and the item is not: each condition is broken alone before both hold.
  Move("Item", {1, 0});
  EXPECT_FALSE(ClearsInTime());
  Move("Item", {3, 0});
  EXPECT_TRUE(ClearsInTime());
}

TEST_F(JudgeRules, AnEffectBeforeTheClearHoldsTheInputUntilItEnds) {
  m_Registry.Add<JudgeQuestion>(
      "Question9003", JudgeRow{.sensor = Enters(), .on_judge_clear = PlayBeforeClear([](auto& q) {
                                                     return HalfASecond(q);
                                                   })});
  OpenRule(9003, {Zone("Goal", CLEAR_TARGET_TAG, {}), Piece("Target", CHECK_TARGET_TAG, {-4, 0})});
  Move("Target", {});
  EXPECT_FALSE(IsCleared());
  // The effect runs between the judge's clear and the question's; a retry in that half second is
  // refused.
  EXPECT_FALSE(m_Runner.Retry());
  Step(30);
  EXPECT_TRUE(IsCleared());
}

TEST_F(JudgeRules, AContainerHoldsOnlyWhileAllItsContentsAreInEvenAfterARetry) {
  // The second content sits on a body that a retry does not put back.
  OpenRule(421,
           {Zone("Jar", CLEAR_TARGET_TAG, {}, {4, 2}), Zone("Shelf", "right_clear_target", {4, 3}),
            Piece("First", CHECK_TARGET_TAG, {-1, 0}),
            R"({"name": "Loose", "position": [1, 0], "Body": {"gravityScale": 0, "drag": 20},
                     "children": [{"name": "Second", "tag": "check_target",
                                   "shape": {"box": [1, 1]}}]})",
            Piece("Item", QUEST_ITEM_TAG, {-4, 3})});
  Move("Second", {1, -3});
  Move("Item", {4, 3});
  EXPECT_FALSE(IsCleared());

  Retry();
  Move("Item", {4, 3});
  EXPECT_FALSE(IsCleared());  // one content is still out
  // The item already lies on the shelf, so the last content's return completes the question at
  // once.
  Move("Second", {1, 0});
  EXPECT_TRUE(IsCleared());
}

TEST_F(JudgeRules, TheTargetSpinsInOnlyWhileEveryYellowPartHangsAndHoldsTheRetryWhileItDoes) {
  // Eight is the full number; seven checks that one missing part stops the spin.
  for (const int hanging : {8, 7}) {
    SCOPED_TRACE(hanging);
    // The target hangs too: a goal on a body of its own meets it.
    std::vector<std::string> scene = {
        Zone("Goal", CLEAR_TARGET_TAG, {}, {2, 2},
             R"("Body": {"gravityScale": 0, "freezeRotation": true})"),
        Piece("Target", CHECK_TARGET_TAG, {-4, 0})};
    for (int i = 0; i < hanging; ++i) {
      scene.push_back(fmt::format(
          R"({{"name": "Hook", "tag": "question_root", "position": [{}, 3],
               "Body": {{"type": "kinematic"}},
               "children": [{{"name": "Part{}", "tag": "quest_item", "shape": {{"box": [1, 1]}}}}]}})",
          -5.0f + 1.5f * i, i));
    }
    OpenRule(425, scene);
    Move("Target", {});
    EXPECT_FALSE(IsCleared());
    // With seven hooks this retry goes through and puts the scene back; with eight it is refused
    // because the target is spinning in.
    EXPECT_EQ(m_Runner.Retry(), hanging != 8);
    Step(60);
    EXPECT_EQ(IsCleared(), hanging == 8);
  }
}

TEST_F(JudgeRules, AgainstTheLeftWallCountsOnlyWhileUpright) {
  OpenRule(571, {Piece("Target", CHECK_TARGET_TAG, {-3, 0})});
  Turn("Target", 6);
  Move("Target", AT_LEFT_WALL);
  EXPECT_FALSE(IsCleared());
  // The target stays at the wall while it turns, so the angle is judged again without a new
  // approach; the limit lies between 4 and 6 degrees.
  Turn("Target", 4);
  EXPECT_TRUE(IsCleared());
  EXPECT_TRUE(IsMagenta(FindWithTag(FIELD_LEFT_TAG)));
}

TEST_F(JudgeRules, APushAtTheStartComesAgainAfterEachRetry) {
  OpenRule(541, {Zone("Goal", CLEAR_TARGET_TAG, {}, {1, 1}, R"("Body": {"gravityScale": 0})"),
                 Piece("Target", CHECK_TARGET_TAG, {0, -3})});
  const auto globe = FindByName("Goal");
  // In each pass the globe must be more than 0.5 to the left after 10 frames, so once a retry has
  // put it back it needs a new push.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    Step(10);
    EXPECT_LT(globe->Position().x, -0.5f);
    Retry();
  }
}

}  // namespace
