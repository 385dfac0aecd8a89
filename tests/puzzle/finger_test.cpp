/*
 * Plays finger strokes in small scenes built from JSON and checks what finger mode makes of them:
 * grabbing, pushing, counting, refusing, and switching to and from drawing. A test opens a scene,
 * plays or holds strokes in it, steps some frames, and reads back positions, components and the
 * stroke count. Opening again within a test stands for moving on to the next question, which shows
 * which choices carry over.
 */
#include <fmt/format.h>

#include "puzzle/physics_draw_manager_script.h"
#include "puzzle/physics_finger_manager.h"
#include "puzzle/physics_finger_toggle.h"
#include "puzzle/question_judge_manager.h"
#include "support/question_fixture.h"

namespace {

using namespace jp::co::vesko::physics;

// Ends in a comma because it is spliced in just before the "template" key; an empty string fits
// there as well.
constexpr char FORCED[] = R"("FingerDrawSwitcher": {"state": "Finger", "fourceMode": true},)";
constexpr char TAP_TOGGLE[] = R"({"points": [[7.6, 0]]}, {"points": [[9, 9]]})";

// A plank on the floor, and a no-grab zone up on the left.
class FingerMode : public QuestionTest {
 protected:
  // Both arguments are raw JSON: mode_keys are members of the object that holds the finger manager
  // and so need a trailing comma, while body is the whole value of the plank's "Body". The plank
  // is 0.6 high and centred at y -4.2, so it spans -4.5 to -3.9.
  void OpenPlank(std::string_view mode_keys = FORCED, std::string_view body = "{}") {
    Open(fmt::format(R"({{"QuestionJudgeManager": {{}}, "children": [
      {{{} "template": "templates/puzzle/finger_mode.json", "PhysicsFingerManager":
        {{"defaultFingerParam": {{"disableObjects": [{{"layer": "Default", "tag": "no_grab"}}]}}}}}},
      {{"tag": "no_grab", "position": [-4, 2], "Collider": {{"shape": {{"box": [2, 2]}}, "trigger": true}}}},
      {{"name": "Plank", "layer": "QuestionLayer", "position": [0, -4.2],
        "shape": {{"box": [2, 0.6]}}, "Body": {}}}]}})",
                     mode_keys, body));
    // Looked up after every opening, since the plank of the scene before is not the one to test.
    m_Plank = FindByName("Plank");
    Step();
  }

  // Leaves the fingers down.
  void Hold(std::string_view strokes, int frames) {
    // Steps a fixed number of frames whatever the strokes last, so a stroke whose "hold" runs past
    // that number is still down on return.
    m_Runner.Play(ReadStrokes(Json::Parse(fmt::format(R"({{"strokes": [{}]}})", strokes)), "test"));
    Step(frames);
  }

  static int StrokeCount() { return PhysicsDrawManagerScript::Instance()->DrawCnt(); }
  static Ref<PhysicsFingerManager> Manager() { return FindComponent<PhysicsFingerManager>(); }

  // Tries a real stroke and compares counts, so strokes finished earlier do not matter. It has a
  // side effect: where drawing is on, the stroke is really drawn.
  bool CanDraw() {
    const std::size_t before = QuestionRunner::FinishedStrokes().size();
    Draw({{4, 3}, {5, 3}});
    return QuestionRunner::FinishedStrokes().size() > before;
  }

  Ref<SceneObject> m_Plank;
};

TEST_F(FingerMode, AGrabCarriesABodyCountsAsAStrokeAndDrawsNothing) {
  OpenPlank();
  // The finger is still down after 130 frames, so the next checks see the plank in mid-grab.
  Hold(R"({"frame": 0, "path": [[0, -4.2], [3, 1]], "hold": 100})", 130);
  EXPECT_LT(Distance(m_Plank->Position().XY(), {3, 1}), 0.3);
  EXPECT_TRUE(m_Plank->GetComponent<Body>()->IsContinuous());
  EXPECT_TRUE(m_Plank->GetComponent<PhysicsFingerConnectTargetCollision>());

  // Long enough for the hold to run out and the plank to drop back. What the grab added, the
  // continuous flag and the connect component, has to be gone by then.
  Step(150);
  EXPECT_LT(m_Plank->Position().y, -3);
  EXPECT_FALSE(m_Plank->GetComponent<Body>()->IsContinuous());
  EXPECT_FALSE(m_Plank->GetComponent<PhysicsFingerConnectTargetCollision>());
  EXPECT_EQ(StrokeCount(), 1);
  EXPECT_FALSE(FindWithTag(DRAW_ROOT_TAG));
}

TEST_F(FingerMode, InAScalableQuestionAGrabFollowsTheScaledField) {
  // At scale 2 the crate and the stroke share the same coordinates: the stroke starts at the
  // crate's centre, and the crate has to end within 0.3 of its last point.
  Open(fmt::format(R"({{"ScalableQuestion": {{"scale": 2}}, "children": [
    {{{} "template": "templates/puzzle/finger_mode.json", "layer": "ScalableDefault",
      "PhysicsFingerManager": {{"scalable": true}}}},
    {{"name": "Crate", "layer": "ScalableQuestionLayer", "position": [10, -8.5],
      "shape": {{"box": [1, 1]}}, "Body": {{}}}}]}})",
                   FORCED));
  Step();
  Hold(R"({"frame": 0, "path": [[10, -8.5], [8, 6]], "hold": 100})", 180);
  EXPECT_LT(Distance(FindByName("Crate")->Position().XY(), {8, 6}), 0.3);
}

TEST_F(FingerMode, AFingerThatGrabsNothingPushesAndIsNotCounted) {
  OpenPlank();
  // Starts at x -3, clear of the plank's left edge at -1, so the finger shoves the plank along
  // instead of picking it up.
  Play(R"({"path": [[-3, -4.2], [2, -4.2]], "hold": 30})");
  EXPECT_GT(m_Plank->Position().x, 2);

  // Here the stroke does start on the plank, but a kinematic body is not grabbed, so the count
  // stays at 0.
  OpenPlank(FORCED, R"({"type": "kinematic"})");
  Play(R"({"path": [[0, -4.2], [0, 0]]})");
  EXPECT_EQ(StrokeCount(), 0);
}

TEST_F(FingerMode, ANoGrabZoneRefusesAGrabAndEndsOne) {
  // Without gravity and with heavy drag, the plank stays about where the grab lets go of it.
  OpenPlank(FORCED, R"({"gravityScale": 0, "drag": 50})");
  // The hold outlasts the 300 steps, so an empty finger list means that the zone ended the grab,
  // not that the finger was lifted.
  Hold(R"({"frame": 0, "path": [[0, -4.2], [-4, 2]], "hold": 300})", 300);
  EXPECT_TRUE(Manager()->CurrentFinger().empty());

  m_Plank->SetPosition({-4, 2});
  // Taps the plank inside the zone. The count of 1 is the first grab; a second one would have made
  // it 2.
  Play(R"({"points": [[-4, 2], [-4, 2]]})");
  EXPECT_EQ(StrokeCount(), 1);
}

TEST_F(FingerMode, HeavyBodiesSoftenTheSpringAndMoreFingersStiffenIt) {
  OpenPlank(FORCED, R"({"mass": 100})");
  // The second finger lands at frame 5, after the first reading at 4 steps and before the second
  // at 9.
  Hold(R"({"frame": 0, "points": [[-0.5, -4.2]], "hold": 20},
          {"frame": 5, "points": [[0.5, -4.2]], "hold": 20, "finger": 1})",
       4);
  // This is the first finger's own spring. It goes from 0.25 to 0.5375 when the other finger
  // joins, so a grab has to update the springs already there.
  const auto spring = FindByName("finger_0")->GetComponent<TargetJoint>();
  EXPECT_FLOAT_EQ(spring->Frequency(), 0.25f);
  Step(5);
  EXPECT_FLOAT_EQ(spring->Frequency(), 0.5375f);
  // Both holds of 20 frames are over by now, so the body must have left continuous mode.
  Step(30);
  EXPECT_FALSE(m_Plank->GetComponent<Body>()->IsContinuous());
}

TEST_F(FingerMode, ASecondFingerOnNothingMakesGrabsKeepTheirAngleFromThenOn) {
  // Grips the plank 0.9 right of its centre, near the end at 1, so a free plank tilts as it rises.
  constexpr char LIFT_BY_ONE_END[] = R"({"frame": 0, "path": [[0.9, -4.2], [0.9, 2]], "hold": 60})";
  OpenPlank();
  Hold(LIFT_BY_ONE_END, 40);
  EXPECT_GT(std::abs(DeltaAngle(0, m_Plank->Angle())), 30);
  Play(R"({"points": [[4, 3]], "hold": 9}, {"frame": 12, "points": [[3, 3]], "finger": 1})");

  // The same lift in a new scene now stays within 2 degrees, so the choice outlives the question
  // in which it was made.
  OpenPlank();
  Hold(LIFT_BY_ONE_END, 90);
  EXPECT_GT(m_Plank->Position().y, 1);
  EXPECT_NEAR(DeltaAngle(0, m_Plank->Angle()), 0, 2);
}

TEST_F(FingerMode, ATouchFromBeforeTheQuestionDoesNotHideLaterOnes) {
  // Finger 5 is not lifted in this test, so it is still down when the plank is tapped.
  Input::Press(5, {10, 10});
  Step();
  OpenPlank();
  Play(R"({"points": [[0, -4.2], [0, -4.2]]})");
  EXPECT_EQ(StrokeCount(), 1);
}

TEST_F(FingerMode, TheToggleSwitchesModesAndTheFreeChoiceOpensTheNextQuestion) {
  OpenPlank("");
  EXPECT_TRUE(CanDraw());
  Play(TAP_TOGGLE);
  EXPECT_FALSE(CanDraw());

  // Drawing is on after this tap, yet the next unforced question opens in finger mode: what
  // happens under fourceMode does not replace the free choice.
  OpenPlank(R"("FingerDrawSwitcher": {"fourceMode": true},)");
  Play(TAP_TOGGLE);
  EXPECT_TRUE(CanDraw());

  OpenPlank("");
  EXPECT_TRUE(Manager()->isActive);
  EXPECT_FALSE(CanDraw());
  Play(R"({"path": [[7.6, -0.9], [7.6, -0.5]]}, {"points": [[9, 9]]})");  // by the ball
  EXPECT_FALSE(Manager()->isActive);
  EXPECT_TRUE(CanDraw());

  Open();
  EXPECT_FALSE(FindByName("FingerUI"));
}

// The icons' pictures come in sets: lit, and dim for the mode not chosen or a disabled toggle.
TEST_F(FingerMode, TheToggleChangesModeOnceItsBallHasSlidAndItsIconsShowModeAndHold) {
  const auto shows = [](const char* icon, const char* art) {
    // Compares with a fresh load of the same path, so it relies on repeated loads giving equal
    // sprites.
    return FindByName(icon)->GetComponent<SpriteRenderer>()->GetSprite() ==
           Assets::Load<Sprite>(fmt::format("art/puzzle/{}.svg", art));
  };
  const auto ball_y = [] { return FindByName("Ball")->LocalPosition().y; };
  OpenPlank("");
  EXPECT_TRUE(shows("DrawIcon", "mode_draw") && shows("FingerIcon", "mode_finger_off"));

  Hold(R"({"frame": 0, "points": [[7.6, 0]]})", 2);  // a tap on the slot
  // Two frames after the tap the mode is still the old one; six frames after it, the ball has
  // arrived and the mode has changed.
  EXPECT_FALSE(Manager()->isActive);
  Step(4);
  EXPECT_TRUE(Manager()->isActive);
  EXPECT_FLOAT_EQ(ball_y(), -0.9f);
  EXPECT_TRUE(shows("DrawIcon", "mode_draw_off") && shows("FingerIcon", "mode_finger"));

  // The first finger is held from frame 0 for 9 frames and the second lands at frame 5, so they
  // overlap on empty ground. That turns holding on without moving the ball.
  Play(R"({"frame": 0, "points": [[4, 3]], "hold": 9},
          {"frame": 5, "points": [[3, 3]], "finger": 1})");
  EXPECT_TRUE(Manager()->UseHold());
  EXPECT_TRUE(Manager()->isActive);
  EXPECT_FLOAT_EQ(ball_y(), -0.9f);
  EXPECT_TRUE(shows("FingerIcon", "mode_hold"));

  // A drag of 0.3 is enough to send the ball the whole way from -0.9 to 0.9. Holding stays chosen,
  // as the dimmed icon shows.
  Play(R"({"path": [[7.6, -0.9], [7.6, -0.6]]}, {"points": [[9, 9]]})");  // back where it was
  EXPECT_FALSE(Manager()->isActive);
  EXPECT_FLOAT_EQ(ball_y(), 0.9f);
  EXPECT_TRUE(shows("DrawIcon", "mode_draw") && shows("FingerIcon", "mode_hold_off"));

  const auto element = QuestionElement::Create(m_Plank);
  element->SetClear(true);
  QuestionJudgeManager::Current()->AddElement(element);
  Step(2);
  EXPECT_TRUE(IsCleared());
  // Drawing is still the mode, but its icon dims too, because the clear has disabled the toggle.
  EXPECT_TRUE(shows("DrawIcon", "mode_draw_off") && shows("FingerIcon", "mode_hold_off"));
  EXPECT_EQ(FindByName("Slot")->GetComponent<SpriteRenderer>()->MaterialColor(),
            PhysicsFingerToggleUIScript::GLAY);
}

TEST_F(FingerMode, APlainButtonCanStandInForTheToggle) {
  // The button is given as a child of the finger object, and no FingerUI is built beside it.
  OpenPlank(R"("children": [{"template": "templates/puzzle/dummy_toggle.json"}],)");
  EXPECT_FALSE(FindByName("FingerUI"));
  Play(R"({"points": [[8, 4.2]]})");
  EXPECT_FALSE(CanDraw());
}

TEST_F(FingerMode, AClearDisablesTheToggle) {
  OpenPlank("");
  const auto element = QuestionElement::Create(m_Plank);
  element->SetClear(true);
  // The element already holds when it is added, so the question clears while the taps play and
  // they no longer change the mode.
  QuestionJudgeManager::Current()->AddElement(element);
  Play(TAP_TOGGLE);
  EXPECT_TRUE(IsCleared());
  EXPECT_FALSE(Manager()->isActive);
}

}  // namespace
