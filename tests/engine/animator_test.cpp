/*
 * Runs controllers written as JSON strings frame by frame and checks the state they reach, the
 * poses and fields their tracks drive and the messages their events send. Make stores a controller
 * as an asset, spawns a Door with a child Leaf and fills the references that the tests and Notes
 * read, so it has to come before them. The tests then set parameters or call Play, let frames pass
 * with Step and compare. Sixty frames make one second.
 */
#include "engine/animation/animator.h"

#include <gmock/gmock.h>

#include "engine/base/error.h"
#include "engine/scene/fields.h"
#include "support/engine_fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Puppet : public Component {
 public:
  static void Describe(Fields<Puppet>& fields) {
    fields("color", &Puppet::color);
    fields.Message("Note", &Puppet::Note);
    fields.Message("Hide", &Puppet::Hide);
    fields.Message("CutStrings", &Puppet::CutStrings);
  }

  Color color;
  std::vector<std::string> notes;

 private:
  void Note(const std::string& text) { notes.push_back(text); }
  void Hide() { Object().SetActive(false); }
  // Runs while the event that calls it is being dispatched, so the animator loses its controller
  // in the middle of working through it.
  void CutStrings() { GetComponent<Animator>()->SetField("controller", Json()); }
};

class AnimatorTest : public EngineTest {
 protected:
  AnimatorTest() { m_Registry.Add<Puppet>("Puppet"); }

  void Make(const std::string& controller) {
    m_Assets.Write("door.json", controller);
    m_Object = Spawn(R"({"name": "Door", "Puppet": {}, "Animator": {"controller": "door.json"},
                         "children": [{"name": "Leaf", "position": [0, 0, 5], "Puppet": {}}]})");
    m_Animator = m_Object->GetComponent<Animator>();
    m_Leaf = m_Object->FindChild("Leaf");
  }

  const std::vector<std::string>& Notes() { return m_Object->GetComponent<Puppet>()->notes; }

  Ref<SceneObject> m_Object;
  Ref<SceneObject> m_Leaf;
  Ref<Animator> m_Animator;
};

// The last key and event at 3 give "opening" its length. "shut" has no track of its own, so there
// Leaf:x falls back to the 0 at the top level.
const std::string DOOR = R"({"bools": {"locked": true}, "triggers": ["Open", "Slam"],
  "tracks": {"Leaf:x": 0},
  "states": [
    {"name": "shut", "tag": "idle", "transitions": [{"to": "opening", "if": ["Open", "!locked"]}]},
    {"name": "opening", "next": "open", "tracks": {"Leaf:x": [[0, 0], [3, 6]]},
     "events": [[0, "Note", "begin"], [3, "Note", "end"]]},
    {"name": "open", "tracks": {"Leaf:x": 6}}],
  "any": [{"to": "shut", "if": ["Slam"]}]})";

TEST_F(AnimatorTest, ATriggerWaitsForItsTransitionWhichUsesItUp) {
  Make(DOOR);
  m_Animator->SetTrigger("Open");
  Step(5);
  EXPECT_EQ(m_Animator->State().tag, "idle");

  m_Animator->SetBool("locked", false);
  Step();
  EXPECT_TRUE(m_Animator->IsInState("opening"));
  EXPECT_THAT(Notes(), ElementsAre("begin"));

  Step(30);
  m_Animator->SetTrigger("Slam");
  // Had the first transition not used up Open, these frames would lead out of "shut" again, as
  // locked is false by now.
  Step(5);
  EXPECT_TRUE(m_Animator->IsInState("shut"));
  EXPECT_EQ(m_Leaf->LocalPosition().x, 0);
}

TEST_F(AnimatorTest, AClipOfThreeSecondsLastsExactly180Frames) {
  Make(DOOR);
  m_Animator->Play("opening");
  Step(90);
  EXPECT_NEAR(m_Animator->State().normalized_time, 0.5, 1e-5);
  EXPECT_NEAR(m_Leaf->LocalPosition().x, 3, 1e-3);
  Step(89);
  EXPECT_TRUE(m_Animator->IsInState("opening"));
  Step();
  EXPECT_TRUE(m_Animator->IsInState("open"));
  EXPECT_THAT(Notes(), ElementsAre("begin", "end"));
}

TEST_F(AnimatorTest, DisablingHoldsItAndDeactivatingRestartsIt) {
  Make(DOOR);
  m_Animator->SetBool("locked", false);
  // Starting halfway skips the event at 0 and leaves 90 frames to play. The 200 frames spent
  // disabled would run past the end if time went on.
  m_Animator->Play("opening", 0.5f);
  m_Animator->SetEnabled(false);
  Step(200);
  m_Animator->SetEnabled(true);
  EXPECT_NEAR(m_Animator->State().normalized_time, 0.5, 1e-5);

  m_Object->SetActive(false);
  m_Object->SetActive(true);
  // No Step comes in between: reactivating alone brings back the first state, the declared value
  // of locked and the default pose.
  EXPECT_TRUE(m_Animator->IsInState("shut"));
  EXPECT_TRUE(m_Animator->GetBool("locked"));
  EXPECT_EQ(m_Leaf->LocalPosition().x, 0);
  EXPECT_THAT(Notes(), testing::IsEmpty());
}

TEST_F(AnimatorTest, TracksDrivePosesAndFields) {
  Make(R"({"states": [{"name": "a", "tracks": {
    "Leaf:position": [[0, [0, 0]], [1, [2, 4]]], "Leaf:scale": [[0, 0], [1, 8, "in"]],
    "angle": [[0, 10], [1, 90, "step"]], "Leaf:color": [[0, "#000000"], [1, "#ff0000"]],
    "Leaf:Puppet.enabled": false, "Leaf:active": [[0, true], [0.75, false]]}}]})");
  // Half a second in, "in" eases 0.5 to 0.125, so the scale from 0 to 8 stands at 1, while "step"
  // holds 10 until the key at 1.
  Step(30);
  EXPECT_LT(Distance(m_Leaf->LocalPosition(), Vec3(1, 2, 5)), 1e-3);
  EXPECT_NEAR(m_Leaf->LocalScale().y, 1, 1e-3);
  EXPECT_EQ(m_Object->LocalAngle(), 10);
  EXPECT_NEAR(m_Leaf->GetComponent<Puppet>()->color.r, 0.5, 1e-3);
  EXPECT_FALSE(m_Leaf->GetComponent<Puppet>()->IsEnabled());
  EXPECT_TRUE(m_Leaf->IsActive());
  Step(30);
  EXPECT_FALSE(m_Leaf->IsActive());
  EXPECT_EQ(m_Object->LocalAngle(), 90);
}

TEST_F(AnimatorTest, ALoopSendsItsEventsEveryRoundAndIsLeftAtItsExit) {
  Make(R"({"bools": {"stop": false}, "states": [
    {"name": "spin", "length": 0.5, "loop": true, "events": [[0.25, "Note", "tick"]],
     "transitions": [{"to": "rest", "if": ["stop"], "exit": 1}]}, {"name": "rest"}]})");
  // At double speed a round of 0.5 lasts 15 frames. Ticks fall due at 7.5, 22.5 and 37.5 frames,
  // and after 35 + 9 + 1 = 45 the third round ends, where "exit": 1 lets the transition through.
  m_Animator->SetSpeed(2);
  Step(35);
  m_Animator->SetBool("stop", true);
  Step(9);
  EXPECT_TRUE(m_Animator->IsInState("spin"));
  Step();
  EXPECT_TRUE(m_Animator->IsInState("rest"));
  EXPECT_EQ(Notes().size(), 3u);
}

TEST_F(AnimatorTest, AnEventMayDeactivateTheAnimator) {
  Make(R"({"states": [{"name": "close", "next": "gone",
    "events": [[0.1, "Hide"], [0.1, "Note", "late"]]}, {"name": "gone"}]})");
  // Both events are due after about six frames. Hide comes first and keeps the second from being
  // sent, and "next" is not followed either.
  Step(10);
  EXPECT_FALSE(m_Object->IsActive());
  EXPECT_TRUE(m_Animator->IsInState("close"));
  EXPECT_THAT(Notes(), testing::IsEmpty());
}

TEST_F(AnimatorTest, AnEventMayTakeTheControllerAway) {
  Make(R"({"states": [{"name": "a", "events": [[0.1, "CutStrings"], [0.1, "Note", "late"]]}]})");
  Step(10);
  EXPECT_FALSE(m_Animator->IsInState("a"));
  EXPECT_THAT(Notes(), testing::IsEmpty());
}

TEST_F(AnimatorTest, ATrackWithoutATargetIsReportedOnce) {
  // One error for five frames: the missing target is not reported anew each frame, and the track
  // beside it still runs.
  m_ExpectedErrors = 1;
  Make(R"({"states": [{"name": "a", "tracks": {"Nobody:x": 1, "Leaf:x": 2}}]})");
  Step(5);
  EXPECT_EQ(m_Leaf->LocalPosition().x, 2);
}

TEST_F(AnimatorTest, AMalformedControllerNamesTheFileAndThePlace) {
  // Each controller is broken in one place, and the message has to contain the text next to it. A
  // misspelt key is refused, not ignored.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"states": []})", "states"},
      {R"({"states": [{"name": "a", "next": "nowhere"}]})", "nowhere"},
      {R"({"states": [{"name": "a"}], "any": [{"to": "a", "if": ["typo"]}]})", "typo"},
      {R"({"states": [{"name": "a", "lenght": 1}]})", "lenght"},
      {R"({"states": [{"name": "brief", "length": 0}]})", "brief"},
      {R"({"states": [{"name": "a", "tracks": {"Leaf:x": [[1, 0], [0, 1]]}}]})", "Leaf:x"},
      {R"({"states": [{"name": "a", "tracks": {"scale": [[0, "big"]]}}]})", "scale"},
      {R"({"states": [{"name": "a", "events": [[0]]}]})", "events"},
  };
  for (const auto& [controller, place] : cases) {
    m_Assets.Write("bad.json", controller);
    EXPECT_THAT([] { AnimatorController::Load("bad.json"); },
                testing::ThrowsMessage<DataError>(AllOf(HasSubstr("bad.json"), HasSubstr(place))));
  }
}

}  // namespace
