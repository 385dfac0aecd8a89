/*
 * Checks how a question decides that it is solved: elements that count hits, the judge that
 * gathers them, the countdown, and the event hub that passes hits on. Tests carry heroes in and
 * out of a goal one frame at a time and compare the answer after each move with a string of ones
 * and zeros. Elements are either created in code after opening or described in the scene's JSON.
 */
#include <fmt/format.h>

#include "puzzle/drawing_locks.h"
#include "puzzle/question_judge_manager.h"
#include "support/question_fixture.h"

namespace {

using enum EventTarget::CollisionType;

// A goal at the origin, and three weightless heroes, A to C, that tests carry in and out of it.
class Judge : public QuestionTest {
 protected:
  // Both arguments are JSON members spliced in at the start of their object, so they need a
  // trailing comma unless empty. The goal spans x -3 to 3 and y -0.5 to 0.5; the heroes wait at x
  // 0, 1 and 2, well above it at y 3.
  void OpenGoal(std::string_view goal_keys = "", std::string_view root_keys = "") {
    std::string children = fmt::format(
        R"({{{} "name": "Goal", "tag": "clear_target", "shape": {{"box": [6, 1], "trigger": true}}}})",
        goal_keys);
    for (int i = 0; i < 3; ++i) {
      // The :c format prints the number as a character, so 'A' + 1 gives "B".
      children += fmt::format(R"(, {{"name": "{:c}", "tag": "check_target", "position": [{}, 3],
        "shape": {{"circle": 0.3}}, "Body": {{"gravityScale": 0}}}})",
                              'A' + i, i);
    }
    Open(fmt::format(R"({{{} "children": [{}]}})", root_keys, children));
  }

  // A capital letter takes that hero into the goal, a small one out of it.
  void Move(char move) {
    const Ref<SceneObject> hero = FindByName(std::string(1, std::toupper(move)));
    // Changes the height alone, so heroes keep their own columns and do not land on each other.
    // The step after it lets physics report the entry or exit.
    hero->SetPosition({hero->Position().x, std::isupper(move) ? 0.0f : 3.0f});
    Step();
  }

  // Whether the element holds after each move.
  std::string Trace(Ref<QuestionElement> element, std::string_view moves) {
    // Gives one digit per move, so the result is as long as moves.
    std::string holds;
    for (const char move : moves) {
      Move(move);
      holds += element->IsClear() ? '1' : '0';
    }
    return holds;
  }
};

TEST_F(Judge, AnElementCountsAndUndoesByItsMode) {
  struct Case {
    const char* moves;
    const char* holds;
    int required = 1;
    EventTarget::CollisionType type = TRIGGER_ENTER;
    // Without undo an exit takes nothing back. With repeats, a hero that was counted before counts
    // again when it returns.
    bool undo = true, at_least = false, by_default = false, repeats = false;
  };
  // With 2 required, "ABCca" gives 0 for A alone, 1 once B joins, 1 with C in and out again, and 0
  // when A leaves. For exits, "AaA" gives 010, as coming back undoes the exit. Without undo,
  // "AaAB" gives 0001: A's return is not counted twice, so B is the second hit. With repeats it
  // is, and "AaA" gives 001.
  const Case cases[] = {
      {"ABCca", "01110", 2},
      {.moves = "ABCcb", .holds = "01110", .required = 2, .at_least = true},
      {.moves = "AaA", .holds = "010", .type = TRIGGER_EXIT},
      {.moves = "Aa", .holds = "01", .by_default = true},
      {.moves = "AaAB", .holds = "0001", .required = 2, .undo = false},
      {.moves = "AaA", .holds = "001", .required = 2, .undo = false, .repeats = true},
  };
  for (const Case& c : cases) {
    // A new scene for each case puts the heroes back outside and drops the element of the case
    // before.
    OpenGoal();
    const auto element = QuestionElement::Create(FindByName("Goal"), c.type, c.undo, c.required);
    element->SetAboveRequireCount(c.at_least);
    element->SetDafaultClearState(c.by_default);
    element->SetIgnoreAreadyHited(c.repeats);
    EXPECT_EQ(Trace(element, c.moves), c.holds) << c.moves;
  }
}

TEST_F(Judge, ARotationLimitReachesAcrossZero) {
  OpenGoal();
  const auto element = QuestionElement::Create(FindByName("Goal"));
  // Set by hand, so the rotation limit alone decides the answer.
  element->SetClear(true);
  element->SetClearRotationLimit(0, 10);
  // 355 is 5 degrees from 0 across the wrap and within the limit of 10; 15 and 345 are both 15
  // away.
  for (const auto& [angle, holds] : {std::pair{5, true}, {355, true}, {15, false}, {345, false}}) {
    element->Object().SetAngle(angle);
    EXPECT_EQ(element->IsClear(), holds) << angle;
  }
}

TEST_F(Judge, TheCountDownTakesThreeSecondsAndBlocksRetryOnlyWhileItRuns) {
  OpenGoal();
  // The true asks for the countdown; the listener test below passes false and gets its clear
  // within a few frames.
  QuestionJudgeManager::Create()->SetCollisionClear_Check(TRIGGER_ENTER, true);
  Move('A');
  // Ten frames short of three seconds at 60 frames a second, so the countdown is still running and
  // refuses the retry.
  Step(170);
  EXPECT_FALSE(m_Runner.Retry());
  // Leaving the goal cancels the countdown, which frees the retry.
  Move('a');
  Step(2);
  EXPECT_TRUE(m_Runner.CanRetry());

  Move('A');
  const int start = m_Runner.Frame();
  Step(60);
  Script()->StartCount();  // once more changes nothing
  ASSERT_TRUE(m_Runner.RunToClear());
  // Counted from the second entry. Had the extra StartCount begun afresh, it would have taken
  // about 240 frames.
  EXPECT_NEAR(m_Runner.Frame() - start, 181, 1);
}

TEST_F(Judge, TheOneListenerIsCalledOnceAndMayHoldTheClearBack) {
  OpenGoal();
  const auto judge = QuestionJudgeManager::Create();
  std::string calls;
  // The second registration takes this one's place, so "replaced" must not turn up in calls.
  judge->RegisterOnGameClearDelegate([&] { calls += "replaced"; });
  judge->RegisterOnGameClearDelegate([&] {
    calls += "effect";
    judge->PreventGameClear();
  });
  // A judge without elements must not take that as all of them holding.
  Step(3);  // with no elements
  EXPECT_EQ(calls, "");

  judge->SetCollisionClear_Check(TRIGGER_ENTER, false);
  Move('A');
  Step(3);
  EXPECT_EQ(calls, "effect");
  EXPECT_FALSE(IsCleared());
}

TEST_F(Judge, SceneDataSendsTheHeroToAWallWhichTurnsMagenta) {
  OpenGoal("", R"("QuestionJudgeManagerObject":
    {"templateSetting": {"template": "Field", "fieldTag": "field_left"}},)");
  // The hero starts at x 0 and has 60 frames to reach the left wall, which is the goal named by
  // fieldTag.
  FindByName("A")->GetComponent<Body>()->SetVelocity({-10, 0});
  EXPECT_TRUE(m_Runner.RunToClear(60));
  EXPECT_EQ(FindWithTag(FIELD_LEFT_TAG)->GetComponent<SpriteRenderer>()->GetColor(), CLEAR_MAGENTA);
}

TEST_F(Judge, ASceneElementTakesItsShareOfTheTargetsAndSeesThemAgainAfterARetry) {
  // 0.7 of three heroes is 2.1, and two of them are enough: A alone does not clear, A and B do.
  OpenGoal(R"("QuestionElementObject": {"target": "A", "collisionType": "TRIGGER_ENTER",
    "autoCountRequireCount": true, "requireCountRatio": 0.7},)");
  Move('A');  // it has no starting pose, so it stays inside
  ASSERT_TRUE(m_Runner.Retry());
  // A has not moved since the retry but must be counted again, or B's entry would make only one.
  Step(3);
  EXPECT_FALSE(IsCleared());
  Move('B');
  EXPECT_TRUE(IsCleared());
}

TEST_F(Judge, ACountingAreaHoldsByWhatIsInside) {
  // The moves put 1, 2, 3, 2 and 1 heroes inside. A count of 2 holds at exactly 2. Half of 3 is
  // 1.5, which no whole number equals, but with isAbove 2 and 3 pass. With isAll and a true
  // default, it fails just while all three are in.
  const std::pair<const char*, const char*> cases[] = {
      {R"("count": 2)", "01010"},
      {R"("count": 3, "ratio": 0.5)", "00000"},
      {R"("count": 3, "ratio": 0.5, "isAbove": true)", "01110"},
      {R"("isAll": true, "defaultState": true)", "11011"},
  };
  for (const auto& [settings, holds] : cases) {
    OpenGoal(fmt::format(R"("ObjectCountQuestionElement": {{"targetTag": "check_target", {}}},)",
                         settings));
    const auto element = FindByName("Goal")->GetComponent<QuestionElement>();
    // Not clear before the first move, even where defaultState is true.
    EXPECT_FALSE(element->IsClear());
    EXPECT_EQ(Trace(element, "ABCcb"), holds) << settings;
  }
}

TEST_F(Judge, AHubDelaysAnEntryUntilTheSecondUpdateOrTheNextEntry) {
  OpenGoal(R"("EventTarget": {"isDelayCollisionEnter": true},)");
  const auto hub = FindByName("Goal")->GetComponent<EventTarget>();
  // Makes the goal solid, so that heroes raise collision entries instead of trigger ones.
  hub->GetComponent<Collider>()->SetTrigger(false);
  std::string seen;
  hub->AddOnHitAction([&](const Collision& hit) { seen += hit.OtherObject().Name(); });

  Move('A');
  EXPECT_EQ(seen, "");
  // B's entry pushes out A's, which was still waiting; B then waits in its turn until the next
  // step.
  Move('B');
  EXPECT_EQ(seen, "A");
  Step();
  EXPECT_EQ(seen, "AB");
  Move('C');
  // Reset drops C's waiting entry, so further steps do not deliver it.
  hub->Reset();
  Step(3);
  EXPECT_EQ(seen, "AB");
}

TEST_F(Judge, AListenerThatRemovesItselfMakesTheNextMissOneCall) {
  Open();
  const auto hub = Script()->Object().AddComponent<EventTarget>();
  std::vector<int> frames;
  // The action captures itself by reference in order to name itself for removal, so this variable
  // must live as long as the hub may call it.
  const Action<int> once = [&](int) { EXPECT_EQ(hub->RemoveOnUpdateEvent(once), 0); };
  hub->AddOnUpdateDelegate(once);
  hub->AddOnUpdateDelegate([&](int frame) { frames.push_back(frame); });
  Step(3);
  // Three steps give two calls. The removal moves the second listener into the place just handled,
  // so the first round, number 0, passes it by.
  EXPECT_EQ(frames, (std::vector{1, 2}));
}

}  // namespace
