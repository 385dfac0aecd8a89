/*
 * Follows questions through their life: opening, playing, retrying, leaving, and opening the next.
 * The tests disturb something, such as bodies, gravity, colours, the header or the input, then
 * retry or open again and check what is back as it was and what is not. Two small classes serve as
 * question scripts: one upsets global settings at its start, the other clears by counting its own
 * updates. Retries come in loops where the second attempt has to behave like the first.
 */
#include <gmock/gmock.h>

#include "app/field_survey.h"
#include "engine/animation/animator.h"
#include "engine/base/error.h"
#include "engine/physics/physics.h"
#include "framework/input_manager_script.h"
#include "progress/game_data.h"
#include "puzzle/drawing_locks.h"
#include "puzzle/gravity_manager_script.h"
#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/question_gimmick_behaviour.h"
#include "puzzle/question_manager_script.h"
#include "puzzle/stand_still_object.h"
#include "support/question_fixture.h"

namespace {

using QuestionLife = QuestionTest;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Changes gravity and mass scale, which are global, and has no code to put them back, so a test
// can see whether leaving does it.
class UpsideDownQuestion : public QuestionBase {
  void Start() override {
    GravityManagerScript::Instance()->SetGravity(GravityManagerScript::Gravity::TOP);
    PhysicsDrawManagerScript::SetMassScale(3);
    QuestionBase::Start();
  }
};

// Searches anew on each call, so it also works after another question has been opened.
Ref<TextRenderer> HeaderText() {
  return FindWithTag(QUESTION_TEXT_TAG)->GetComponent<TextRenderer>();
}

TEST_F(QuestionLife, ARetryPutsBodiesBackAndTheyFallAsBefore) {
  Open(R"({"children": [{"name": "Box", "tag": "question_root", "layer": "QuestionLayer",
    "position": [1, 2], "angle": 20, "shape": {"box": [1, 1]}, "Body": {}}]})");
  const Ref<SceneObject> box = FindByName("Box");
  // One step fewer than the 30 after the retry, because opening has already run one frame of the
  // fall.
  Step(29);
  const float height_after_30_frames = box->Position().y;
  Draw({{-3, 2}, {-1, 2}});
  Step(300);  // it is asleep by now
  const auto wall = FindWithTag(FIELD_LEFT_TAG)->GetComponent<SpriteRenderer>();
  // A colour left on a wall of the field, which outlives the attempt, has to be undone by the
  // retry too.
  wall->SetColor(CLEAR_MAGENTA);

  ASSERT_TRUE(m_Runner.Retry());
  // Checked before any step, so the retry itself must place the box and not leave it to the next
  // frame.
  EXPECT_EQ(box->Position(), Vec3(1, 2));
  EXPECT_FLOAT_EQ(box->Angle(), 20);
  EXPECT_FALSE(FindWithTag(DRAW_ROOT_TAG));
  EXPECT_EQ(wall->GetColor(), Color::White());
  EXPECT_TRUE(QuestionManagerScript::Instance()->QuestionReset());
  Step(30);
  // An equal height after equal time shows that speed and sleep were reset too, not just the pose.
  EXPECT_FLOAT_EQ(box->Position().y, height_after_30_frames);
  Step();
  EXPECT_FALSE(QuestionManagerScript::Instance()->QuestionReset());
}

TEST_F(QuestionLife, ResetActionsRunInOrderWithThoseAddedOnTheWayDespiteOneThatFails) {
  Open();
  std::string calls;
  // Adds another action while the actions are running. It goes to the end, so "c" follows "b"
  // within the same retry.
  Script()->RegisterResetDelegate([&] {
    calls += "a";
    Script()->RegisterResetDelegate([&] { calls += "c"; });
  });
  // Finds no object, so using the result fails. The test expects one reported error and the later
  // actions still to run.
  Script()->RegisterResetDelegate([] { FindByName("Nothing")->SetActive(false); });
  Script()->RegisterResetDelegate([&] { calls += "b"; });
  Script()->RegisterReleaseDelegate([&] { calls += "!"; });
  m_ExpectedErrors = 1;

  m_Runner.Retry();
  // Leaving runs the release action, which puts "!" after the letters of the retry.
  m_Runner.Leave();
  EXPECT_EQ(calls, "abc!");
}

TEST_F(QuestionLife, NothingOfAQuestionCarriesOverToTheNext) {
  // The name joins "Question" and the number given to Open, which is how the script is found.
  m_Registry.Add<UpsideDownQuestion>("Question9041");
  Open("{}", 9041);
  EXPECT_EQ(GameData::State().PlayMenuItemIdx, 0);
  EXPECT_EQ(HeaderText()->GetColor(), Color(0, 1, 0, 1));
  // From here the test disturbs whatever it can: a stroke, a running count, blocked input, hidden
  // text, a moved result mark and a forced clear.
  Draw({{1, 2}, {2, 2}});
  Script()->StartCount();
  Script()->SetIsReceiveInput(false);
  Script()->DisableText();
  m_Runner.Field().Result()->SetPosition({0, -2});
  QuestionManagerScript::Instance()->SetFourceClear();
  Step(5);
  EXPECT_TRUE(IsCleared());

  m_Runner.Leave();
  EXPECT_EQ(GameData::State().PlayMenuItemIdx, -1);
  EXPECT_TRUE(ClearCountListener::IsEnableReset());
  Open();
  Step(5);
  // A countdown or input block left over from the question before would show here.
  EXPECT_TRUE(m_Runner.CanRetry());
  EXPECT_FALSE(FindWithTag(DRAW_ROOT_TAG));
  EXPECT_LT(Physics::Gravity().y, 0);
  EXPECT_EQ(PhysicsDrawManagerScript::MassScale(), 1);
  EXPECT_EQ(HeaderText()->GetColor(), Color::White());
  // Having a width again shows that the header's text is back after DisableText.
  EXPECT_GT(HeaderText()->Bounds().Size().x, 1);
  EXPECT_EQ(m_Runner.Field().Result()->Position(), Vec3());
}

TEST_F(QuestionLife, TheSurveyShowsAChangedWallButNotWhatLeavingUndoes) {
  Open();
  // A survey is a set of lines of text, so two states of the field can be compared as a whole.
  const std::set<std::string> before = SurveyField();
  Open(
      R"({"ScalableQuestion": {"scale": 2, "hideLatter": true, "useCullMask": true, "cullMask": []},
           "FieldController": {}, "children": [{"template": "templates/puzzle/finger_mode.json"}]})");
  Draw({{1, 2}, {2, 2}});
  // Changes a block of the field itself, which stays from one question to the next, so leaving has
  // to restore its order.
  m_Runner.Field().FieldBlocks().front()->SetSortingOrder(3);
  Open();
  EXPECT_THAT(SurveyField(), testing::ContainerEq(before));

  // Leaving does not turn this collider back on, so the survey must differ. It also shows that the
  // survey can tell a changed field from an unchanged one.
  FindWithTag(FIELD_BOTTOM_TAG)->GetComponent<Collider>()->SetEnabled(false);
  Open();
  EXPECT_NE(SurveyField(), before);
}

TEST_F(QuestionLife, TheHeaderFitsBetweenTheWallsWithItsMarkInFront) {
  // A title that fits, one far too wide, and one whose second line is the widest.
  for (const std::string& title : {std::string("Short"), std::string(60, 'W'),
                                   std::string("One\nand a much longer second line")}) {
    m_Runner.Open(MakeQuestion("{}", PLAIN_QUESTION, title));
    Step();
    const Rect text = HeaderText()->Bounds();
    const Rect mark = FindByName(HEADER_MARK_NAME)->GetComponent<Renderer>()->Bounds();
    EXPECT_EQ(HeaderText()->GetText(), ".9999 " + title);
    // The extra 0.001 allows for rounding when a long title is shrunk to the full width of 11.
    EXPECT_LE(text.Size().x, 11.001);
    EXPECT_GT(mark.min.x, -6.5);
    // Allows a gap of 0 to 0.3: with text starting at -5.5, the mark must end between -5.8 and
    // -5.5.
    EXPECT_NEAR(mark.max.x, text.min.x - 0.15, 0.15) << title;
  }
}

TEST_F(QuestionLife, AQuestionThatCannotBeBuiltSaysWhyAndLeavesNothingBehind) {
  // No script is registered under this number, and the error has to give the name that was looked
  // for.
  EXPECT_THAT([&] { Open("{}", 9998); }, ThrowsMessage<DataError>(HasSubstr("Question9998")));
  // An unknown key is an error that names the key, so a misspelt setting does not pass unnoticed.
  EXPECT_THAT([&] { Open(R"({"Body": {"mas": 1}})"); }, ThrowsMessage<DataError>(HasSubstr("mas")));
  Open();
  // The one child is the question just opened; remains of the two failed builds would raise the
  // count.
  EXPECT_EQ(FindByName("QuestRoot")->ChildCount(), 1);
}

TEST_F(QuestionLife, NoQuestionIsBuiltBeforeThePagesMusicHasLoaded) {
  QuestionManagerScript::Instance()->SetMusicCheck([] { return Time::Frame() >= 5; });
  m_Runner.Open(MakeQuestion("{}"));
  // Open itself runs frames while it waits, and goes on at the first frame that passes the check.
  EXPECT_EQ(Time::Frame(), 5);
}

TEST_F(QuestionLife, TheClearMarkTellsOneStrokeFromMore) {
  for (const auto& [strokes, mark] :
       {std::pair{1, "game_youdidit_s.png"}, {2, "game_youdidit.png"}}) {
    Open();
    EXPECT_FALSE(FindByName(RESULT_NAME));
    // Sets the count directly, as the choice of mark depends on the number and not on real
    // strokes.
    PhysicsDrawManagerScript::Instance()->SetDrawCount(strokes);
    m_Runner.Field().ShowClear();
    EXPECT_EQ(FindByName(RESULT_NAME)->GetComponent<SpriteRenderer>()->GetSprite()->Name(), mark);
  }
}

TEST_F(QuestionLife, OnlyAStrokeReleasesAYellowBodyAndARetryHoldsItAgain) {
  Open(R"({"layer": "QuestionLayer", "children": [
    {"name": "Held", "tag": "quest_item", "shape": {"box": [4, 0.5], "color": "#0000ff"},
     "Body": {"type": "kinematic"}},
    {"position": [1, 1], "shape": {"circle": 0.3}, "Body": {}}]})");
  // Called once, before the loop, so the same holder must catch the body again after a retry.
  const auto holder = StandStillObject::InitAll(QUEST_ITEM_TAG).at(0);
  const auto sprite = holder->GetComponent<SpriteRenderer>();
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The loose ball falls on the held box in this time and must not release it.
    Step(60);
    EXPECT_EQ(holder->Object().Position(), Vec3());
    EXPECT_EQ(sprite->GetColor(), HELD_YELLOW);
    // Drawn above the left part of the box, so the stroke falls on it and sets it free. The box
    // then takes back its own blue.
    Draw({{-1.5, 1}, {-0.5, 1}});
    Step(60);
    EXPECT_LT(holder->Object().Position().y, -1);
    EXPECT_EQ(sprite->GetColor(), Color(0, 0, 1, 1));
    ASSERT_TRUE(m_Runner.Retry());
  }
}

// Holds from its tenth frame after a start or a retry.
class Timer : public QuestionGimmickBehaviour {
  void OnStart() override { m_Element = CreateQuestionElement(); }
  // Updates one to nine set false and the tenth sets true. The element is written on every update,
  // so resetting the counter is enough to make it false again.
  void OnUpdate() override { m_Element->SetClear(++m_Frames >= 10); }
  void OnReset() override { m_Frames = 0; }

  Ref<QuestionElement> m_Element;
  int m_Frames = 0;
};

TEST_F(QuestionLife, AnythingReleasesAMovableHolderAndARetryRestartsWhatAsksForIt) {
  Open(R"({"layer": "QuestionLayer", "ReactivateOnReset": {"target": "Clock"}, "children": [
    {"name": "Held", "shape": {"box": [4, 0.5]}, "Body": {"type": "kinematic"},
     "MovableStandStillObject": {}},
    {"tag": "question_root", "position": [0, 2], "shape": {"circle": 0.3}, "Body": {}},
    {"name": "Clock", "Animator": {"controller": {"states": [
      {"name": "Early", "length": 1, "next": "Late"}, {"name": "Late"}]}}}]})");
  const Ref<SceneObject> held = FindByName("Held");
  const auto clock = FindByName("Clock")->GetComponent<Animator>();
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Too early for the ball to have reached the box, and a third of the way through the clock's
    // first state.
    Step(20);
    EXPECT_EQ(held->Position(), Vec3());
    EXPECT_TRUE(clock->IsInState("Early"));
    // After 80 frames the ball has set the box free, and the clock, whose first state lasts one
    // second, has moved on.
    Step(60);
    EXPECT_LT(held->Position().y, -1);
    EXPECT_TRUE(clock->IsInState("Late"));
    ASSERT_TRUE(m_Runner.Retry());
  }
}

TEST_F(QuestionLife, AGimmickIsInertOutsideAQuestionAndCanClearOne) {
  const auto stray = SceneObject::Create("Stray")->AddComponent<Timer>();
  Step(2);
  // Outside a question OnStart has not run, so no element was made.
  EXPECT_FALSE(stray->GetComponent<QuestionElement>());
  // Switched off so that this copy takes no part in the question opened next.
  stray->Object().SetActive(false);

  m_Registry.Add<Timer>("Timer");
  Open(R"({"QuestionJudgeManager": {}, "Timer": {}})");
  // Lets the timer count part of the way. If the retry kept that count, the clear would come about
  // six frames early.
  Step(6);
  ASSERT_TRUE(m_Runner.Retry());
  EXPECT_TRUE(m_Runner.RunToClear(20));
  EXPECT_NEAR(m_Runner.Frame(), 10, 1);
}

}  // namespace
