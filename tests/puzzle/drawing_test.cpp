/*
 * Plays recorded touches into a question and checks the strokes they leave: dots, mass, count and
 * resting place. Dots come from a pool of 1000, which serves as the ink, and a finished stroke is
 * a body with its dots as children. Timing matters: a touch takes one position a frame and its
 * stroke is finished after the lift, so the number of steps decides which phase a test sees.
 */
#include <fmt/format.h>

#include "engine/physics/physics.h"
#include "puzzle/drawing_locks.h"
#include "puzzle/gravity_manager_script.h"
#include "puzzle/object_pool_manager_script.h"
#include "puzzle/physics_draw_manager_script.h"
#include "support/question_fixture.h"

namespace {

constexpr auto DRAW_OBJ = ObjectPoolManagerScript::ObjKind::DRAW_OBJ;

class Drawing : public QuestionTest {
 protected:
  static Ref<PhysicsDrawManagerScript> Pen() { return PhysicsDrawManagerScript::Instance(); }
  static Ref<SceneObject> LastStroke() {
    const auto strokes = QuestionRunner::FinishedStrokes();
    return strokes.empty() ? nullptr : strokes.back();
  }
  // Draws on the same pool as the strokes, so each call uses up one dot of ink; null means none is
  // left.
  static Ref<SceneObject> TakeDot() {
    return ObjectPoolManagerScript::Instance()->GetInstance(DRAW_OBJ, {0, 20}, {}, {}, false);
  }
};

TEST_F(Drawing, AStrokeShowsAtOnceHangsWhileDrawnAndFallsAtTheLift) {
  Open();
  m_Runner.Play({{.frame = 0, .points = {{1, 2}, {1, 2}, {2, 2}, {2, 2}}}});
  Step(2);
  // World (1, 2) in pixels: 64 to a unit from the centre (568, 320), with y running downwards.
  EXPECT_EQ(m_Runner.Capture().At(568 + 64, 320 - 128), Pixel::From(Color::White()));
  Step(2);
  EXPECT_TRUE(Pen()->IsDrawing());
  EXPECT_FALSE(LastStroke());

  Step();
  const Ref<Body> body = LastStroke()->GetComponent<Body>();
  EXPECT_EQ(LastStroke()->ChildCount(), 7);  // both ends, and five that fill the jump
  EXPECT_EQ(body->Mass(), 7);
  EXPECT_NEAR(body->WorldCenterOfMass().y, 2, 1e-4);
  EXPECT_EQ(Pen()->DrawCnt(), 1);
  Step(120);
  // At rest the centre lies 0.225 above the floor at -4.5.
  EXPECT_NEAR(body->WorldCenterOfMass().y, -4.5 + 0.225, 0.02);
}

TEST_F(Drawing, TouchesThatLeaveNoDotCountNoStroke) {
  Open(
      R"({"children": [{"layer": "QuestionLayer", "position": [3, 0], "shape": {"box": [2, 2]}}]})");
  // The box covers x from 2 to 4. The dot at 1.85 is outside it but too close to fit.
  for (const char* points : {"[[1, 2]]",                         // a tap
                             "[[0.05, 0], [0.05, 0]]",           // the last position starts here
                             "[[3, 0], [3, 0.5], [1.85, 0.5]]",  // on and beside a solid
                             "[[8, 0], [8, 1], [8, 2]]"}) {      // outside the walls
    Play(fmt::format(R"({{"points": {}}})", points));
    EXPECT_EQ(Pen()->DrawCnt(), 0) << points;
    EXPECT_FALSE(FindWithTag(DRAW_ROOT_TAG)) << points;
  }
  Draw({{8, 3}, {5, 3}});
  EXPECT_EQ(Pen()->DrawCnt(), 1);
}

TEST_F(Drawing, ASwipeThroughASolidEndsBeforeItAndTheTouchDrawsNoMore) {
  Open(R"({"children": [{"layer": "QuestionLayer", "shape": {"box": [1, 6]}}]})");
  // The swipe crosses the box, x from -0.5 to 0.5, within one frame, so the path between two
  // positions has to be tested, not just its ends. The positions beyond it are free, yet add no
  // second stroke.
  Play(R"({"points": [[-2, 1], [-2, 1], [2, 1], [3, 1], [4, 1]]})");

  EXPECT_EQ(Pen()->DrawCnt(), 1);
  EXPECT_EQ(LastStroke()->ChildCount(), 8);
  EXPECT_EQ(TakeDot()->Position().y, 20);
  EXPECT_EQ(FindByName("DRAW_OBJ")->GetComponentsInChildren<Collider>().size(), 1);
}

TEST_F(Drawing, AStrokeCutShortIsMarkedWhereItMetTheSolidWhileTheFingerIsStillDown) {
  Open(R"({"children": [{"layer": "QuestionLayer", "position": [0, 1.5], "shape": {"box": [1, 3]}},
                        {"template": "templates/props/no_draw.json", "position": [0, -2],
                         "params": {"size": [1, 2]}}]})");
  for (const float y : {1.5f, -2.0f}) {
    // Five positions keep the finger down through the fourth step, so the mark is seen before the
    // lift.
    m_Runner.Play({{.frame = 0, .points = {{-2, y}, {-2, y}, {2, y}, {3, y}, {3, y}}}});
    Step(4);
    EXPECT_FALSE(Pen()->IsDrawing()) << y;
    const Ref<SceneObject> mark = FindByName("StrokeEnd(Clone)");
    ASSERT_TRUE(mark) << y;
    EXPECT_NEAR(mark->Position().y, y, 0.01f);
    EXPECT_GT(mark->Position().x, -2);
    EXPECT_LT(mark->Position().x, 0);
    Step(60);
    EXPECT_FALSE(FindByName("StrokeEnd(Clone)")) << "it fades";
  }
  Draw({{-4, 3}, {-3, 3}});
  EXPECT_FALSE(FindByName("StrokeEnd(Clone)")) << "only where a stroke is cut short";
}

TEST_F(Drawing, MassIsTheDotsUntilDotsAndRetracesReachAHundred) {
  struct Case {
    int dots, retraces;
    float scale, mass;
  };
  // With 39 retraces the sum is 99 and the mass stays at 60 dots; the fortieth makes 100 and the
  // mass jumps to 99. A scale of 2 doubles 60 to 120.
  for (const Case& c : {Case{60, 10, 1, 60}, {60, 39, 1, 60}, {60, 40, 1, 99}, {60, 0, 2, 120}}) {
    Open();
    PhysicsDrawManagerScript::SetMassScale(c.scale);
    Stroke stroke{.points = {{-6, 3}}};
    // Points 0.2 apart give one dot each with no filling between them. The retraces return to
    // where dots already lie, so they add none.
    for (int i = 0; i < c.dots; ++i) stroke.points.push_back({-6 + 0.2f * i, 3});
    stroke.points.insert(stroke.points.end(), c.retraces, {-6, 3});
    m_Runner.Play({stroke});
    Step(stroke.LiftFrame() + 1);
    EXPECT_EQ(LastStroke()->ChildCount(), c.dots);
    EXPECT_EQ(LastStroke()->GetComponent<Body>()->Mass(), c.mass) << c.retraces;
  }
}

TEST_F(Drawing, AStrokeEndsWhereTheInkRunsOutAndARetryRefillsIt) {
  Open();
  std::vector<Vec2> serpent;
  // Eighteen rows of 12 units, joined at alternate sides, make about 224 units. Even at 0.2 a dot
  // that needs over 1,100 dots, more than the pool has.
  for (int row = 0; row < 18; ++row) {
    const float side = row % 2 ? 6 : -6;
    serpent.insert(serpent.end(), {{side, 4.7f - row * 0.5f}, {-side, 4.7f - row * 0.5f}});
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    Draw(serpent);
    EXPECT_EQ(Pen()->DrawCnt(), 1);
    EXPECT_EQ(LastStroke()->ChildCount(), 1000);
    EXPECT_FALSE(TakeDot());
    // The retry must return the 1000 dots, or the second pass would fall short.
    ASSERT_TRUE(m_Runner.Retry());
  }
}

TEST_F(Drawing, AReturnedDotForgetsWhatAQuestionDidToIt) {
  Open();
  const auto pool = ObjectPoolManagerScript::Instance();
  const Ref<SceneObject> dot = TakeDot();
  const auto sprite = dot->GetComponent<SpriteRenderer>();
  const auto wall = FindWithTag(FIELD_LEFT_TAG)->GetComponent<Collider>();
  const int order = sprite->SortingOrder();
  sprite->SetSortingOrder(-7);
  Physics::IgnoreCollision(*dot->GetComponent<Collider>(), *wall);

  // A released dot is handed out again after the next step, and by then its sorting order and
  // ignored collisions must be reset.
  dot->SetActive(false);
  pool->ReleaseObjectEnqueue(DRAW_OBJ, dot);
  EXPECT_NE(TakeDot(), dot);  // it waits in the queue
  Step();
  EXPECT_EQ(TakeDot(), dot);
  EXPECT_EQ(sprite->SortingOrder(), order);
  EXPECT_FALSE(Physics::IsIgnored(*dot->GetComponent<Collider>(), *wall));
}

TEST_F(Drawing, ThePoolHandsOutTheFirstFreeDot) {
  Open();
  const Ref<SceneObject> first = TakeDot();
  const Ref<SceneObject> second = TakeDot();
  const Ref<SceneObject> third = TakeDot();
  EXPECT_NE(second, first);
  EXPECT_NE(third, second);
  // Deactivating a dot without releasing it frees it at once, with no step between.
  second->SetActive(false);
  EXPECT_EQ(TakeDot(), second);
  EXPECT_NE(TakeDot(), third);
}

TEST_F(Drawing, DotsLostWithTheirStrokeDoNotCostInk) {
  Open();
  Draw({{-3, 2}, {-1, 2}});
  LastStroke()->Destroy();
  Draw({{1, 2}, {3, 2}});
  LastStroke()->SetActive(false);

  // Counting stops at 1001, so a pool that hands out too many fails the check instead of looping
  // on.
  int ink = 0;
  while (ink <= 1000 && TakeDot()) ++ink;
  EXPECT_EQ(ink, 1000);
}

TEST_F(Drawing, AClearFinishesTheStrokeInProgressAndAllowsNoOther) {
  Open();
  m_Runner.Play({{.points = {{1, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}}});
  // Three steps reach (2, 2), which gives the 7 dots of a one-unit stroke; the later positions
  // must add nothing.
  Step(3);
  Script()->GameClear();
  Step();
  EXPECT_EQ(LastStroke()->ChildCount(), 7);
  Draw({{-3, 2}, {-1, 2}});
  EXPECT_EQ(Pen()->DrawCnt(), 1);
}

TEST_F(Drawing, StrokesRemovedMidStrokeEndThatTouchAndTheNextTouchDrawsAsUsual) {
  Open();
  m_Runner.Play({{.points = {{-4, 2}, {-4, 2}, {-3, 2}, {-2, 2}, {-1, 2}, {0, 2}}}});
  Step(3);
  // The finger is still down here. The rest of its path must draw nothing, and the removed stroke
  // is not counted.
  Pen()->ClearDrewObjects();
  Step(4);
  EXPECT_FALSE(FindWithTag(DRAW_ROOT_TAG));
  EXPECT_EQ(Pen()->DrawCnt(), 0);

  Draw({{-4, 0}, {-4, 0}, {-3, 0}});
  ASSERT_TRUE(LastStroke());
  EXPECT_NEAR(LastStroke()->Position().x, -4, 1e-4);
  EXPECT_EQ(Pen()->DrawCnt(), 1);
  EXPECT_TRUE(Pen()->IsValidDrawMode());
}

TEST_F(Drawing, LocksAreCountedAndGoWithTheirQuestion) {
  Open();
  const auto lock = InputValidator::Instance();
  // The count goes 1, 0, 0, 1 and ends locked. If the spare false took it to -1, the last true
  // would bring it back to 0 and the stroke would be drawn.
  for (const bool value : {true, false, false, true}) lock->SetValue(value);
  Draw({{1, 2}, {2, 2}});
  EXPECT_EQ(Pen()->DrawCnt(), 0);

  Open();
  Draw({{1, 2}, {2, 2}});
  EXPECT_EQ(Pen()->DrawCnt(), 1);
}

TEST_F(Drawing, TheLimiterAllowsItsStrokesAgainAfterARetry) {
  Open(R"({"QuestionJudgeManager": {}, "DrawLimitter": {"limit": 2}})");
  for (int attempt = 0; attempt < 2; ++attempt) {
    // The third stroke is over the limit and must not count.
    for (const float x : {-4, 0, 4}) Draw({{x, 2}, {x + 1, 2}});
    EXPECT_EQ(Pen()->DrawCnt(), 2);
    ASSERT_TRUE(m_Runner.Retry());
  }
}

TEST_F(Drawing, TheScaledFieldsCameraDoesNotTakeTheButtonsFromAReloadedMainCamera) {
  const Ref<Camera> main = Camera::Main();
  main->Object().SetParent(nullptr);  // after the field, which outlives scene loads
  Open(R"({"ScalableQuestion": {"scale": 2}})");
  EXPECT_EQ(Camera::Main(), main);
}

TEST_F(Drawing, AScalableQuestionScalesTheFieldAndStrokesUntilItIsLeft) {
  Open(R"({"ScalableQuestion": {"scale": 2}})");
  // At scale 2 the field is twice as wide, so x from 9 to 12 lies inside the walls, and the
  // resting height doubles too, to -9 + 0.45.
  Draw({{9, 2}, {12, 2}});
  Step(120);
  EXPECT_NEAR(LastStroke()->GetComponent<Body>()->WorldCenterOfMass().y, -9 + 0.45, 0.03);
  EXPECT_EQ(LastStroke()->Child(0)->GetLayer(), SCALABLE_QUESTION_LAYER);

  // Opening a plain question must undo the scale: the same checks give the ordinary floor, dot
  // size and layer again.
  Open();
  Draw({{1, 2}, {3, 2}});
  Step(120);
  EXPECT_NEAR(LastStroke()->GetComponent<Body>()->WorldCenterOfMass().y, -4.5 + 0.225, 0.02);
  EXPECT_EQ(LastStroke()->Child(0)->GetLayer(), QUESTION_LAYER);
  EXPECT_TRUE(Camera::Main()->Background());
}

}  // namespace
