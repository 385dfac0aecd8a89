/*
 * Checks the elements that decide whether a question is solved, by carrying bodies to set places
 * and reading what the elements then say. Scenes that ask a single element through Holds are
 * opened with OpenEndless, whose extra element keeps the question from ending; where the clear
 * itself is the subject, OpenWith and IsCleared are used. A body is put in place and the world
 * then stepped, as contacts are noticed in a step and not by the placing. A retry stays within the
 * same scene and has to undo what the attempt had reached.
 */
#include "gimmicks/clear_elements.h"

#include "framework/input_manager_script.h"
#include "gimmick_fixture.h"
#include "gimmicks/tenpura_element.h"
#include "gimmicks/through_judge_element.h"

namespace {

using jp::co::vesko::physics::PhysicsObject;

class ClearElements : public GimmickTest {
 protected:
  // With a second element that never holds, so that the question goes on.
  void OpenEndless(const std::string& children) {
    OpenWith(children + R"(, {"name": "Never", "AdhesiveQuestionElement": {}})");
  }
  static bool Holds(std::string_view name) { return Of<QuestionElement>(name)->IsClear(); }

  // A trigger of the given full width and height, centred on (x, 0): a size of "4, 1" reaches from
  // x - 2 to x + 2.
  static std::string Zone(const std::string& name, int x, const std::string& size = "0.5, 0.5") {
    return R"({"name": ")" + name + R"(", "layer": "Default", "position": [)" + std::to_string(x) +
           R"(, 0], "shape": {"trigger": true, "box": [)" + size + "]}}";
  }
  // Carries the ball to each x in turn.
  void Visit(const std::vector<float>& places) {
    for (const float x : places) Move("Ball", {x, 0});
  }
};

TEST_F(ClearElements, CupsCountOnlyInOrder) {
  // In the first case the ball leaves the cups between B and C, which does no harm. In the second
  // C comes too early and in the third A comes again, and both lose the count, so the cups that
  // follow no longer complete it. A wrong cup before the start costs nothing, as the last case
  // shows.
  const std::pair<std::vector<float>, bool> cases[] = {
      {{1, 2, -3, 2, 3}, true}, {{1, 3, 2, 3}, false}, {{1, 2, 1, 3}, false}, {{3, 1, 2, 3}, true}};
  for (const auto& [places, clears] : cases) {
    OpenWith(Ball("Ball", {-3, 0}) + "," + Zone("A", 1) + "," + Zone("B", 2) + "," + Zone("C", 3),
             R"("KendamaClearElement": {"order": ["A", "B", "C"], "target": "check_target"},)");
    Visit(places);
    Step(2);
    EXPECT_EQ(IsCleared(), clears) << testing::PrintToString(places);
    EXPECT_EQ(ColorOf("A").a, clears ? 0 : 1);
  }
}

TEST_F(ClearElements, AGateTellsOfAPassButNotOfATurnBackOrOneBegunBeforeARetry) {
  OpenWith(Ball("Ball", {-4, 0}) + "," + Zone("Area", 0, "4, 1") + "," + Zone("Head", -1) + "," +
           Zone("Tail", 1) + R"(, {"name": "Gate", "ThroughJudgeElement":
    {"area": "Area", "head": "Head", "tail": "Tail", "targetTag": "check_target"}})");
  int passes = 0;
  Of<ThroughJudgeElement>("Gate")->onThroghEvents.Add([&] { ++passes; });

  // Head at -1 and Tail at 1 are both touched, but the ball leaves the area by the side it came
  // from.
  Visit({-1, 0, 1, 0, -1, -1.8f, -4});
  EXPECT_EQ(passes, 0);
  // The area ends at 2, so at 1.8 the ball is still inside; a pass counts when it leaves.
  Visit({-1, 0, 1, 1.8f});
  EXPECT_EQ(passes, 0);
  Visit({4});
  EXPECT_EQ(passes, 1);

  // In by the tail, a retry, and then a whole pass the other way.
  Visit({1});
  // The retry has to forget the entry by the tail, or the next crossing would be judged by it. The
  // listener stays on: the count goes from 1 to 2.
  Retry();
  Step(3);
  Visit({-1, 0, 1, 1.8f, 4});
  EXPECT_EQ(passes, 2);
}

TEST_F(ClearElements, AFitNeedsBothThePlaceAndTheAngle) {
  OpenEndless(Ball("Ball", {3, 0}) + R"(, {"name": "Frame",
    "FitQuestionElement": {"target": "Ball", "distance": 1, "angle": 0, "range": 10}})");
  // The angle is compared round the circle: 355 is 5 away from 0 and fits, 349 is 11 away and does
  // not. The distance must be less than 1, so exactly 1 fails.
  const std::tuple<float, float, bool> cases[] = {
      {0.9f, 355, true}, {0.9f, 9, true}, {0.9f, 190, false}, {0.9f, 349, false}, {1, 0, false}};
  for (const auto& [x, angle, fits] : cases) {
    FindByName("Ball")->SetAngle(angle);
    Move("Ball", {x, 0});
    EXPECT_EQ(Holds("Frame"), fits) << x << " " << angle;
  }
}

TEST_F(ClearElements, OnlyAStrictAreaKeepsAStrokeThatIsPartlyOut) {
  OpenEndless(R"(
    {"name": "Lax", "layer": "Default", "shape": {"box": [4, 2], "trigger": true},
     "DrawObjectCountElement": {}},
    {"name": "Strict", "layer": "Default", "shape": {"box": [4, 2], "trigger": true},
     "DrawObjectCountElement": {"strict": true}})");
  Draw({{-1, 0.5f}, {1, 0.5f}});
  Step(2);
  EXPECT_TRUE(Holds("Lax") && Holds("Strict"));
  // Pushes the stroke over the edge of the areas at x = 2 while a part of it is still inside.
  Move("DRAW_ROOT", {1.5f, 0.5f});
  EXPECT_FALSE(Holds("Lax"));
  EXPECT_TRUE(Holds("Strict"));

  Draw({{-1, -0.5f}, {0, -0.5f}});
  Step(2);
  EXPECT_FALSE(Holds("Strict")) << "two are not exactly one";
  Retry();
  Step(2);
  EXPECT_FALSE(Holds("Lax") || Holds("Strict"));
}

TEST_F(ClearElements, OfTwoPairedStatesTheOneMetLaterTakesOver) {
  // With Spare ignored, A and B are counted. Hot needs a ratio of 0.5, so A alone is enough; Cold
  // has no ratio given and holds only when both are at -1. Reaching Cold then takes Hot away.
  OpenEndless(R"({"name": "A", "PhysicsObject": {}}, {"name": "B", "PhysicsObject": {}},
    {"name": "Spare", "PhysicsObject": {}},
    {"name": "Hot", "StateChangeQuestionElement":
      {"targetAttribute": 1, "ratio": 0.5, "ignoreTarget": ["Spare"], "pair": "Cold"}},
    {"name": "Cold", "StateChangeQuestionElement":
      {"targetAttribute": -1, "ignoreTarget": ["Spare"], "pair": "Hot"}})");
  const auto set = [this](const char* name, float attribute) {
    Of<PhysicsObject>(name)->attribute = attribute;
    Step(2);
  };
  set("Spare", 1);
  EXPECT_FALSE(Holds("Hot"));
  set("A", 1);
  set("A", -1);
  EXPECT_TRUE(Holds("Hot")) << "a state that was reached stays counted";
  EXPECT_FALSE(Holds("Cold"));
  set("B", -1);
  EXPECT_FALSE(Holds("Hot"));
  EXPECT_TRUE(Holds("Cold"));
}

TEST_F(ClearElements, GlueHoldsFromItsMessageToTheRetry) {
  OpenEndless(R"({"name": "Mug", "AdhesiveQuestionElement": {"targetTag": "handle"}})");
  FindByName("Mug")->SendMessage("OnAdhereObject", std::string("spoon"));
  EXPECT_FALSE(Holds("Mug"));
  FindByName("Mug")->SendMessage("OnAdhereObject", std::string("handle"));
  Step(5);
  EXPECT_TRUE(Holds("Mug"));
  Retry();
  Step();
  EXPECT_FALSE(Holds("Mug"));
}

TEST_F(ClearElements, AScoopMustCarryMoreThanItsCount) {
  OpenEndless(Ball("A", {-4, 0}) + "," + Ball("B", {4, 0}) + R"(,
    {"name": "Ladle", "Body": {"type": "kinematic"}, "shape": {"box": [4, 2]},
     "Dredge": {"data": {"targetTag": "check_target"}}, "DredgeQuestionElement": {"requreCount": 1}})");
  // The ladle's top is at 1 and the ball's radius is 0.2, so 1.195 presses it 0.005 into the
  // surface to make a contact.
  Move("A", {-1, 1.195f}, 5);
  EXPECT_EQ(Of<DredgeQuestionElement>("Ladle")->currentCount, 1);
  EXPECT_FALSE(Holds("Ladle"));
  Move("B", {1, 1.195f}, 5);
  EXPECT_TRUE(Holds("Ladle"));
}

TEST_F(ClearElements, ALeashHoldsOnceItHasSnapped) {
  OpenEndless(R"({"name": "Dog", "position": [1, 0], "Body": {}, "LineRenderer": {},
    "SpringJoint": {"connectedAnchor": [0, 0]}, "ObjectConnector": {"data": {"breakDistace": 2}},
    "ObjectConnectionQuestionElement": {}})");
  Step(2);
  EXPECT_FALSE(Holds("Dog"));
  // Four from the anchor at the origin, past the break distance of 2; it started 1 away.
  Move("Dog", {4, 0});
  EXPECT_TRUE(Holds("Dog"));
}

TEST_F(ClearElements, BatterAddsUpItsContactsSticksAndComesBackAtARetry) {
  OpenWith(Ball("Ball", {-3, 0}, "batter", R"("TenpuraElement": {"target": "prawn",
      "adhereTime": 0.5, "adheredSize": [2, 2, 1], "changeToTrigger": true},)") +
           R"(, {"name": "Prawn", "tag": "prawn", "shape": {"circle": 1, "trigger": true}})");
  const auto batter = Of<TenpuraElement>("BallHull");
  const auto collider = batter->GetComponent<Collider>();
  // The time needed is 0.5 s, or 30 steps. Two contacts of 18 steps fall short one by one and
  // reach 36 together, so the 30 steps away must not reset the sum.
  Move("Ball", {0, 0}, 18);
  Move("Ball", {-3, 0}, 30);
  EXPECT_FALSE(batter->IsAdhered());
  Move("Ball", {0, 0}, 18);
  EXPECT_TRUE(batter->IsAdhered() && collider->IsTrigger());
  EXPECT_EQ(batter->Object().Parent(), FindByName("Prawn"));
  EXPECT_NEAR(collider->Bounds().Size().x, 0.4f, 1e-3f);

  Retry();
  EXPECT_FALSE(batter->IsAdhered() || collider->IsTrigger());
  EXPECT_THAT(PlaceOf("Ball/BallHull"), IsAbout(-3, 0));
  EXPECT_NEAR(collider->Bounds().Size().x, 0.4f, 1e-3f);
}

TEST_F(ClearElements, AShowHoldsTheClearBackAndLocksTheButtonsMeanwhile) {
  const char* shows[] = {
      R"("ActivateOnQuestionClear": {"target": "Lamp", "delay": 1},)",
      R"("ClearAnimationController": {}, "AnimationEventListener": {}, "Animator": {"controller": {
        "triggers": ["Start"], "states": [
          {"name": "Idle", "transitions": [{"to": "Show", "if": ["Start"]}]},
          {"name": "Show", "tracks": {"Lamp:active": true}, "events": [[1, "OnAnimationEnd"]]}]}},)"};
  for (const char* show : shows) {
    // The element is its own target at distance 0, so the question is met from the start and what
    // is measured is the show: it ends after 60 steps, and the checks come at 55 and 70.
    OpenWith(R"({"name": "Lamp", "active": false},
      {"FitQuestionElement": {"target": ".", "distance": 1}})",
             show);
    Step(55);
    EXPECT_TRUE(FindByName("Lamp"));
    EXPECT_FALSE(IsCleared());
    EXPECT_TRUE(InputManagerScript::Instance()->IsInvalidMode());
    Step(15);
    EXPECT_TRUE(IsCleared());
    EXPECT_FALSE(InputManagerScript::Instance()->IsInvalidMode());
  }
}

TEST_F(ClearElements, ACoinPaysOnceAnAttempt) {
  // The worth is given by the name of the child that carries the Coin, while the tagged parent is
  // what gets moved.
  const auto coin = [](const std::string& name, const std::string& worth, const std::string& y) {
    return R"({"name": ")" + name + R"(", "tag": "question_root", "Body": {}, "position": [-4, )" +
           y + R"(], "children": [{"name": ")" + worth +
           R"(", "shape": {"circle": 0.2}, "Coin": {}}]},)";
  };
  OpenEndless(coin("Big", "200", "1") + coin("Small", "100", "2") + R"(
    {"name": "Till", "shape": {"box": [4, 1], "trigger": true}, "TextRenderer": {},
     "CoinCatcher": {"target": 250, "display": "."}})");
  const auto display = Of<TextRenderer>("Till");
  // In, out and in again pays once: 250 - 200 leaves 50. The 100 that follows would leave -50,
  // which is shown as 0.
  for (const float x : {0, -4, 0}) Move("Big", {x, 0});
  EXPECT_EQ(display->GetText(), "あと50円");
  EXPECT_FALSE(Holds("Till"));
  Move("Small", {1, 0});
  EXPECT_EQ(display->GetText(), "あと0円");
  EXPECT_TRUE(Holds("Till"));
  Retry();
  Step(2);
  EXPECT_EQ(display->GetText(), "あと250円");
}

TEST_F(ClearElements, ARingHoldsForNeighboursOnly) {
  std::string scene = Ball("A", {-5, 2}) + "," + Ball("B", {-4, 2});
  for (const std::string i : {"0", "1", "2", "3"}) {
    scene += R"(, {"name": "Side)" + i + R"(", "position": [)" + i +
             R"(, 0], "shape": {"circle": 0.2, "trigger": true}, "CollisionContainer": {}})";
  }
  OpenEndless(scene + R"(, {"name": "Ring", "RectangleChecker":
    {"target": "check_target", "container": ["Side0", "Side1", "Side2", "Side3"]}})");
  // The list closes on itself, so 0 and 3 are neighbours just as 1 and 2 are. In the last case B
  // touches no side, and one side alone is not enough.
  const std::tuple<float, float, bool> cases[] = {
      {1, 2, true}, {0, 2, false}, {1, 3, false}, {0, 3, true}, {0, 5, false}};
  for (const auto& [a, b, holds] : cases) {
    // No steps in between, so that both balls change place before the ring looks again.
    Move("A", {a, 0}, 0);
    Move("B", {b, 0});
    EXPECT_EQ(Holds("Ring"), holds) << a << " " << b;
  }
}

TEST_F(ClearElements, OnlyADyedDotCanBePosted) {
  OpenEndless(R"(
    {"name": "Dye", "position": [-3, 0], "shape": {"circle": 0.3, "trigger": true}, "DrawObjectPainter": {}},
    {"name": "Box", "position": [3, 0], "shape": {"circle": 0.3, "trigger": true},
     "DrawObjectJudgeArea": {"painter": "Dye"}})");
  Draw({{0, 1}, {0, 3}});
  // The stroke is two long. The first stop puts one end into the dye, the second the other end
  // into the box, and only the third brings the dyed end there.
  Move("DRAW_ROOT", {-3, 0});
  Move("DRAW_ROOT", {3, -2});
  EXPECT_FALSE(Holds("Box")) << "the other end is still white";
  Move("DRAW_ROOT", {3, 0});
  EXPECT_TRUE(Holds("Box"));
}

}  // namespace
