/*
 * Runs seven stages, each in a small JSON scene, and checks when they clear, what their scripted
 * mechanics do on the way and what Retry restores. A test opens the scene, moves objects with Move
 * or Place, lets steps pass and reads components back. Step counts carry much of the meaning: a
 * check placed before or after a wait tells a running flight, fade or count-down from a finished
 * one. Fixtures share the scene builders, and objects are found by name, so the names in the JSON
 * must match those in the tests.
 */
#include "engine/animation/animator.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/joints.h"
#include "framework/animation_node.h"
#include "framework/extend_util.h"
#include "framework/input_manager_script.h"
#include "gimmicks/break_object.h"
#include "puzzle/question_element.h"
#include "puzzle/stand_still_object.h"
#include "stages/rule_fixture.h"

namespace {

class LateMechanics : public RuleTest {
 protected:
  // Moves the named object itself, then runs three steps so that physics and the scripts can react
  // to the new position before the caller checks anything.
  void Place(std::string_view name, Vec2 at) {
    FindByName(name)->SetPosition(at);
    Step(3);
  }
};

// A row of blocks one apart, "Block0" on, whose triggers overlap their neighbours'. Each letter is
// a block's colour digit, or "k" for a killed block of colour 0.
std::vector<std::string> BlockRow(std::string_view colours, Vec2 first = {-4, 0}) {
  std::vector<std::string> blocks = {
      R"({"name": "Filter", "SpriteRenderer": {"color": [0, 0, 0, 0]}})"};
  // Boxes 1.2 wide and 1 apart overlap the next block by 0.2 and miss the one after by 0.8, so
  // contact passes along the row only from neighbour to neighbour. The colour is carried by the
  // digit in the child's name: '2' gives Picture2, and 'k' gives Picture0 with m_Kill true.
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const bool killed = colours[i] == 'k';
    blocks.push_back(fmt::format(
        R"({{"name": "Block{}", "position": [{}, {}], "Body": {{"type": "kinematic"}},
             "shape": {{"box": [1.2, 1.2], "trigger": true}},
             "Question811_Collision": {{"m_Kill": {}}},
             "children": [{{"name": "Picture{}", "SpriteRenderer": {{"order": -2}}}}]}})",
        i, first.x + static_cast<float>(i), first.y, killed, killed ? '0' : colours[i]));
  }
  return blocks;
}

float FilterAlpha() { return FindByName("Filter")->GetComponent<SpriteRenderer>()->GetColor().a; }

TEST_F(LateMechanics, FourBlocksOfOneColourInOneGroupMakeAChain) {
  // Length, colour and contact must all agree. "000111" has six blocks but no four alike in touch,
  // and "00k00" has four live zeros that the killed one keeps apart. In "22220" the odd block at
  // the end does not spoil the four before it.
  const std::pair<std::string_view, bool> rows[] = {
      {"000", false},     // too few
      {"0000", true},     // each touches only its neighbours
      {"000111", false},  // two groups of three
      {"00k00", false},   // the killed block splits the row
      {"22220", true},
  };
  for (const auto& [colours, chain] : rows) {
    SCOPED_TRACE(colours);
    OpenOnSceneJudge(811, BlockRow(colours));
    Step(30);
    EXPECT_EQ(IsCleared(), chain);
    // A chain shows in two ways besides the clear: the transparent Filter becomes mostly opaque,
    // and the pictures of the chain rise from order -2 to 0. Without a chain both must stay as the
    // scene set them.
    EXPECT_EQ(FilterAlpha() > 0.7f, chain);
    EXPECT_EQ(FindByName("Block0")->Child(0)->GetComponent<SpriteRenderer>()->SortingOrder(),
              chain ? 0 : -2);
  }
}

TEST_F(LateMechanics, AChainMustStandThroughTheCountDownAndTheOverlayFollowsIt) {
  OpenOnSceneJudge(811, BlockRow("0000"), R"({"isCount": true})");
  Step(30);
  // Block3 goes far from the rest while the count-down is still running, which leaves three
  // blocks, one too few. The sixty steps give the overlay time to fade out again.
  Place("Block3", {4, 3});
  Step(60);
  EXPECT_LT(FilterAlpha(), 0.05f);
  EXPECT_EQ(FindByName("Block0")->Child(0)->GetComponent<SpriteRenderer>()->SortingOrder(), -2);
  EXPECT_FALSE(ClearsInTime());

  // This is the block's first place, -4 + 3 = -1, so the chain of four is whole again and can last
  // through a new count-down.
  Place("Block3", {-1, 0});
  EXPECT_TRUE(ClearsInTime());
}

// The element that the question's code adds on its root.
Ref<QuestionElement> RootElement() {
  // A scene can hold other elements, so the tag picks out the one on the root. With no match the
  // result is an empty reference, which callers must not dereference.
  for (const auto& element : FindComponents<QuestionElement>()) {
    if (element->HasTag(QUEST_MAIN_TAG)) return element;
  }
  return {};
}

TEST_F(LateMechanics, CaughtTargetsFlyToTheAreaAndTheFlightAfterTheLastArrivalClears) {
  OpenRule(809, {Zone("ClearArea", UNTAGGED_TAG, {0, 2}, {3, 3}),
                 Piece("T0", CHECK_TARGET_TAG, {-4, -2}), Piece("T1", CHECK_TARGET_TAG, {-2, -2}),
                 Piece("T2", CHECK_TARGET_TAG, {4, -2})});
  const auto input = InputManagerScript::Instance();
  Move("T0", {-1, 2});
  const Ref<Body> caught = FindByName("T0")->GetComponentInParent<Body>();
  EXPECT_TRUE(caught->IsKinematic());
  EXPECT_FALSE(FindByName("T0")->GetComponent<Collider>()->IsEnabled());
  // The target was caught at (-1, 2), off the area's centre. Forty steps are enough for its flight
  // to end exactly on the centre, (0, 2).
  Step(40);
  EXPECT_EQ(caught->Object().Position(), Vec3(0, 2, 0));
  EXPECT_FALSE(IsCleared());

  // Two of three, and a flight still under way.
  ExtendUtil::SetColor(FindByName("T0"), {0, 0, 1, 1});
  Move("T1", {1, 2});
  Retry();
  for (const char* name : {"T0", "T1"}) {
    SCOPED_TRACE(name);
    const Ref<SceneObject> target = FindByName(name);
    EXPECT_FALSE(target->GetComponentInParent<Body>()->IsKinematic());
    EXPECT_TRUE(target->GetComponent<Collider>()->IsEnabled());
    // A leftover flight node could go on moving the target after the reset. The thirty steps
    // further down check the same thing from outside: T1 must still be at its start, (-2, -2).
    EXPECT_FALSE(target->Parent()->GetComponent<AnimationNode>());
    EXPECT_EQ(target->GetComponent<SpriteRenderer>()->GetColor(), Color::White());
  }
  Step(30);
  EXPECT_EQ(FindByName("T1")->Position(), Vec3(-2, -2, 0));

  // All three are caught, but the last flight has yet to end. Until then the stage stays open and
  // input is blocked; both change once the flight is over.
  for (const char* name : {"T0", "T1", "T2"}) Move(name, {0, 2});
  EXPECT_FALSE(IsCleared());
  EXPECT_TRUE(input->IsInvalidMode());
  Step(30);
  EXPECT_TRUE(IsCleared());
  EXPECT_FALSE(input->IsInvalidMode());
}

TEST_F(LateMechanics, FiftyTwoTargetsMustBeInTheAreaAndAStrokeOnAHubOpensTheHooks) {
  // These 51 pieces and "Last", which starts outside the area, make 52. The stage must therefore
  // stay open at first and clear only when "Last" is moved in.
  std::vector<std::string> scene = SmallPieces(51, {-2, -1});
  scene.push_back(Zone("ClearArea", UNTAGGED_TAG, {0, 0}, {5, 3}));
  scene.push_back(Piece("Last", CHECK_TARGET_TAG, {5, 3}));
  for (const int hook : {0, 1}) {
    scene.push_back(
        fmt::format(R"({{"name": "fook_{}", "position": [{}, 3], "shape": {{"box": [1, 0.3]}}}})",
                    hook, 4 * hook - 2));
  }
  scene.push_back(
      R"({"name": "Bumper", "position": [-4, -3], "shape": {"box": [3, 0.5]}, "EventTarget": {}})");
  OpenRule(852, scene);
  EXPECT_FALSE(IsCleared());
  const auto open = [] {
    return !FindByName("fook_0")->GetComponent<Collider>()->IsEnabled() &&
           !FindByName("fook_1")->GetComponent<Collider>()->IsEnabled();
  };
  // The stroke starts at y -1.5, which is 1.25 above the bumper's top edge at -3 + 0.25 = -2.75.
  // The sixty steps give it time to come down and strike.
  Draw({{-5, -1.5f}, {-3, -1.5f}});
  Step(60);
  EXPECT_TRUE(open());
  Retry();
  EXPECT_FALSE(open());

  Move("Last", {1, 0});
  EXPECT_TRUE(IsCleared());
}

class HingeStages : public LateMechanics {
 protected:
  // The cross turns under its motor; the white ball frees the ball above the holder it strikes.
  void OpenCross() {
    std::vector<std::string> scene = {
        R"({"name": "Cross", "tag": "question_root", "position": [0, 2], "angle": 30,
            "Body": {"gravityScale": 0}, "shape": {"box": [3, 0.3]},
            "HingeJoint": {"useMotor": true, "motorSpeed": 90}})",
        R"({"name": "WhiteBall", "tag": "question_root", "position": [-2, -3],
            "Body": {"gravityScale": 0, "drag": 20}, "shape": {"circle": 0.5}, "EventTarget": {}})",
        R"({"name": "Holder", "position": [-4, -3], "shape": {"box": [1, 1]},
            "children": [{"name": "ClearBall_0", "position": [0, 1],
                          "Body": {"type": "kinematic"}, "shape": {"circle": 0.3},
                          "StandStillObject": {}}]})",
        Piece("Hitter", CHECK_TARGET_TAG, {4, -3})};
    // The balls stand at x 0, 2 and 4, so Hitter can be put on one of them without touching the
    // others.
    for (int i = 0; i < 3; ++i) {
      scene.push_back(fmt::format(
          R"({{"name": "CheckBall_{}", "tag": "clear_target", "position": [{}, -1],
               "shape": {{"circle": 0.3, "trigger": true}},
               "QuestionElementObject": {{"collisionType": "TRIGGER_ENTER",
                                          "targetAttribute": "check_target"}}}})",
          i, 2 * i));
    }
    OpenOnSceneJudge(825, scene);
  }
};

TEST_F(HingeStages, TheWhiteBallFreesTheHeldBallOncePerAttempt) {
  OpenCross();
  const Ref<Body> held = FindByName("ClearBall_0")->GetComponent<Body>();
  // The ball first goes back to open space for two steps, so that each strike begins as a new
  // contact. At x -4.9 its right edge reaches -4.4, which is 0.1 inside the holder's left side at
  // -4.5.
  const auto strike = [&] {
    FindByName("WhiteBall")->SetPosition({-2, -3});
    Step(2);
    FindByName("WhiteBall")->SetPosition({-4.9f, -3});
    Step(3);
  };
  strike();
  EXPECT_FALSE(held->IsKinematic());
  Step(20);
  Retry();
  EXPECT_TRUE(held->IsKinematic());
  // The held ball is a child of the holder, so its world position is (-4, -3) + (0, 1) = (-4, -2).
  EXPECT_EQ(held->Object().Position(), Vec3(-4, -2, 0));
  strike();
  EXPECT_FALSE(held->IsKinematic());
}

TEST_F(HingeStages, ACheckBallVanishesAsItClearsAndARetryBringsBackTheCrossAtRest) {
  OpenCross();
  const Ref<SceneObject> cross = FindByName("Cross");
  const Ref<HingeJoint> hinge = cross->GetComponent<HingeJoint>();
  Move("Hitter", {2, -1});
  EXPECT_FALSE(FindByName("CheckBall_1")->GetComponent<SpriteRenderer>()->IsEnabled());
  EXPECT_TRUE(FindByName("CheckBall_0")->GetComponent<SpriteRenderer>()->IsEnabled());
  Step(30);
  EXPECT_NE(cross->Angle(), 30);

  Retry();
  for (int i = 0; i < 3; ++i) {
    const Ref<SceneObject> ball = FindByName(fmt::format("CheckBall_{}", i));
    EXPECT_TRUE(ball->GetComponent<SpriteRenderer>()->IsEnabled()) << i;
    EXPECT_FALSE(ball->GetComponent<QuestionElement>()->IsClear()) << i;
  }
  // A retry does not restore the scene's own values here: the motor was set to 90 and the angle to
  // 30, yet the cross comes back with its motor off and settles at 0.
  EXPECT_FALSE(hinge->UsesMotor());
  EXPECT_EQ(hinge->MotorSpeed(), 0);
  Step(30);
  EXPECT_NEAR(cross->Angle(), 0, 0.01f);
}

class HungCore : public LateMechanics {
 protected:
  // The Core has no position of its own, so it starts at the origin, inside the goal and 3 below
  // BODY. The flag decides whether BODY is kinematic or dynamic.
  void OpenCore(bool body_held = true) {
    OpenOnSceneJudge(851, {Zone("Goal", CLEAR_TARGET_TAG, {0, 0}, {2, 2}),
                           Zone("collider_r0", UNTAGGED_TAG, {4, 0}),
                           Piece("collider_r1", UNTAGGED_TAG, {4, -3}),
                           fmt::format(R"({{"name": "BODY", "position": [0, 3],
                               "Body": {{"type": "{}", "gravityScale": 0}}}})",
                                       body_held ? "kinematic" : "dynamic"),
                           R"({"name": "Core", "tag": "check_target", "Body": {"gravityScale": 0},
                  "shape": {"box": [0.5, 0.5]}, "HingeJoint": {"connected": "BODY"}})"});
    m_Joint = FindByName("Core")->GetComponent<HingeJoint>();
  }
  void SetOff() { Move("collider_r1", {4, 0}); }

  // The connected anchor expected after a retry. Hanging the core again within an attempt keeps
  // this x but takes y from the distance to BODY, 0 - 3 = -3.
  static constexpr Vec2 HUNG = {-0.072f, -1.436f};
  Ref<HingeJoint> m_Joint;
};

TEST_F(HungCore, TheSensorUnhooksTheCoreOnceAndItIsHungAgainAtItsDistance) {
  OpenCore();
  SetOff();
  EXPECT_FALSE(m_Joint->IsEnabled());
  Move("collider_r1", {4, -3});
  // The second contact comes while the joint is still off. It must not stop the core from being
  // hung again.
  SetOff();  // within the wait
  Step(10);
  EXPECT_TRUE(m_Joint->IsEnabled());
  EXPECT_EQ(m_Joint->ConnectedAnchor(), Vec2(HUNG.x, -3));
  EXPECT_FALSE(IsCleared());
}

TEST_F(HungCore, ARetryDuringTheWaitHangsTheCoreAsItStarted) {
  OpenCore();
  SetOff();
  Retry();
  // Long enough for the wait begun before the retry to run out. If it were still pending, the
  // anchor's y would end at -3 instead of the starting value.
  Step(20);
  EXPECT_TRUE(m_Joint->IsEnabled());
  EXPECT_EQ(m_Joint->ConnectedAnchor(), HUNG);
}

TEST_F(HungCore, TheCoreOutOfTheGoalClearsOnlyWhileTheBodyIsHeldAndIsNotHungAgain) {
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held);
    OpenCore(held);
    SetOff();
    // Puts the core's top edge at -2.75, well below the goal's bottom edge at -1. The twenty steps
    // outlast the wait, so a joint that is still off shows that the core is not hung again.
    Place("Core", {0, -3});
    Step(20);
    EXPECT_EQ(IsCleared(), held);
    EXPECT_FALSE(m_Joint->IsEnabled());
  }
}

class ScriptedConditions : public LateMechanics {
 protected:
  // The one state has no transitions, so nothing uses up a trigger that has been set and GetBool
  // can still read it later.
  static std::string Fire(std::string_view name) {
    return fmt::format(R"({{"name": "{}", "Animator": {{"controller": {{
                             "triggers": ["Start", "Reset"], "states": [{{"name": "Idle"}}]}}}}}})",
                       name);
  }
};

TEST_F(ScriptedConditions, TimeOnTheSensorAddsUpOverVisitsAndARetryStartsItOver) {
  OpenOnSceneJudge(792, {Zone("Sensor", CHECK_TARGET_TAG, {}), Fire("FireEffect"),
                         Fire("FireEffect2"), Piece("Target", CLEAR_TARGET_TAG, {-4, 0})});
  const Ref<SpriteRenderer> sensor = FindByName("Sensor")->GetComponent<SpriteRenderer>();
  const Ref<Animator> fire = FindByName("FireEffect")->GetComponent<Animator>();
  Move("Target", {});
  EXPECT_TRUE(fire->GetBool("Start"));
  Step(100);
  Move("Target", {-4, 0});
  EXPECT_TRUE(fire->GetBool("Reset"));
  const float faded = sensor->GetColor().a;
  EXPECT_LT(faded, 0.9f);
  // The target is away from the sensor, so the alpha must hold its value: time off the sensor
  // neither adds to the sum nor takes from it.
  Step(100);
  EXPECT_EQ(sensor->GetColor().a, faded);

  Move("Target", {});
  Step(70);
  EXPECT_FALSE(IsCleared());
  Retry();
  EXPECT_TRUE(IsMagenta(FindByName("Sensor")));
  EXPECT_TRUE(FindByName("FireEffect2")->GetComponent<Animator>()->GetBool("Reset"));
  Move("Target", {});
  // If the 170 steps from before the retry still counted, these 100 would clear the stage.
  // Starting from zero, it takes the further 90 as well.
  Step(100);
  EXPECT_FALSE(IsCleared());
  Step(90);
  EXPECT_TRUE(IsCleared());
}

TEST_F(ScriptedConditions, TheHeroThatMeetsItsTargetBreaksTheHouseAndSpoilsTheAttempt) {
  OpenOnSceneJudge(
      802,
      {R"({"name": "Area", "tag": "check_area", "position": [-4, -3], "shape": {"box": [2, 0.5]}})",
       R"({"name": "Tree", "tag": "quest_item", "position": [-4, 0], "Body": {"gravityScale": 0, "drag": 20},
           "shape": {"box": [1, 1]}, "AnimationNode": {}})",
       R"({"name": "Hero", "tag": "check_target", "position": [0, 3], "Body": {"type": "kinematic"},
           "shape": {"box": [1, 1], "trigger": true}})",
       Zone("Spike", CLEAR_TARGET_TAG, {3, 3}, {1, 1}),
       R"({"name": "Goal", "tag": "right_clear_target", "position": [0, -2],
           "shape": {"box": [1, 1], "trigger": true},
           "QuestionElementObject": {"collisionType": "TRIGGER_ENTER", "targetAttribute": "check_target"}})",
       R"({"name": "House", "position": [4, -3], "Body": {"type": "kinematic"},
           "BreakObject": {"detector": "HouseDetector"},
           "children": [{"name": "HouseDetector", "shape": {"circle": 0.4, "trigger": true}},
                        {"name": "Parts"}]})"});
  const Ref<SceneObject> tree = FindByName("Tree");
  const Ref<Body> hero = FindByName("Hero")->GetComponent<Body>();
  // The tree's bottom edge lands at -3.05, which is 0.3 below the area's top edge at -2.75, so the
  // two touch.
  Place("Tree", {-4, -2.55f});
  EXPECT_FALSE(tree->GetComponent<Collider>()->IsEnabled());
  EXPECT_FALSE(hero->IsKinematic());
  Step(30);
  EXPECT_EQ(tree->GetComponent<SpriteRenderer>()->GetColor().a, 0);

  // The tree's contact has let the hero go. Making it kinematic again keeps it from falling away
  // from the places it is put in next.
  hero->SetKinematic(true);
  Place("Hero", {3, 3});
  EXPECT_TRUE(FindByName("House")->GetComponent<BreakObject>()->IsBreak());
  Place("Hero", {0, -2});
  EXPECT_FALSE(ClearsInTime());

  Place("Tree", {-4, 0});
  Retry();
  EXPECT_TRUE(tree->GetComponent<Collider>()->IsEnabled());
  EXPECT_EQ(tree->GetComponent<SpriteRenderer>()->GetColor(), Color::White());
  EXPECT_TRUE(hero->IsKinematic());
  // The same goal that failed above clears now, because in this attempt the hero has not met the
  // spike.
  Place("Hero", {0, -2});
  EXPECT_TRUE(IsCleared());
  EXPECT_TRUE(IsMagenta(FindWithTag(FIELD_BOTTOM_TAG)));
}

TEST_F(ScriptedConditions, TheTargetMustLeaveTheFourZonesInRingOrder) {
  std::vector<std::string> scene = {Piece("Target", CLEAR_TARGET_TAG, {0, -3})};
  // The zones stand in a row at x -4.5, -1.5, 1.5 and 4.5, all at y 2.
  const auto at = [](int zone) { return Vec2{-4.5f + 3 * static_cast<float>(zone), 2}; };
  for (int zone = 0; zone < 4; ++zone) {
    scene.push_back(Zone(fmt::format("collider{}", zone), UNTAGGED_TAG, at(zone), {1, 1}));
  }
  // Holds the question open, so that the element can be watched.
  scene.push_back(R"({"name": "Never", "tag": "right_clear_target",
                      "QuestionElementObject": {"targetAttribute": "nothing"}})");
  OpenOnSceneJudge(847, scene);
  // Going back to (0, -3) after each zone makes every number in the list one entry and one exit.
  const auto visit = [&](std::initializer_list<int> zones) {
    for (const int zone : zones) {
      Move("Target", at(zone));
      Move("Target", {0, -3});
    }
  };
  const auto holds = [] { return RootElement()->IsClear(); };
  // The ring closes, so 3 to 0 is a step between neighbours just as 0 to 1 is.
  visit({3, 0, 1, 2, 3});
  EXPECT_TRUE(holds());
  visit({0, 2, 1, 3, 3});  // 0 and 2 are not neighbours
  EXPECT_FALSE(holds());
  // Going round the other way counts too. The element did not hold before this visit, so holding
  // now comes from these moves.
  visit({2, 1, 0, 3, 3});
  EXPECT_TRUE(holds());
  visit({1, 1, 2, 3, 0, 3});  // leaving 1 twice starts the list over at 2
  EXPECT_TRUE(holds());
  visit({0, 1, 1, 2, 3});  // the list is 2, 3 when zone 3 is entered
  EXPECT_TRUE(holds());
}

}  // namespace
